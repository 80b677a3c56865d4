#include "transactions/cashflow/ModulCashFlow.h"

#include "core/Skema.h"

namespace {

bool adaKolomFaktur(const QString& tabel)
{
    for (const KolomSkema& k : KolomTabel(tabel)) {
        if (k.nama.compare(QStringLiteral("Faktur"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace

QString TransaksiPemilikJurnal(const db::Connection& koneksi, const QString& faktur)
{
    if (faktur.isEmpty())
        return {};
    // The owner's number is the whole number or a part of it that ends just
    // before a "-": looked up as such, each table answers from its key's
    // index instead of reading every row.
    QVariantList calon{faktur};
    QStringList tanya{QStringLiteral("?")};
    for (qsizetype i = faktur.indexOf(QLatin1Char('-')); i >= 0; i = faktur.indexOf(QLatin1Char('-'), i + 1)) {
        if (i > 0) {
            calon << faktur.left(i);
            tanya << QStringLiteral("?");
        }
    }
    for (const QString& tabel : TabelRepair()) {
        if (tabel.compare(QStringLiteral("CashFlow"), Qt::CaseInsensitive) == 0 || !adaKolomFaktur(tabel) ||
            !koneksi.tableExists(tabel))
            continue;
        const QVariant nomor = koneksi.scalar(
            QStringLiteral("SELECT Faktur FROM %1 WHERE Faktur IN (%2) LIMIT 1").arg(tabel, tanya.join(QLatin1Char(','))),
            calon);
        if (!nomor.isNull())
            return tabel + QLatin1Char(' ') + nomor.toString();
    }
    return {};
}

const ModulTransaksi& ModulCashFlow()
{
    static const ModulTransaksi modul = [] {
        ModulTransaksi m;
        m.tabel = QStringLiteral("CashFlow");
        m.judul = QStringLiteral("CashFlow (Arus Kas)");
        m.prefiks = QStringLiteral("CAS-");
        m.kunciCounter = QStringLiteral("CashFlowFaktur");
        m.kolomJumlah = {QStringLiteral("KasMasuk"), QStringLiteral("KasKeluar")};
        // No balance moves and no journal row besides the row itself.
        m.lengkapi = [](const db::Connection& koneksi, QVariantMap& baris, double,
                        const QVariantMap* lama) -> QString {
            const QString faktur = baris.value(QStringLiteral("Faktur")).toString();
            const QString pemilik = TransaksiPemilikJurnal(koneksi, faktur);
            if (pemilik.isEmpty())
                return {};
            // Rewritten by hand, the journal would disagree with its transaction,
            // and the transaction's next update would overwrite it anyway.
            if (lama)
                return QStringLiteral("CashFlow %1 adalah jurnal dari transaksi %2. Ubahlah lewat transaksinya. "
                                      "Tidak ada yang disimpan.")
                    .arg(faktur, pemilik);
            return QStringLiteral("Nomor %1 sudah dipakai transaksi %2. Klik Auto untuk nomor baru.")
                .arg(faktur, pemilik);
        };
        return m;
    }();
    return modul;
}
