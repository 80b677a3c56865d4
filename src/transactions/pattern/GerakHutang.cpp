#include "transactions/pattern/GerakHutang.h"

#include "core/Teks.h"
#include "transactions/pattern/Uang.h"

const QString kBelumDibayar = QStringLiteral("Belum Dibayar");

QString StatusDariJumlah(double dibayar, double sisa)
{
    return dibayar == 0 ? kBelumDibayar : StatusHutang(sisa);
}

namespace {

QString teks(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// How many payments the debt `faktur` of table `tabel` has ("BayarHutang"
// rows whose "HutangFaktur" names it).
qint64 jumlahBayar(const db::Connection& koneksi, const QString& tabel, const QString& faktur)
{
    return koneksi
        .scalar(QStringLiteral("SELECT count(*) FROM Bayar%1 WHERE %1Faktur = ?").arg(tabel), {faktur.trimmed()})
        .toLongLong();
}

// The debt's own columns, computed inside the save's transaction. A debt that
// has payments keeps its contact: they took the contact's balance down, and
// later ones follow the debt's contact.
QString lengkapiHutang(const QString& tabel, const db::Connection& koneksi, QVariantMap& baris, double jumlah,
                       const QVariantMap* lama)
{
    baris.insert(QStringLiteral("Jumlah"), AngkaPolos(jumlah));
    if (lama) {
        const QVariant kontakLama = lama->value(QStringLiteral("AkunKontakKode"));
        const QVariant kontakBaru = baris.value(QStringLiteral("AkunKontakKode"));
        // Codes compare as the contact table compares them.
        const bool sama = koneksi.scalar(QStringLiteral("SELECT ") +
                                             koneksi.equalsCaseBlind(QStringLiteral("trim(coalesce(?, ''))"),
                                                                     QStringLiteral("trim(coalesce(?, ''))")),
                                         {kontakLama, kontakBaru})
                              .toInt() == 1;
        const QString faktur = teks(lama->value(QStringLiteral("Faktur")));
        if (!sama) {
            const qint64 n = jumlahBayar(koneksi, tabel, faktur);
            if (n > 0)
                return QStringLiteral("Kontak %1 %2 tidak dapat diganti: sudah ada %3 pembayaran (Bayar%1). "
                                      "Data tidak disimpan.")
                    .arg(tabel, faktur)
                    .arg(n);
        }
    }
    if (!lama) {
        baris.insert(QStringLiteral("Dibayar"), QStringLiteral("0"));
        baris.insert(QStringLiteral("Sisa"), AngkaPolos(jumlah));
        baris.insert(QStringLiteral("Status"), kBelumDibayar);
        return {};
    }
    // Payments may have been saved since the dialog read the row: what has
    // been paid comes from the stored row, not from the dialog.
    const double dibayar = Val(teks(lama->value(QStringLiteral("Dibayar"))));
    if (dibayar > 0 && jumlah < dibayar) {
        return QStringLiteral("Jumlah tidak boleh kurang dari yang sudah dibayar (%1). Data tidak disimpan.")
            .arg(UangBeda(dibayar, jumlah).pertama);
    }
    const double sisa = jumlah - dibayar;
    // The open amount is a balance too: a new one must go to a workbook and
    // back whole ("999999999999999" less "0.5" has sixteen digits).
    if (AngkaPolos(sisa) != teks(lama->value(QStringLiteral("Sisa"))) && !AngkaMuat(sisa)) {
        return PesanSaldoTidakMuat(tabel, QStringLiteral("Faktur"), teks(lama->value(QStringLiteral("Faktur"))),
                                   QStringLiteral("Sisa"), sisa);
    }
    baris.insert(QStringLiteral("Dibayar"), AngkaPolos(dibayar));
    baris.insert(QStringLiteral("Sisa"), AngkaPolos(sisa));
    // The statuses the amounts give follow the new amounts (the dialog may
    // show one read before a payment); a status from the user's own list stays.
    const QString status = teks(baris.value(QStringLiteral("Status"))).trimmed();
    if (status.isEmpty() || status.compare(kBelumDibayar, Qt::CaseInsensitive) == 0 ||
        status.compare(StatusHutang(1), Qt::CaseInsensitive) == 0 ||
        status.compare(StatusHutang(0), Qt::CaseInsensitive) == 0)
        baris.insert(QStringLiteral("Status"), StatusDariJumlah(dibayar, sisa));
    return {};
}

}  // namespace

ModulTransaksi ModulGerakHutang(const QString& tabel, const QString& judul, const QString& prefiks, int tandaKas)
{
    ModulTransaksi m;
    m.tabel = tabel;
    m.judul = judul;
    m.prefiks = prefiks;
    m.kunciCounter = tabel + QStringLiteral("Faktur");
    const QString saldoKontak = QStringLiteral("Saldo") + tabel;
    m.efek = {
        {QStringLiteral("AkunKontak"), QStringLiteral("Kode"), QStringLiteral("AkunKontakKode"), saldoKontak, +1,
         QStringLiteral("AkunKontak") + saldoKontak, QStringLiteral("AkunKontak"), {}},
        {QStringLiteral("AkunKas"), QStringLiteral("Kode"), QStringLiteral("AkunKasKode"), QStringLiteral("Saldo"),
         tandaKas, QStringLiteral("AkunKasSaldo"), QStringLiteral("AkunKas"), {}},
    };
    m.jurnal = JurnalKas(tandaKas > 0 ? QStringLiteral("KasMasuk") : QStringLiteral("KasKeluar"), tabel);
    m.lengkapi = [tabel](const db::Connection& koneksi, QVariantMap& baris, double jumlah, const QVariantMap* lama) {
        return lengkapiHutang(tabel, koneksi, baris, jumlah, lama);
    };
    // Its payments would be left pointing at nothing.
    m.tolakHapus = [tabel](const db::Connection& koneksi, const QString& faktur) -> QString {
        const qint64 n = jumlahBayar(koneksi, tabel, faktur);
        if (n == 0)
            return {};
        return QStringLiteral("%1 %2 tidak dapat dihapus: sudah ada %3 pembayaran (Bayar%1). Data tidak dihapus.")
            .arg(tabel, faktur.trimmed())
            .arg(n);
    };
    return m;
}
