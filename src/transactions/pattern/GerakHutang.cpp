#include "transactions/pattern/GerakHutang.h"

#include "core/Teks.h"

const QString kBelumDibayar = QStringLiteral("Belum Dibayar");

QString StatusDariJumlah(double dibayar, double sisa)
{
    return dibayar == 0 ? kBelumDibayar : StatusHutang(sisa);
}

namespace {

QString teks(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The debt's own columns, computed inside the save's transaction.
QString lengkapiHutang(const db::Connection&, QVariantMap& baris, double jumlah, const QVariantMap* lama)
{
    baris.insert(QStringLiteral("Jumlah"), AngkaPolos(jumlah));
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
            .arg(AngkaPolos(dibayar));
    }
    const double sisa = jumlah - dibayar;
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
    m.lengkapi = lengkapiHutang;
    return m;
}
