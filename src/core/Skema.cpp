#include "core/Skema.h"

#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/PesanDatabase.h"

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

QVector<Kolom> skemaMasterUser()
{
    QVector<Kolom> k = kolomTeks({"Kode", "Nama", "Password"});
    k.push_back({QStringLiteral("Pengaturan"), QStringLiteral("boolean"), false});
    for (const char* modul : {"AkunKas", "AkunKontak", "BayarPiutang", "CashFlow", "MutasiKas", "PenerimaanKas",
                              "PengeluaranKas", "Hutang", "Piutang", "BayarHutang"}) {
        const QString m = QString::fromLatin1(modul);
        for (const QString& akhiran : {QString(), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            k.push_back({m + akhiran, QStringLiteral("boolean"), false});
    }
    return k;
}

QVector<Kolom> skemaTransaksiKontak()
{
    QVector<Kolom> k = kolomTeks({"AkunKontakKode", "AkunKontakNama", "AkunKontakAlamat", "AkunKontakTelpon",
                                  "AkunKontakKategori", "AkunKasKode", "AkunKasNama"});
    k += kolomUang({"AkunKasSaldo"});
    k.push_back({QStringLiteral("Faktur"), QString(), true});
    k.push_back({QStringLiteral("Tanggal"), QStringLiteral("DateTime"), false});
    k.push_back({QStringLiteral("Keterangan"), QStringLiteral("Memo"), false});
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
    k.push_back({QStringLiteral("Faktur"), QString(), true});
    k.push_back({QStringLiteral("Tanggal"), QStringLiteral("DateTime"), false});
    k.push_back({QStringLiteral("Keterangan"), QStringLiteral("Memo"), false});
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
    k.push_back({QStringLiteral("Faktur"), QString(), true});
    k.push_back({QStringLiteral("Tanggal"), QStringLiteral("DateTime"), false});
    k.push_back({QStringLiteral("Keterangan"), QStringLiteral("Memo"), false});
    k += kolomUang({"Jumlah"});
    return k;
}

const QHash<QString, QVector<Kolom>>& semuaSkema()
{
    static const QHash<QString, QVector<Kolom>> skema = [] {
        QHash<QString, QVector<Kolom>> s;
        s.insert(QStringLiteral("masteruser"), skemaMasterUser());
        QVector<Kolom> akunKas = kolomTeks({"Kode", "Nama", "Saldo"});
        akunKas[0].kunci = true;
        akunKas[2].tipe = kUang;
        s.insert(QStringLiteral("akunkas"), akunKas);
        QVector<Kolom> kontak = kolomTeks({"Kode", "Nama", "Telpon", "Alamat", "Kategori", "SaldoPiutang",
                                           "SaldoHutang", "Whatsapp"});
        kontak[0].kunci = true;
        kontak[3].tipe = QStringLiteral("Memo");
        kontak[5].tipe = kUang;
        kontak[6].tipe = kUang;
        s.insert(QStringLiteral("akunkontak"), kontak);
        s.insert(QStringLiteral("penerimaankas"), skemaTransaksiKontak());
        s.insert(QStringLiteral("pengeluarankas"), skemaTransaksiKontak());
        QVector<Kolom> mutasi = kolomTeks({"AkunKasAsalKode", "AkunKasAsalNama", "AkunKasAsalSaldo",
                                           "AkunKasTujuanKode", "AkunKasTujuanNama", "AkunKasTujuanSaldo"});
        mutasi[2].tipe = kUang;
        mutasi[5].tipe = kUang;
        mutasi.push_back({QStringLiteral("Faktur"), QString(), true});
        mutasi.push_back({QStringLiteral("Tanggal"), QStringLiteral("DateTime"), false});
        mutasi.push_back({QStringLiteral("Keterangan"), QStringLiteral("Memo"), false});
        mutasi += kolomUang({"Jumlah"});
        mutasi += kolomTeks({"Operator"});
        s.insert(QStringLiteral("mutasikas"), mutasi);
        s.insert(QStringLiteral("hutang"), skemaDebt(QStringLiteral("AkunKontakSaldoHutang")));
        s.insert(QStringLiteral("piutang"), skemaDebt(QStringLiteral("AkunKontakSaldoPiutang")));
        s.insert(QStringLiteral("bayarpiutang"), skemaBayar(QStringLiteral("Piutang")));
        s.insert(QStringLiteral("bayarhutang"), skemaBayar(QStringLiteral("Hutang")));
        QVector<Kolom> cash = kolomTeks({"Faktur"});
        cash[0].kunci = true;
        cash.push_back({QStringLiteral("Tanggal"), QStringLiteral("DateTime"), false});
        cash.push_back({QStringLiteral("Keterangan"), QStringLiteral("Memo"), false});
        cash += kolomUang({"KasMasuk", "KasKeluar"});
        cash += kolomTeks({"PihakKode", "PihakNama", "Kategori", "AkunKasKode", "AkunKasNama", "Arah", "Operator"});
        s.insert(QStringLiteral("cashflow"), cash);
        s.insert(QStringLiteral("pengaturan"),
                 kolomTeks({"Kode", "Jenis", "Nilai01", "Nilai02", "Nilai03", "Nilai04", "Nilai05", "Nilai06",
                            "Nilai07", "Nilai08", "Nilai09", "Nilai10", "Nilai11", "Nilai12", "Nilai13", "Nilai14"}));
        return s;
    }();
    return skema;
}

const QHash<QString, QStringList>& semuaKolomFilter()
{
    static const QHash<QString, QStringList> filter = [] {
        const auto daftar = [](std::initializer_list<const char*> nama) {
            QStringList hasil;
            for (const char* n : nama)
                hasil << QString::fromLatin1(n);
            return hasil;
        };
        QHash<QString, QStringList> f;
        f.insert(QStringLiteral("akunkontak"), daftar({"Kategori"}));
        f.insert(QStringLiteral("penerimaankas"), daftar({"AkunKontakKode", "AkunKasKode", "Operator"}));
        f.insert(QStringLiteral("pengeluarankas"), daftar({"AkunKontakKode", "AkunKasKode", "Operator"}));
        f.insert(QStringLiteral("mutasikas"), daftar({"AkunKasAsalKode", "AkunKasTujuanKode", "Operator"}));
        for (const char* t : {"hutang", "piutang"})
            f.insert(QString::fromLatin1(t), daftar({"AkunKontakKode", "AkunKasKode", "Dibayar", "Status", "Operator"}));
        f.insert(QStringLiteral("bayarhutang"), daftar({"AkunKontakKode", "HutangFaktur", "AkunKasKode"}));
        f.insert(QStringLiteral("bayarpiutang"), daftar({"AkunKontakKode", "PiutangFaktur", "AkunKasKode"}));
        f.insert(QStringLiteral("cashflow"),
                 daftar({"PihakKode", "PihakNama", "Kategori", "AkunKasKode", "Arah", "Operator"}));
        return f;
    }();
    return filter;
}

QString namaIndeksFilter(const QString& tabel, const QString& kolom)
{
    return QStringLiteral("ix_%1_%2").arg(tabel, kolom);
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
            strSQL = KoneksiDB.createIndex(namaIndeksFilter(tabel, k), tabel, k, false);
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
    const auto it = semuaSkema().constFind(tabel.toLower());
    return it == semuaSkema().constEnd() ? kosong : *it;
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
    static const QStringList tabel = {
        QStringLiteral("MasterUser"),   QStringLiteral("AkunKas"),       QStringLiteral("AkunKontak"),
        QStringLiteral("BayarPiutang"), QStringLiteral("CashFlow"),      QStringLiteral("MutasiKas"),
        QStringLiteral("PenerimaanKas"), QStringLiteral("PengeluaranKas"), QStringLiteral("Hutang"),
        QStringLiteral("Piutang"),      QStringLiteral("BayarHutang")};
    return tabel;
}

QStringList KolomFilter(const QString& tabel) { return semuaKolomFilter().value(tabel.toLower()); }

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
        // lookup per distinct value, however many rows share it.
        strSQL = QStringLiteral("WITH RECURSIVE n(v) AS (SELECT (SELECT min(%2) FROM %1) UNION ALL "
                                "SELECT (SELECT %2 FROM %1 WHERE %2 > n.v ORDER BY %2 LIMIT 1) FROM n "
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

void RepairSemuaTabel()
{
    RepairMasterUser();
    RepairAkunKas();
    RepairAkunKontak();
    RepairBayarPiutang();
    RepairCashFlow();
    RepairMutasiKas();
    RepairPenerimaanKas();
    RepairPengeluaranKas();
    RepairHutang();
    RepairPiutang();
    RepairBayarHutang();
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
    if (KoneksiDB.engine() != db::Engine::Server)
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
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

void RutinKosong() {}
