#include "core/Skema.h"

#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/PesanDatabase.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>

namespace {

using Kolom = KolomSkema;

QVector<Kolom> kolomTeks(std::initializer_list<const char*> nama)
{
    QVector<Kolom> hasil;
    for (const char* n : nama)
        hasil.push_back({QString::fromLatin1(n), QString(), false});
    return hasil;
}

// Amounts are text columns too; the type word only marks them as amounts.
const QString kUang = QStringLiteral("Uang");

QVector<Kolom> kolomUang(std::initializer_list<const char*> nama)
{
    QVector<Kolom> hasil = kolomTeks(nama);
    for (Kolom& k : hasil)
        k.tipe = kUang;
    return hasil;
}

QStringList daftarNama(std::initializer_list<const char*> nama)
{
    QStringList hasil;
    for (const char* n : nama)
        hasil << QString::fromLatin1(n);
    return hasil;
}

// Every transaction row's number (its key), date and description, in that order.
QVector<Kolom> kolomNomor()
{
    return {{QStringLiteral("Faktur"), QString(), true},
            {QStringLiteral("Tanggal"), QStringLiteral("DateTime"), false},
            {QStringLiteral("Keterangan"), QStringLiteral("Memo"), false}};
}

QVector<Kolom> skemaTransaksiKontak()
{
    QVector<Kolom> k = kolomTeks({"AkunKontakKode", "AkunKontakNama", "AkunKontakAlamat", "AkunKontakTelpon",
                                  "AkunKontakKategori", "AkunKasKode", "AkunKasNama"});
    k += kolomUang({"AkunKasSaldo"});
    k += kolomNomor();
    k += kolomUang({"Jumlah"});
    k += kolomTeks({"Operator"});
    return k;
}

QVector<Kolom> skemaDebt(const QString& saldoKontak)
{
    QVector<Kolom> k = kolomTeks({"AkunKontakKode", "AkunKontakNama", "AkunKontakAlamat", "AkunKontakTelpon"});
    k.push_back({saldoKontak, kUang, false});
    k += kolomTeks({"AkunKasKode", "AkunKasNama"});
    k += kolomUang({"AkunKasSaldo"});
    k += kolomNomor();
    k += kolomUang({"Jumlah", "Dibayar", "Sisa"});
    k += kolomTeks({"Status", "Operator"});
    return k;
}

QVector<Kolom> skemaBayar(const QString& jenis)
{
    // jenis: "Piutang" or "Hutang"
    QVector<Kolom> k = kolomTeks({"AkunKontakKode", "AkunKontakNama"});
    k.push_back({QStringLiteral("AkunKontakSaldo") + jenis, kUang, false});
    k.push_back({jenis + QStringLiteral("Faktur"), QString(), false});
    for (const QString& akhiran : {QStringLiteral("Jumlah"), QStringLiteral("Dibayar"), QStringLiteral("Sisa")})
        k.push_back({jenis + akhiran, kUang, false});
    k += kolomTeks({"AkunKasKode", "AkunKasNama"});
    k += kolomUang({"AkunKasSaldo"});
    k += kolomNomor();
    k += kolomUang({"Jumlah"});
    return k;
}

QVector<Kolom> skemaAkunKas()
{
    QVector<Kolom> k = kolomTeks({"Kode", "Nama"});
    k[0].kunci = true;
    k += kolomUang({"Saldo"});
    return k;
}

QVector<Kolom> skemaAkunKontak()
{
    QVector<Kolom> k = kolomTeks({"Kode", "Nama", "Telpon", "Alamat", "Kategori"});
    k[0].kunci = true;
    k[3].tipe = QStringLiteral("Memo");
    k += kolomUang({"SaldoPiutang", "SaldoHutang"});
    k += kolomTeks({"Whatsapp"});
    return k;
}

QVector<Kolom> skemaMutasiKas()
{
    QVector<Kolom> k = kolomTeks({"AkunKasAsalKode", "AkunKasAsalNama"});
    k += kolomUang({"AkunKasAsalSaldo"});
    k += kolomTeks({"AkunKasTujuanKode", "AkunKasTujuanNama"});
    k += kolomUang({"AkunKasTujuanSaldo"});
    k += kolomNomor();
    k += kolomUang({"Jumlah"});
    k += kolomTeks({"Operator"});
    return k;
}

QVector<Kolom> skemaCashFlow()
{
    QVector<Kolom> k = kolomNomor();
    k += kolomUang({"KasMasuk", "KasKeluar"});
    k += kolomTeks({"PihakKode", "PihakNama", "Kategori", "AkunKasKode", "AkunKasNama", "Arah", "Operator"});
    return k;
}

// One entry per main table, in the order "Repair Table" makes them. A table
// with a right gets four columns in the user table ("<name>", then "A", "B",
// "C" for add, edit, delete), in this order; its filter columns get an index.
struct EntriTabel {
    QString nama;
    QVector<Kolom> kolom;
    QStringList kolomFilter;
    bool adaHak = true;
    // Made by "Repair Table" ("Pengaturan" is made with the settings rows).
    bool direpair = true;
    // The column sets its lists and pickers search (TeksCari), each kept
    // in a search index where the engine has one.
    QVector<QStringList> kolomCari = {};
};

QVector<Kolom> skemaMasterUser(const QVector<EntriTabel>& tabel)
{
    QVector<Kolom> k = kolomTeks({"Kode", "Nama", "Password"});
    k.push_back({QStringLiteral("Pengaturan"), QStringLiteral("boolean"), false});
    for (const EntriTabel& t : tabel) {
        if (!t.adaHak)
            continue;
        for (const QString& akhiran : {QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            k.push_back({t.nama + akhiran, QStringLiteral("boolean"), false});
    }
    return k;
}

const QVector<EntriTabel>& semuaTabel()
{
    static const QVector<EntriTabel> tabel = [] {
        const QStringList filterGerakKas = daftarNama({"AkunKontakKode", "AkunKasKode", "Operator"});
        const QStringList filterDebt = daftarNama({"AkunKontakKode", "AkunKasKode", "Dibayar", "Status", "Operator"});
        QVector<EntriTabel> t = {
            {QStringLiteral("MasterUser"), {}, {}, false},
            {QStringLiteral("AkunKas"), skemaAkunKas(), {}},
            {QStringLiteral("AkunKontak"), skemaAkunKontak(), daftarNama({"Kategori"})},
            {QStringLiteral("BayarPiutang"), skemaBayar(QStringLiteral("Piutang")),
             daftarNama({"AkunKontakKode", "PiutangFaktur", "AkunKasKode"})},
            {QStringLiteral("CashFlow"), skemaCashFlow(),
             daftarNama({"PihakKode", "PihakNama", "Kategori", "AkunKasKode", "Arah", "Operator"})},
            {QStringLiteral("MutasiKas"), skemaMutasiKas(),
             daftarNama({"AkunKasAsalKode", "AkunKasTujuanKode", "Operator"})},
            {QStringLiteral("PenerimaanKas"), skemaTransaksiKontak(), filterGerakKas},
            {QStringLiteral("PengeluaranKas"), skemaTransaksiKontak(), filterGerakKas},
            {QStringLiteral("Hutang"), skemaDebt(QStringLiteral("AkunKontakSaldoHutang")), filterDebt},
            {QStringLiteral("Piutang"), skemaDebt(QStringLiteral("AkunKontakSaldoPiutang")), filterDebt},
            {QStringLiteral("BayarHutang"), skemaBayar(QStringLiteral("Hutang")),
             daftarNama({"AkunKontakKode", "HutangFaktur", "AkunKasKode"})},
            {QStringLiteral("Pengaturan"),
             kolomTeks({"Kode", "Jenis", "Nilai01", "Nilai02", "Nilai03", "Nilai04", "Nilai05", "Nilai06",
                        "Nilai07", "Nilai08", "Nilai09", "Nilai10", "Nilai11", "Nilai12", "Nilai13", "Nilai14"}),
             {}, false, false},
        };
        // The user table's rights columns follow from the tables with a right.
        t[0].kolom = skemaMasterUser(t);
        const auto cari = [&t](const char* tabel, std::initializer_list<std::initializer_list<const char*>> set) {
            for (EntriTabel& e : t) {
                if (e.nama == QLatin1String(tabel)) {
                    for (const auto& kolom : set)
                        e.kolomCari << daftarNama(kolom);
                }
            }
        };
        // What each list searches, then each picker of the table's codes.
        // The cash accounts keep none: a treasurer keeps a few of them, and
        // every save writes one of their balances.
        cari("AkunKontak", {{"Kode", "Nama", "Telpon", "Alamat", "Kategori", "SaldoPiutang", "SaldoHutang", "Whatsapp"},
                            {"Kode", "Nama", "Alamat", "Telpon", "Kategori"},
                            {"Kode", "Nama", "Alamat", "Telpon", "SaldoHutang"},
                            {"Kode", "Nama", "Alamat", "Telpon", "SaldoPiutang"}});
        for (const char* tabel : {"PenerimaanKas", "PengeluaranKas", "MutasiKas"})
            cari(tabel, {{"Faktur", "Keterangan", "Jumlah", "Operator"}});
        for (const char* tabel : {"Hutang", "Piutang"})
            cari(tabel, {{"Faktur", "Keterangan", "Jumlah", "Dibayar", "Sisa", "Status", "Operator"},
                         {"Faktur", "Jumlah", "Dibayar", "Sisa"}});
        for (const char* tabel : {"BayarHutang", "BayarPiutang"})
            cari(tabel, {{"Faktur", "Keterangan", "Jumlah"}});
        cari("CashFlow", {{"Faktur", "Keterangan", "KasMasuk", "KasKeluar", "PihakKode", "PihakNama", "Kategori",
                           "AkunKasKode", "AkunKasNama", "Arah", "Operator"}});
        return t;
    }();
    return tabel;
}

const EntriTabel* entri(const QString& tabel)
{
    static const QHash<QString, const EntriTabel*> menurutNama = [] {
        QHash<QString, const EntriTabel*> h;
        for (const EntriTabel& t : semuaTabel())
            h.insert(t.nama.toLower(), &t);
        return h;
    }();
    return menurutNama.value(tabel.toLower(), nullptr);
}

bool diServer() { return KoneksiDB.engine() == db::Engine::Server; }

// On the server a filter index holds the row id after the column: the rows
// of one value (case aside) then stand in the order they were stored, as
// in every index of the file, whose row id ends each entry, however often
// they were written since (a server writes a changed row anew at its
// table's end). Named apart from the index of the column alone that older
// copies made, which the repair leaves as it is.
QString namaIndeksFilter(const QString& tabel, const QString& kolom)
{
    return (diServer() ? QStringLiteral("ix_%1_%2_rowid") : QStringLiteral("ix_%1_%2")).arg(tabel, kolom);
}

// Named by its columns, so a set a later version searches gets an index
// of its own beside the old one.
QString namaIndeksCari(const QString& tabel, const QStringList& kolom)
{
    const QByteArray sidik =
        QCryptographicHash::hash(kolom.join(QLatin1Char(',')).toLower().toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("cari_%1_%2").arg(tabel.toLower(), QString::fromLatin1(sidik.toHex().left(8)));
}

// Whether the server keeps search indexes: its trigram extension is made,
// or can be made now (a trusted extension, which the database's owner
// makes). A server without it still searches, reading the whole table.
bool adaTrigram(const db::Connection& c)
{
    if (c.scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_extension WHERE extname = 'pg_trgm'")).toLongLong() >
        0)
        return true;
    if (c.scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_available_extensions WHERE name = 'pg_trgm'"))
            .toLongLong() == 0)
        return false;
    try {
        c.execScript(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

// The type text of a type word, as the schema statements spell it.
QString teksTipe(const QString& kataTipe)
{
    const QString kata = kataTipe.trimmed().toLower();
    if (kata.isEmpty() || kata == QLatin1String("text") || kata == QLatin1String("uang"))
        return QStringLiteral("Text(250)");
    if (kata == QLatin1String("boolean"))
        return QStringLiteral("YesNo");
    return kataTipe.trimmed();
}

// The column as the engine's schema statements take it. Text kinds compare
// without regard to case, as the original database did.
db::ColumnSpec spek(const QString& kolom, const QString& kataTipe, bool kunci)
{
    return {kolom, teksTipe(kataTipe), kunci};
}

void pastikanKolom(const QString& tabel, const Kolom& kolom)
{
    if (!KoneksiDB.tableExists(tabel)) {
        strSQL = KoneksiDB.createTable(tabel, {spek(kolom.nama, kolom.tipe, kolom.kunci)});
        return;
    }
    for (const QString& ada : KoneksiDB.columns(tabel)) {
        if (ada.compare(kolom.nama, Qt::CaseInsensitive) == 0)
            return;
    }
    strSQL = KoneksiDB.addColumn(tabel, spek(kolom.nama, kolom.tipe, false));
    // A key cannot be added to an existing table: a unique index stands in.
    if (kolom.kunci)
        strSQL = KoneksiDB.createIndex(QStringLiteral("ux_%1_%2").arg(tabel, kolom.nama), tabel, kolom.nama, true);
}

// A missing main table is made in one statement with all its columns and its
// key; an existing one gets the columns it lacks, at its end. What exists is
// looked up first, so no statement fails on it (a refused statement ends the
// transaction it runs in on the server).
void repair(const QString& tabel)
{
    const QVector<Kolom>& kolom = KolomTabel(tabel);
    try {
        if (!KoneksiDB.tableExists(tabel)) {
            QVector<db::ColumnSpec> d;
            for (const Kolom& k : kolom)
                d << spek(k.nama, k.tipe, k.kunci);
            strSQL = KoneksiDB.createTable(tabel, d);
        } else {
            for (const Kolom& k : kolom)
                pastikanKolom(tabel, k);
        }
        for (const QString& k : KolomFilter(tabel))
            strSQL = KoneksiDB.createIndex(namaIndeksFilter(tabel, k), tabel,
                                           diServer() ? k + QStringLiteral(", rowid") : k, false);
    } catch (const db::Error&) {
        // A refused statement affects this table alone.
        if (KoneksiDB.inTransaction())
            throw;
    }
}

}  // namespace

const QVector<KolomSkema>& KolomTabel(const QString& tabel)
{
    static const QVector<KolomSkema> kosong;
    const EntriTabel* t = entri(tabel);
    return t ? t->kolom : kosong;
}

JenisKolom JenisKolomTabel(const QString& tabel, const QString& kolom)
{
    for (const KolomSkema& k : KolomTabel(tabel)) {
        if (k.nama.compare(kolom, Qt::CaseInsensitive) != 0)
            continue;
        if (k.tipe.compare(kUang, Qt::CaseInsensitive) == 0)
            return JenisKolom::Uang;
        if (k.tipe.compare(QLatin1String("DateTime"), Qt::CaseInsensitive) == 0)
            return JenisKolom::Tanggal;
        return JenisKolom::Teks;
    }
    return JenisKolom::Teks;
}

const QStringList& TabelRepair()
{
    static const QStringList tabel = [] {
        QStringList nama;
        for (const EntriTabel& t : semuaTabel()) {
            if (t.direpair)
                nama << t.nama;
        }
        return nama;
    }();
    return tabel;
}

QStringList KolomFilter(const QString& tabel)
{
    const EntriTabel* t = entri(tabel);
    return t ? t->kolomFilter : QStringList();
}

QString TeksCari(const QStringList& kolom)
{
    QStringList gabung;
    for (const QString& k : kolom)
        gabung << QStringLiteral("coalesce(%1,'')").arg(k);
    return gabung.join(QStringLiteral(" || "));
}

const QVector<QStringList>& KolomCari(const QString& tabel)
{
    static const QVector<QStringList> kosong;
    const EntriTabel* t = entri(tabel);
    return t ? t->kolomCari : kosong;
}

QString BuatIndeksCari()
{
    if (!diServer())
        return {};
    try {
        // What is missing is looked up on the program's own connection,
        // within its bound: a server that does not answer is told as soon
        // as for any statement, and a book that has them all (every repair
        // after the first) builds nothing.
        if (!adaTrigram(KoneksiDB))
            return {};
        QVector<QPair<QString, QStringList>> kurang;
        for (const QString& tabel : TabelRepair()) {
            for (const QStringList& kolom : KolomCari(tabel)) {
                if (!KoneksiDB.indexExists(namaIndeksCari(tabel, kolom), tabel))
                    kurang.push_back({tabel, kolom});
            }
        }
        if (kurang.isEmpty())
            return {};
        // Built on a connection of their own, outside any transaction: an
        // index of a big table takes longer than a statement may wait on
        // the program's connection, and it needs the tables committed.
        const db::Connection c = db::Connection::connect(KoneksiDB.path(), KoneksiDB.key(), kBatasIndeksCariMs);
        // Meanwhile the server is asked every second, on the program's own
        // connection and within its bound, whether it still answers: a long
        // build goes on, and a server gone quiet is told as soon as for any
        // statement instead of after the build's own bound.
        QElapsedTimer sejakTanya;
        sejakTanya.start();
        const auto masihMenjawab = [&sejakTanya] {
            if (sejakTanya.elapsed() < 1000)
                return;
            KoneksiDB.scalar(QStringLiteral("SELECT 1"));
            sejakTanya.restart();
        };
        for (qsizetype i = 0; i < kurang.size(); ++i) {
            const auto& [tabel, kolom] = kurang.at(i);
            strSQL = c.createSearchIndex(namaIndeksCari(tabel, kolom), tabel, TeksCari(kolom), masihMenjawab);
            // The planner weighs a search by its expression's statistics,
            // which only an analysis after the index gathers.
            if (i + 1 == kurang.size() || kurang.at(i + 1).first != tabel)
                c.execScriptWatched(QStringLiteral("ANALYZE %1").arg(tabel), masihMenjawab);
        }
        return {};
    } catch (const db::Error& e) {
        return PesanDatabase(QStringLiteral("Indeks pencarian tidak dapat dibuat; pencarian membaca seluruh tabel "
                                            "sampai \"Repair Table\" berhasil membuatnya."),
                             e);
    }
}

bool AdaIndeksCari(const QString& tabel, const QStringList& kolom)
{
    return KoneksiDB.indexExists(namaIndeksCari(tabel, kolom), tabel);
}

bool NamaSah(const QString& nama)
{
    static const QRegularExpression pola(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pola.match(nama).hasMatch();
}

bool AdaIndeksFilter(const QString& tabel, const QString& kolom)
{
    return KoneksiDB.indexExists(namaIndeksFilter(tabel, kolom), tabel);
}

QStringList NilaiKolom(const QString& tabel, const QString& kolom)
{
    if (!NamaSah(tabel) || !NamaSah(kolom))
        return {};
    if (AdaIndeksFilter(tabel, kolom)) {
        // From each value straight to the next one up in the index: one
        // lookup per distinct value, however many rows share it, which
        // meets the value's first stored row (its spelling) first.
        strSQL = QStringLiteral("WITH RECURSIVE n(v) AS (SELECT (SELECT %2 FROM %1 WHERE %2 IS NOT NULL "
                                "ORDER BY %2, rowid LIMIT 1) UNION ALL "
                                "SELECT (SELECT %2 FROM %1 WHERE %2 > n.v ORDER BY %2, rowid LIMIT 1) FROM n "
                                "WHERE n.v IS NOT NULL) SELECT v FROM n WHERE v IS NOT NULL")
                     .arg(tabel, kolom);
    } else {
        strSQL = SqlNilaiBerbeda(tabel, kolom);
    }
    QStringList nilai;
    KoneksiDB.forEachRaw(strSQL, {}, [&](const db::RawRow& r) {
        if (!r.isNull(0))
            nilai << QString::fromUtf8(r.text(0));
    });
    return nilai;
}

QString SqlNilaiBerbeda(const QString& tabel, const QString& kolom)
{
    // The first row of each value, found by one grouping (the column's own
    // comparison, case-blind on both engines), then read in stored order.
    return QStringLiteral("SELECT %2 FROM %1 WHERE rowid IN (SELECT min(rowid) FROM %1 WHERE %2 IS NOT NULL "
                          "GROUP BY %2) ORDER BY rowid")
        .arg(tabel, kolom);
}

QString BuatKolomTabel(const QString& tabel, const QString& kolom, bool kunci, const QString& kataTipe)
{
    static const QRegularExpression polaTipe(QStringLiteral("^\\s*([A-Za-z]+(\\(\\d+\\))?)?\\s*$"));
    if (!NamaSah(tabel) || !NamaSah(kolom) || !polaTipe.match(kataTipe).hasMatch())
        return {};
    if (!KoneksiDB.inTransaction() && !Koneksi())
        return {};
    try {
        pastikanKolom(tabel, {kolom, kataTipe, kunci});
    } catch (const db::Error&) {
        if (KoneksiDB.inTransaction())
            throw;
    }
    return {};
}

// A screen that repairs one table calls its procedure; the whole repair
// walks the entries instead.
void RepairMasterUser() { repair(QStringLiteral("MasterUser")); }
void RepairAkunKas() { repair(QStringLiteral("AkunKas")); }
void RepairAkunKontak() { repair(QStringLiteral("AkunKontak")); }
void RepairBayarPiutang() { repair(QStringLiteral("BayarPiutang")); }
void RepairCashFlow() { repair(QStringLiteral("CashFlow")); }
void RepairMutasiKas() { repair(QStringLiteral("MutasiKas")); }
void RepairPenerimaanKas() { repair(QStringLiteral("PenerimaanKas")); }
void RepairPengeluaranKas() { repair(QStringLiteral("PengeluaranKas")); }
void RepairHutang() { repair(QStringLiteral("Hutang")); }
void RepairPiutang() { repair(QStringLiteral("Piutang")); }
void RepairBayarHutang() { repair(QStringLiteral("BayarHutang")); }

// Every table the schema's entries mark for "Repair Table", in their order:
// a table added to the schema is made here without a line of its own.
void RepairSemuaTabel()
{
    for (const QString& tabel : TabelRepair())
        repair(tabel);
}

void BuatKolum()
{
    repair(QStringLiteral("Pengaturan"));
    BuatKolomTabel(QStringLiteral("MasterUser"), QStringLiteral("Kode"));
    BuatKolomTabel(QStringLiteral("MasterUser"), QStringLiteral("Nama"));
    BuatKolomTabel(QStringLiteral("MasterUser"), QStringLiteral("Password"));
    BuatKolomTabel(QStringLiteral("MasterUser"), QStringLiteral("Pengaturan"), false, QStringLiteral("boolean"));
}

QString TolakanLipatanHuruf()
{
    if (!diServer())
        return {};
    // Case-blind columns fold with lower() under the database's own
    // collation, so the fold itself is tried: a database of the ICU
    // provider folds every alphabet whatever its LC_CTYPE says. The
    // provider is read as a field, as older servers have no such column.
    const QString contoh = QStringLiteral("\u00c9\u00c4\u01c5\u03a3\u0414");
    QString ctype, penyedia, dilipat;
    KoneksiDB.forEach(QStringLiteral("SELECT d.datctype, to_jsonb(d) ->> 'datlocprovider', "
                                     "lower(CAST(? AS text) COLLATE \"default\") FROM pg_catalog.pg_database d "
                                     "WHERE d.datname = current_database()"),
                      {contoh}, [&](const QVariantList& r) {
                          ctype = r.value(0).toString();
                          penyedia = r.value(1).toString();
                          dilipat = r.value(2).toString();
                      });
    if ((ctype == QLatin1String("C") || ctype == QLatin1String("POSIX")) && dilipat == contoh)
        return {};
    QString lokal = QStringLiteral("LC_CTYPE ") + (ctype.isEmpty() ? QStringLiteral("?") : ctype);
    if (penyedia == QLatin1String("i"))
        lokal += QStringLiteral(", LOCALE_PROVIDER icu");
    else if (penyedia == QLatin1String("b"))
        lokal += QStringLiteral(", LOCALE_PROVIDER builtin");
    return PesanDatabase(
        QStringLiteral("Database server ini tidak dapat dipakai untuk buku: database ini menyamakan huruf besar dan "
                       "kecil di luar A-Z (%1), sehingga kode seperti \"\u00c9LAN\" dan \"\u00e9lan\" dianggap sama, "
                       "tidak seperti di file buku. Buat database dengan LC_CTYPE 'C', misalnya dengan perintah di "
                       "bawah. Database ini tidak diubah.")
            .arg(lokal),
        QStringLiteral("CREATE DATABASE buku TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER libc LC_COLLATE 'C' "
                       "LC_CTYPE 'C'"));
}

bool RepairTable(QString* alasan)
{
    if (!Koneksi())
        return false;
    try {
        // A server database that would fold codes beyond A-Z is refused
        // before anything is written to it.
        const QString tolak = TolakanLipatanHuruf();
        if (!tolak.isEmpty()) {
            if (alasan)
                *alasan = tolak;
            return false;
        }
        db::Transaction transaksi(KoneksiDB);
        RepairSemuaTabel();
        BuatKolum();
        transaksi.commit();
    } catch (const db::Error&) {
        return false;
    }
    const QString indeks = BuatIndeksCari();
    if (alasan)
        *alasan = indeks;
    return true;
}

void RutinKosong() {}
