#include "transactions/transfers/ModulMutasiKas.h"

#include "core/GantiKode.h"

namespace {

const QString kMutasiKas = QStringLiteral("MutasiKas");
// The two journal rows' numbers: the transfer's own number with these endings.
const QString kAsal = QStringLiteral("-kas-asal");
const QString kTujuan = QStringLiteral("-kas-tujuan");

QVector<QVariantMap> jurnalMutasi(const QVariantMap& baris, double jumlah)
{
    const QString faktur = baris.value(QStringLiteral("Faktur")).toString();
    // Money out of the source first, then into the target; each row has a
    // number of its own so both fit the journal's key. The party names no
    // contact: a rename of a contact leaves it (and no contact may take it).
    const QString pihak = PihakMutasiKas();
    return {BarisJurnal(baris, faktur + kAsal, QStringLiteral("KasKeluar"), jumlah, pihak,
                        pihak, kMutasiKas, baris.value(QStringLiteral("AkunKasAsalKode")),
                        baris.value(QStringLiteral("AkunKasAsalNama"))),
            BarisJurnal(baris, faktur + kTujuan, QStringLiteral("KasMasuk"), jumlah, pihak,
                        pihak, kMutasiKas, baris.value(QStringLiteral("AkunKasTujuanKode")),
                        baris.value(QStringLiteral("AkunKasTujuanNama")))};
}

// A transfer from an account to itself moves nothing and would journal two
// rows that cancel out: it is refused. Codes are compared as the account
// table compares them (without regard to case), after trimming.
QString periksaMutasi(const db::Connection& koneksi, QVariantMap& baris, double, const QVariantMap*)
{
    const QVariant sama = koneksi.scalar(QStringLiteral("SELECT ") +
                                             koneksi.equalsCaseBlind(QStringLiteral("?"), QStringLiteral("?")),
                                         {baris.value(QStringLiteral("AkunKasAsalKode")),
                                          baris.value(QStringLiteral("AkunKasTujuanKode"))});
    if (sama.toInt() == 1)
        return QStringLiteral("AkunKasAsal dan AkunKasTujuan tidak boleh sama. Data tidak disimpan.");
    return {};
}

ModulTransaksi buatModul()
{
    ModulTransaksi m;
    m.tabel = kMutasiKas;
    m.judul = QStringLiteral("Mutasi Kas");
    m.prefiks = QStringLiteral("MUT-");
    m.kunciCounter = QStringLiteral("MutasiKasFaktur");
    m.efek = {
        {QStringLiteral("AkunKas"), QStringLiteral("Kode"), QStringLiteral("AkunKasAsalKode"), QStringLiteral("Saldo"),
         -1, QStringLiteral("AkunKasAsalSaldo"), QStringLiteral("AkunKasAsal"), {}},
        {QStringLiteral("AkunKas"), QStringLiteral("Kode"), QStringLiteral("AkunKasTujuanKode"),
         QStringLiteral("Saldo"), +1, QStringLiteral("AkunKasTujuanSaldo"), QStringLiteral("AkunKasTujuan"), {}},
    };
    m.jurnal = jurnalMutasi;
    m.akhiranJurnal = {kAsal, kTujuan};
    m.lengkapi = periksaMutasi;
    return m;
}

}  // namespace

const ModulTransaksi& ModulMutasiKas()
{
    static const ModulTransaksi modul = buatModul();
    return modul;
}
