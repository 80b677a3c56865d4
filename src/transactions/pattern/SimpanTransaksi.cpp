#include "transactions/pattern/SimpanTransaksi.h"

#include "core/Global.h"
#include "core/Pengaturan.h"
#include "core/PesanDatabase.h"
#include "core/Skema.h"
#include "core/Teks.h"
#include "core/Tolakan.h"
#include "platform/Clock.h"
#include "transactions/pattern/GerakHutang.h"

namespace {

QString teks(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Only the table's own columns reach the statement text, in schema order.
QStringList kolomDari(const QString& tabel, const QVariantMap& baris)
{
    QStringList kolom;
    for (const KolomSkema& k : KolomTabel(tabel)) {
        for (auto it = baris.constBegin(); it != baris.constEnd(); ++it) {
            if (it.key().compare(k.nama, Qt::CaseInsensitive) == 0) {
                kolom << k.nama;
                break;
            }
        }
    }
    return kolom;
}

QVariant nilaiKolom(const QVariantMap& baris, const QString& kolom)
{
    for (auto it = baris.constBegin(); it != baris.constEnd(); ++it) {
        if (it.key().compare(kolom, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

void aturNilaiKolom(QVariantMap& baris, const QString& kolom, const QVariant& nilai)
{
    for (auto it = baris.begin(); it != baris.end(); ++it) {
        if (it.key().compare(kolom, Qt::CaseInsensitive) == 0) {
            it.value() = nilai;
            return;
        }
    }
    baris.insert(kolom, nilai);
}

// The rows a save writes wait for nothing: on a server they go together,
// with the commit (a failure among them still fails the whole save).
void sisipkan(const QString& tabel, const QVariantMap& baris)
{
    const QStringList kolom = kolomDari(tabel, baris);
    QVariantList nilai;
    for (const QString& k : kolom)
        nilai << nilaiKolom(baris, k);
    strSQL = db::insertStatement(tabel, kolom);
    KoneksiDB.execDeferred(strSQL, nilai);
}

// The row keyed `kunci` rewritten with the row's columns: the statement
// (also kept in strSQL) and its values.
QVariantList perintahTulisUlang(const QString& tabel, const QString& kolomKunci, const QString& kunci,
                                const QVariantMap& baris)
{
    QStringList set;
    QVariantList nilai;
    for (const QString& k : kolomDari(tabel, baris)) {
        if (k.compare(kolomKunci, Qt::CaseInsensitive) == 0)
            continue;
        set << k + QStringLiteral(" = ?");
        nilai << nilaiKolom(baris, k);
    }
    nilai << kunci;
    strSQL = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(tabel, set.join(QStringLiteral(", ")), kolomKunci);
    return nilai;
}

// Answers how many rows it rewrote.
int tulisUlang(const QString& tabel, const QString& kolomKunci, const QString& kunci, const QVariantMap& baris)
{
    const QVariantList nilai = perintahTulisUlang(tabel, kolomKunci, kunci, baris);
    return KoneksiDB.exec(strSQL, nilai);
}

void tulisUlangNanti(const QString& tabel, const QString& kolomKunci, const QString& kunci, const QVariantMap& baris)
{
    const QVariantList nilai = perintahTulisUlang(tabel, kolomKunci, kunci, baris);
    KoneksiDB.execDeferred(strSQL, nilai);
}

QVariantMap bacaBaris(const QString& tabel, const QString& faktur)
{
    const db::RecordSet rs =
        KoneksiDB.query(QStringLiteral("SELECT * FROM %1 WHERE Faktur = ?").arg(tabel), {faktur});
    QVariantMap baris;
    if (rs.isEmpty())
        return baris;
    for (int i = 0; i < rs.fieldCount(); ++i)
        baris.insert(rs.columns()[i], rs.value(i));
    return baris;
}

// The stored values one save moves, each once however often it moves it
// (an update takes the old effect off and applies the new one, maybe on
// the same row): the text it had before the save and the value it ends with.
// A trial (`coba`) writes nothing: a later move of the same value starts
// from what an earlier one left, as the save's own later read sees it.
class SaldoDigeser {
public:
    explicit SaldoDigeser(bool coba = false) : coba_(coba) {}
    bool coba() const { return coba_; }

    // Answers the move's place, by which akhir() tells the value it ends with.
    int catat(const EfekSaldo& efek, const QString& kunci, const QString& sebelum, double baru)
    {
        const int i = cari(efek.tabel, efek.kolomSaldo, kunci);
        if (i >= 0) {
            // Named as the last move names it: the new row's account.
            gerak_[i].efek = &efek;
            gerak_[i].akhir = baru;
            return i;
        }
        gerak_.push_back({&efek, kunci, sebelum, baru});
        return int(gerak_.size()) - 1;
    }

    // The text an earlier move of this save left in the value, or nothing.
    std::optional<QString> teksAkhir(const EfekSaldo& efek, const QString& kunci) const
    {
        const int i = cari(efek.tabel, efek.kolomSaldo, kunci);
        if (i < 0)
            return std::nullopt;
        return AngkaPolos(gerak_[i].akhir);
    }

    double akhir(int i) const { return gerak_.at(i).akhir; }

    // A value the save changes must still go to a workbook and back whole;
    // one it leaves as stored is no business of this save.
    void periksa(const QString& kolomJumlah) const
    {
        for (const Gerak& g : gerak_) {
            if (AngkaPolos(g.akhir) == g.awal || AngkaMuat(g.akhir))
                continue;
            throw Tolakan{PesanSaldoTidakMuat(g.efek->nama, g.efek->kolomKunci, g.kunci, g.efek->kolomSaldo, g.akhir),
                        kolomJumlah};
        }
    }

    // The status of every debt moved, from the amounts it ends with (as
    // stored: a paid amount that comes back to "0" is nothing paid); each
    // with the move's place. The paid amount not moved by this save is read.
    QVector<QPair<int, QString>> status() const
    {
        QVector<QPair<int, QString>> hasil;
        for (int i = 0; i < gerak_.size(); ++i) {
            const EfekSaldo& e = *gerak_[i].efek;
            if (e.kolomStatus.isEmpty())
                continue;
            const double sisa = Val(AngkaPolos(gerak_[i].akhir));
            if (e.kolomDibayar.isEmpty()) {
                hasil.push_back({i, StatusHutang(sisa)});
                continue;
            }
            const int j = cari(e.tabel, e.kolomDibayar, gerak_[i].kunci);
            double dibayar = 0;
            if (j >= 0) {
                dibayar = Val(AngkaPolos(gerak_[j].akhir));
            } else {
                const db::RecordSet rs = KoneksiDB.query(
                    QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1").arg(e.kolomDibayar, e.tabel, e.kolomKunci),
                    {gerak_[i].kunci});
                dibayar = rs.isEmpty() ? 0 : Val(rs.text(0));
            }
            hasil.push_back({i, StatusDariJumlah(dibayar, sisa)});
        }
        return hasil;
    }

    // Writes the statuses, after the moves.
    void tulisStatus() const
    {
        for (const auto& [i, status] : this->status()) {
            const EfekSaldo& e = *gerak_[i].efek;
            KoneksiDB.execDeferred(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(e.tabel, e.kolomStatus, e.kolomKunci),
                {status, gerak_[i].kunci});
        }
    }

private:
    int cari(const QString& tabel, const QString& kolom, const QString& kunci) const
    {
        for (int i = 0; i < gerak_.size(); ++i) {
            if (gerak_[i].efek->tabel == tabel && gerak_[i].efek->kolomSaldo == kolom && gerak_[i].kunci == kunci)
                return i;
        }
        return -1;
    }

    struct Gerak {
        const EfekSaldo* efek;
        QString kunci;  // as the row stores it
        QString awal;
        double akhir;
    };
    QVector<Gerak> gerak_;
    bool coba_ = false;
};

// One move of a stored value: the stored text from before it (null when the
// row does not exist), the move's place in the SaldoDigeser, and the row's
// key as its table spells it.
struct Geser {
    QVariant sebelum;
    int gerak = -1;
    QString kunci;
};

// Moves one stored value by `delta`.
Geser geser(const EfekSaldo& efek, const QString& kode, double delta, SaldoDigeser& digeser)
{
    const db::RecordSet rs = KoneksiDB.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 = ? LIMIT 1")
                                                 .arg(efek.kolomSaldo, efek.kolomKunci, efek.tabel),
                                             {kode});
    if (rs.isEmpty())
        return {};
    // A save reads back what its earlier moves wrote; a trial wrote nothing.
    const QString sebelum = digeser.coba() ? digeser.teksAkhir(efek, rs.text(1)).value_or(rs.text(0)) : rs.text(0);
    const double baru = Val(sebelum) + delta;
    const int gerak = digeser.catat(efek, rs.text(1), sebelum, baru);
    // A later read of the row is sent after these, so it sees them.
    if (!digeser.coba()) {
        KoneksiDB.execDeferred(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(efek.tabel, efek.kolomSaldo, efek.kolomKunci),
            {AngkaPolos(baru), kode});
    }
    return {QVariant(sebelum), gerak, rs.text(1)};
}

// Every amount column must hold a plain decimal number; the row stores the
// number the save uses, as plain decimal text (" 12 " is stored "12").
double jumlahDari(const ModulTransaksi& modul, QVariantMap& baris)
{
    double jumlah = 0;
    for (int i = 0; i < modul.kolomJumlah.size(); ++i) {
        const QString& kolom = modul.kolomJumlah.at(i);
        double nilai = 0;
        const QString pesan = PeriksaJumlah(kolom, teks(nilaiKolom(baris, kolom)), &nilai);
        if (!pesan.isEmpty())
            throw Tolakan{pesan, kolom};
        aturNilaiKolom(baris, kolom, AngkaPolos(nilai));
        if (i == 0)
            jumlah = nilai;
    }
    return jumlah;
}

// Why a new row may not take the number `faktur`, or empty text: the number
// is in the module's table, or one of the journal numbers the row owns (its
// own number always among them) is in the journal or owned by another
// transaction. Every question in one statement (one trip to a server), the
// first in this order answering: the table, then each journal number in
// the journal and among its possible owners.
QString nomorDipakai(const ModulTransaksi& modul, const QString& faktur)
{
    const QString klikAuto = QStringLiteral(" Klik Auto untuk nomor baru.");
    // What a row found by each part of the statement means: the number it
    // asked for, and a possible owner's table (empty for the module's own
    // table and the journal).
    struct Arti {
        QString nomor;
        QString tabel;
        bool diJurnal = false;
    };
    QVector<Arti> arti;
    QStringList pertanyaan;
    QVariantList nilai;
    const auto tanya = [&](const QString& tabel, const QString& dicari, const Arti& a) {
        pertanyaan << PertanyaanNomor(tabel, int(pertanyaan.size()));
        nilai << dicari;
        arti << a;
    };
    tanya(modul.tabel, faktur, {faktur, {}, false});
    const QString cashFlow = QStringLiteral("CashFlow");
    QStringList nomor = NomorJurnal(modul, faktur);
    if (!nomor.contains(faktur, Qt::CaseInsensitive))
        nomor.prepend(faktur);
    for (const QString& n : nomor) {
        if (modul.tabel.compare(cashFlow, Qt::CaseInsensitive) != 0)
            tanya(cashFlow, n, {n, {}, true});
        for (const CalonPemilik& c : CalonPemilikJurnal(KoneksiDB, n)) {
            // The module's own row under its own number was asked first.
            if (c.tabel.compare(modul.tabel, Qt::CaseInsensitive) == 0 &&
                c.faktur.compare(faktur, Qt::CaseInsensitive) == 0)
                continue;
            tanya(c.tabel, c.faktur, {n, c.tabel, false});
        }
    }
    const db::RecordSet ada =
        KoneksiDB.query(pertanyaan.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY Urut LIMIT 1"), nilai);
    if (ada.isEmpty() || ada.value(1).isNull())
        return {};
    const Arti a = arti.value(ada.value(0).toInt());
    if (a.diJurnal)
        return QStringLiteral("Nomor %1 sudah dipakai di CashFlow.").arg(a.nomor) + klikAuto;
    if (a.tabel.isEmpty())
        return QStringLiteral("Nomor %1 sudah dipakai.").arg(a.nomor) + klikAuto;
    return QStringLiteral("Nomor %1 sudah dipakai transaksi %2.").arg(a.nomor, a.tabel + QLatin1Char(' ') + ada.text(1)) +
           klikAuto;
}

// Codes are trimmed once; the trimmed code is stored and used for every write
// and look-up. A free field is stored as typed.
void rapikanKode(const ModulTransaksi& modul, QVariantMap& baris)
{
    const QStringList kolom = KolomKodeTerperiksa(modul);
    for (auto it = baris.begin(); it != baris.end(); ++it) {
        if (kolom.contains(it.key(), Qt::CaseInsensitive))
            it.value() = teks(it.value()).trimmed();
    }
}

// The refusal of a code the register does not hold, with its box in focus.
Tolakan kodeTidakAda(const QString& nama, const QString& kode, const QString& kolom)
{
    return {QStringLiteral("%1 dengan kode \"%2\" tidak ada. Data tidak disimpan.").arg(nama, kode), kolom};
}

// A register row the row only names (a receipt's contact) must exist as well
// as those it moves: read after the writers' lock, so a code renamed or
// deleted elsewhere meanwhile is refused, not stored naming nothing. The
// codes the effects move are looked up by their moves. The row takes the
// code as the register spells it.
void periksaRujukan(const ModulTransaksi& modul, QVariantMap& baris)
{
    for (const ModulTransaksi::Rujukan& r : modul.rujukan) {
        if (r.bebas)
            continue;
        const QString kode = teks(nilaiKolom(baris, r.kolom));
        const db::RecordSet rs = KoneksiDB.query(
            QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? LIMIT 1").arg(r.kunciInduk, r.induk), {kode});
        if (rs.isEmpty())
            throw kodeTidakAda(r.induk, kode, r.kolom);
        aturNilaiKolom(baris, r.kolom, rs.text(0));
    }
}

// Answers each effect's move, in order (-1 where its row does not exist,
// which refuses a save; a trial goes on). Each code takes the spelling of the
// row it found, read after the writers' lock: "c07" typed for the register's
// "C07", or a code whose capitals another computer changed since it was
// typed, is stored as a rename leaves the other rows naming it.
QVector<int> terapkanEfek(const ModulTransaksi& modul, QVariantMap& baris, double jumlah, SaldoDigeser& digeser)
{
    QVector<int> gerak;
    for (const EfekSaldo& efek : modul.efek) {
        const QString kode = teks(nilaiKolom(baris, efek.kolomKode));
        const Geser g = geser(efek, kode, efek.tanda * jumlah, digeser);
        gerak << g.gerak;
        if (g.sebelum.isNull()) {
            if (digeser.coba())
                continue;
            throw kodeTidakAda(efek.nama, kode, efek.kolomKode);
        }
        aturNilaiKolom(baris, efek.kolomKode, g.kunci);
        if (!efek.kolomSebelum.isEmpty())
            baris.insert(efek.kolomSebelum, g.sebelum);
    }
    return gerak;
}

void lepaskanEfek(const ModulTransaksi& modul, const QVariantMap& lama, SaldoDigeser& digeser)
{
    const double jumlahLama = Val(teks(nilaiKolom(lama, modul.kolomJumlah.value(0))));
    // Reversed in the opposite order, so a row moved twice comes back whole.
    for (auto it = modul.efek.crbegin(); it != modul.efek.crend(); ++it) {
        const QString kode = teks(nilaiKolom(lama, it->kolomKode)).trimmed();
        geser(*it, kode, -it->tanda * jumlahLama, digeser);
    }
}

// What the moves left, each effect's row once every move is done.
SaldoAkhir saldoAkhir(const ModulTransaksi& modul, const QVector<int>& gerak, const SaldoDigeser& digeser)
{
    SaldoAkhir akhir;
    for (int i = 0; i < modul.efek.size(); ++i) {
        const int g = gerak.value(i, -1);
        akhir.nilai << (g < 0 ? std::nullopt : std::optional<double>(digeser.akhir(g)));
        akhir.status << QString();
    }
    const QVector<QPair<int, QString>> status = digeser.status();
    for (int i = 0; i < modul.efek.size(); ++i) {
        for (const auto& [g, teksStatus] : status) {
            if (g == gerak.value(i, -1))
                akhir.status[i] = teksStatus;
        }
    }
    return akhir;
}

QVector<QVariantMap> barisJurnal(const ModulTransaksi& modul, const QVariantMap& baris, double jumlah)
{
    QVector<QVariantMap> jurnal = modul.jurnal ? modul.jurnal(baris, jumlah) : QVector<QVariantMap>{};
    for (QVariantMap& j : jurnal) {
        if (!j.contains(QStringLiteral("Operator")))
            j.insert(QStringLiteral("Operator"), NamaUser);
    }
    return jurnal;
}

// `faktur`: the number a person looks for when it cannot be told whether
// the save was stored.
HasilSimpan jalankan(const QString& faktur, const std::function<void(HasilSimpan&)>& langkah)
{
    HasilSimpan hasil;
    try {
        if (const std::optional<Tolakan> t = TulisAtauTolak(KoneksiDB, [&] { langkah(hasil); })) {
            hasil.pesan = t->pesan;
            hasil.kolom = t->kolom;
        } else {
            hasil.berhasil = true;
        }
    } catch (const db::Error& e) {
        hasil.pesan = PesanSimpanGagal(e, QStringLiteral("Faktur ") + faktur.trimmed());
        hasil.tidakPasti = e.outcomeUnknown();
    }
    return hasil;
}

}  // namespace

QString StatusHutang(double sisa)
{
    return sisa > 0 ? QStringLiteral("Belum Lunas") : QStringLiteral("Lunas");
}

HasilSimpan SimpanBaru(const ModulTransaksi& modul, QVariantMap baris)
{
    return jalankan(teks(nilaiKolom(baris, QStringLiteral("Faktur"))), [&](HasilSimpan& hasil) {
        const QString faktur = teks(nilaiKolom(baris, QStringLiteral("Faktur")));
        const double jumlah = jumlahDari(modul, baris);
        rapikanKode(modul, baris);
        if (modul.adaOperator)
            baris.insert(QStringLiteral("Operator"), NamaUser);
        const QString dipakai = nomorDipakai(modul, faktur);
        if (!dipakai.isEmpty())
            throw Tolakan{dipakai, QStringLiteral("Faktur")};
        if (modul.lengkapi) {
            const QString pesan = modul.lengkapi(KoneksiDB, baris, jumlah, nullptr);
            if (!pesan.isEmpty())
                throw Tolakan{pesan};
        }
        periksaRujukan(modul, baris);
        SaldoDigeser digeser;
        const QVector<int> gerak = terapkanEfek(modul, baris, jumlah, digeser);
        digeser.periksa(modul.kolomJumlah.value(0));
        digeser.tulisStatus();
        hasil.akhir = saldoAkhir(modul, gerak, digeser);
        sisipkan(modul.tabel, baris);
        // The journal names the codes as the row stores them.
        for (const QVariantMap& j : barisJurnal(modul, baris, jumlah))
            sisipkan(QStringLiteral("CashFlow"), j);
        hasil.baris = baris;
    });
}

HasilSimpan SimpanEdit(const ModulTransaksi& modul, const QString& faktur, QVariantMap baris,
                       const BarisDimuat* dimuat)
{
    return jalankan(faktur, [&](HasilSimpan& hasil) {
        const double jumlah = jumlahDari(modul, baris);
        const QVariantMap lama = bacaBaris(modul.tabel, faktur);
        if (lama.isEmpty())
            throw Tolakan{QStringLiteral("Data %1 sudah tidak ada. Tidak ada yang disimpan.").arg(faktur)};
        // Read inside the transaction, after the writers' lock: a row saved
        // elsewhere since the dialog loaded it is not overwritten.
        if (dimuat && !dimuat->samaDengan(lama))
            throw Tolakan{PesanBarisBerubah()};
        // The number is the opened row's; it is never changed by an update.
        baris.insert(QStringLiteral("Faktur"), lama.value(QStringLiteral("Faktur")));
        rapikanKode(modul, baris);
        if (modul.adaOperator)
            baris.insert(QStringLiteral("Operator"), NamaUser);
        SaldoDigeser digeser;
        lepaskanEfek(modul, lama, digeser);
        // The module's checks read the debt as it is without this payment.
        digeser.tulisStatus();
        if (modul.lengkapi) {
            const QString pesan = modul.lengkapi(KoneksiDB, baris, jumlah, &lama);
            if (!pesan.isEmpty())
                throw Tolakan{pesan};
        }
        periksaRujukan(modul, baris);
        const QVector<int> gerak = terapkanEfek(modul, baris, jumlah, digeser);
        digeser.periksa(modul.kolomJumlah.value(0));
        digeser.tulisStatus();
        hasil.akhir = saldoAkhir(modul, gerak, digeser);
        tulisUlangNanti(modul.tabel, QStringLiteral("Faktur"), faktur, baris);
        // A journal row deleted by hand comes back: the updated transaction
        // is journalled again.
        for (const QVariantMap& j : barisJurnal(modul, baris, jumlah)) {
            if (tulisUlang(QStringLiteral("CashFlow"), QStringLiteral("Faktur"),
                           teks(nilaiKolom(j, QStringLiteral("Faktur"))), j) == 0)
                sisipkan(QStringLiteral("CashFlow"), j);
        }
        hasil.baris = baris;
        // Read after the rewrite, which it follows on the connection.
        hasil.tersimpan = bacaBaris(modul.tabel, faktur);
    });
}

PratinjauSimpan HitungPratinjau(const ModulTransaksi& modul, const QString& fakturDibuka, QVariantMap baris)
{
    PratinjauSimpan p;
    try {
        p.jumlah = jumlahDari(modul, baris);
    } catch (const Tolakan& t) {
        p.pesanJumlah = t.pesan;
        return p;
    }
    // The save's own steps, in its order, on values read now. The module's
    // checks are left to the save: they refuse, they move nothing.
    try {
        rapikanKode(modul, baris);
        SaldoDigeser digeser(true);
        if (!fakturDibuka.isEmpty()) {
            const QVariantMap lama = bacaBaris(modul.tabel, fakturDibuka);
            if (lama.isEmpty()) {
                p.hilang = true;
                return p;
            }
            lepaskanEfek(modul, lama, digeser);
        }
        const QVector<int> gerak = terapkanEfek(modul, baris, p.jumlah, digeser);
        p.akhir = saldoAkhir(modul, gerak, digeser);
    } catch (const db::Error&) {
        p.gagal = true;
    }
    return p;
}

QString AmbilFaktur(const ModulTransaksi& modul, int langkah, QString* galat)
{
    const QString awal = modul.prefiks + platform::now().toString(QStringLiteral("yyyyMMddHHmm")) + QLatin1Char('-');
    // Four digits give 10,000 numbers a minute: past them the last is given
    // and the save's own check refuses it.
    constexpr int kBatasLangkah = 10000;
    try {
        db::Transaction transaksi(KoneksiDB);
        QString faktur;
        for (int i = 0; i < kBatasLangkah; ++i) {
            const QString counter = LangkahNomorUrut(modul.kunciCounter, langkah >= 0 ? +1 : -1);
            faktur = awal + (QStringLiteral("0000") + counter).right(4);
            if (nomorDipakai(modul, faktur).isEmpty())
                break;
        }
        transaksi.commit();
        return faktur;
    } catch (const db::Error& e) {
        if (galat)
            *galat = e.message();
        return {};
    }
}
