#include "transactions/pattern/SimpanTransaksi.h"

#include "core/Global.h"
#include "core/Pengaturan.h"
#include "core/PesanDatabase.h"
#include "core/Skema.h"
#include "core/Teks.h"
#include "platform/Clock.h"

namespace {

// Thrown inside a save to refuse it with a message; everything rolls back.
struct Tolak {
    QString pesan;
};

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

void sisipkan(const QString& tabel, const QVariantMap& baris)
{
    const QStringList kolom = kolomDari(tabel, baris);
    QVariantList nilai;
    QStringList tanya;
    for (const QString& k : kolom) {
        nilai << nilaiKolom(baris, k);
        tanya << QStringLiteral("?");
    }
    strSQL = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(tabel, kolom.join(QStringLiteral(", ")), tanya.join(QStringLiteral(", ")));
    KoneksiDB.exec(strSQL, nilai);
}

int tulisUlang(const QString& tabel, const QString& kolomKunci, const QString& kunci, const QVariantMap& baris)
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
    return KoneksiDB.exec(strSQL, nilai);
}

bool fakturDipakai(const QString& tabel, const QString& faktur)
{
    return KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Faktur = ?").arg(tabel), {faktur})
               .toLongLong() > 0;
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

// Moves one stored value by `delta`; answers the stored text from before, or
// a null value when the row does not exist.
QVariant geser(const EfekSaldo& efek, const QString& kode, double delta)
{
    const db::RecordSet rs = KoneksiDB.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1").arg(efek.kolomSaldo, efek.tabel, efek.kolomKunci),
        {kode});
    if (rs.isEmpty())
        return {};
    const QString sebelum = rs.text(0);
    const double baru = Val(sebelum) + delta;
    KoneksiDB.exec(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(efek.tabel, efek.kolomSaldo, efek.kolomKunci),
        {AngkaPolos(baru), kode});
    if (!efek.kolomStatus.isEmpty()) {
        KoneksiDB.exec(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(efek.tabel, efek.kolomStatus, efek.kolomKunci),
            {StatusHutang(baru), kode});
    }
    return QVariant(sebelum);
}

double jumlahDari(const ModulTransaksi& modul, const QVariantMap& baris)
{
    double jumlah = 0;
    for (int i = 0; i < modul.kolomJumlah.size(); ++i) {
        const QString& kolom = modul.kolomJumlah.at(i);
        double nilai = 0;
        if (!AngkaValid(teks(nilaiKolom(baris, kolom)), &nilai))
            throw Tolak{kolom + QStringLiteral(" harus berupa angka, tanpa titik atau koma pemisah ribuan.")};
        if (i == 0)
            jumlah = nilai;
    }
    return jumlah;
}

// Codes are trimmed once; the trimmed code is stored and used for every write.
void rapikanKode(const ModulTransaksi& modul, QVariantMap& baris)
{
    for (const EfekSaldo& efek : modul.efek) {
        for (auto it = baris.begin(); it != baris.end(); ++it) {
            if (it.key().compare(efek.kolomKode, Qt::CaseInsensitive) == 0)
                it.value() = teks(it.value()).trimmed();
        }
    }
}

void terapkanEfek(const ModulTransaksi& modul, QVariantMap& baris, double jumlah)
{
    for (const EfekSaldo& efek : modul.efek) {
        const QString kode = teks(nilaiKolom(baris, efek.kolomKode));
        const QVariant sebelum = geser(efek, kode, efek.tanda * jumlah);
        if (sebelum.isNull())
            throw Tolak{QStringLiteral("%1 dengan kode \"%2\" tidak ada. Data tidak disimpan.").arg(efek.nama, kode)};
        if (!efek.kolomSebelum.isEmpty())
            baris.insert(efek.kolomSebelum, sebelum);
    }
}

void lepaskanEfek(const ModulTransaksi& modul, const QVariantMap& lama)
{
    const double jumlahLama = Val(teks(nilaiKolom(lama, modul.kolomJumlah.value(0))));
    // Reversed in the opposite order, so a row moved twice comes back whole.
    for (auto it = modul.efek.crbegin(); it != modul.efek.crend(); ++it) {
        const QString kode = teks(nilaiKolom(lama, it->kolomKode)).trimmed();
        geser(*it, kode, -it->tanda * jumlahLama);
    }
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

HasilSimpan jalankan(const std::function<void(HasilSimpan&)>& langkah)
{
    HasilSimpan hasil;
    try {
        db::Transaction transaksi(KoneksiDB);
        langkah(hasil);
        transaksi.commit();
        hasil.berhasil = true;
    } catch (const Tolak& t) {
        hasil.pesan = t.pesan;
    } catch (const db::Error& e) {
        hasil.pesan = PesanDatabase(kDataTidakDisimpan, e);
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
    return jalankan([&](HasilSimpan& hasil) {
        const QString faktur = teks(nilaiKolom(baris, QStringLiteral("Faktur")));
        const double jumlah = jumlahDari(modul, baris);
        rapikanKode(modul, baris);
        if (modul.adaOperator)
            baris.insert(QStringLiteral("Operator"), NamaUser);
        const QVector<QVariantMap> jurnal = barisJurnal(modul, baris, jumlah);
        if (fakturDipakai(modul.tabel, faktur))
            throw Tolak{QStringLiteral("Nomor %1 sudah dipakai. Klik Auto untuk nomor baru.").arg(faktur)};
        for (const QVariantMap& j : jurnal) {
            const QString nomor = teks(nilaiKolom(j, QStringLiteral("Faktur")));
            if (fakturDipakai(QStringLiteral("CashFlow"), nomor))
                throw Tolak{QStringLiteral("Nomor %1 sudah dipakai di CashFlow. Klik Auto untuk nomor baru.").arg(nomor)};
        }
        if (modul.lengkapi) {
            const QString pesan = modul.lengkapi(KoneksiDB, baris, jumlah, nullptr);
            if (!pesan.isEmpty())
                throw Tolak{pesan};
        }
        terapkanEfek(modul, baris, jumlah);
        sisipkan(modul.tabel, baris);
        for (const QVariantMap& j : jurnal)
            sisipkan(QStringLiteral("CashFlow"), j);
        hasil.baris = baris;
    });
}

HasilSimpan SimpanEdit(const ModulTransaksi& modul, const QString& faktur, QVariantMap baris)
{
    return jalankan([&](HasilSimpan& hasil) {
        const double jumlah = jumlahDari(modul, baris);
        const QVariantMap lama = bacaBaris(modul.tabel, faktur);
        if (lama.isEmpty())
            throw Tolak{QStringLiteral("Data %1 sudah tidak ada. Tidak ada yang disimpan.").arg(faktur)};
        // The number is the opened row's; it is never changed by an update.
        baris.insert(QStringLiteral("Faktur"), lama.value(QStringLiteral("Faktur")));
        rapikanKode(modul, baris);
        if (modul.adaOperator)
            baris.insert(QStringLiteral("Operator"), NamaUser);
        lepaskanEfek(modul, lama);
        if (modul.lengkapi) {
            const QString pesan = modul.lengkapi(KoneksiDB, baris, jumlah, &lama);
            if (!pesan.isEmpty())
                throw Tolak{pesan};
        }
        terapkanEfek(modul, baris, jumlah);
        tulisUlang(modul.tabel, QStringLiteral("Faktur"), faktur, baris);
        for (const QVariantMap& j : barisJurnal(modul, baris, jumlah))
            tulisUlang(QStringLiteral("CashFlow"), QStringLiteral("Faktur"), teks(nilaiKolom(j, QStringLiteral("Faktur"))), j);
        hasil.baris = baris;
    });
}

QString AmbilFaktur(const ModulTransaksi& modul, int langkah)
{
    const QString awal = modul.prefiks + platform::now().toString(QStringLiteral("yyyyMMddHHmm")) + QLatin1Char('-');
    const QString counter = langkah >= 0 ? NomorUrutPlus(modul.kunciCounter) : NomorUrutMin(modul.kunciCounter);
    return awal + (QStringLiteral("0000") + counter).right(4);
}
