#include "transactions/cashflow/ModulCashFlow.h"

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
        m.akhiranJurnal = {};
        // Its party is a contact's code and its account a cash account's,
        // both typed freely: a rename follows them, the save takes them as typed.
        m.rujukan = {{QStringLiteral("AkunKontak"), QStringLiteral("Kode"), QStringLiteral("PihakKode"), true},
                     {QStringLiteral("AkunKas"), QStringLiteral("Kode"), QStringLiteral("AkunKasKode"), true}};
        m.lengkapi = [](const db::Connection& koneksi, QVariantMap& baris, double,
                        const QVariantMap* lama) -> QString {
            if (!lama)
                return {};
            // Rewritten by hand, the journal would disagree with its transaction,
            // and the transaction's next update would overwrite it anyway.
            const QString faktur = baris.value(QStringLiteral("Faktur")).toString();
            const QString pemilik = TransaksiPemilikJurnal(koneksi, faktur);
            if (pemilik.isEmpty())
                return {};
            return QStringLiteral("CashFlow %1 adalah jurnal dari transaksi %2. Ubahlah lewat transaksinya. "
                                  "Tidak ada yang disimpan.")
                .arg(faktur, pemilik);
        };
        return m;
    }();
    return modul;
}
