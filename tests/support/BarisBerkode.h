#pragma once
// The books of the renamed-code tests: every table a row of which names a
// register code, and a row of each module naming contact C1 and cash
// account K1 (the transfer goes from K1 to K2). The tables are written out
// by hand, on purpose: a code column that a module's description forgets
// then shows where the tests compare this list with the registry.

#include "core/Global.h"
#include "platform/MessageBox.h"
#include "support/BukuContoh.h"
#include "support/LayarUji.h"
#include "support/ProgramTest.h"
#include "transactions/pattern/DialogBayar.h"
#include "transactions/cashflow/ModulCashFlow.h"
#include "transactions/disbursements/ModulPengeluaranKas.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/payablepayments/ModulBayarHutang.h"
#include "transactions/payables/ModulHutang.h"
#include "transactions/receipts/ModulPenerimaanKas.h"
#include "transactions/receivablecollections/ModulBayarPiutang.h"
#include "transactions/receivables/ModulPiutang.h"
#include "transactions/transfers/ModulMutasiKas.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <gtest/gtest.h>

#include <memory>

namespace barisberkode {

// A table and the query text that shows the codes each of its rows names.
struct Tabel {
    const char* tabel;
    const char* kode;
};
inline constexpr Tabel kTabel[] = {
    {"PenerimaanKas", "AkunKontakKode || '/' || AkunKasKode"},
    {"PengeluaranKas", "AkunKontakKode || '/' || AkunKasKode"},
    {"MutasiKas", "AkunKasAsalKode || '/' || AkunKasTujuanKode"},
    {"Hutang", "AkunKontakKode || '/' || AkunKasKode"},
    {"BayarHutang", "AkunKontakKode || '/' || AkunKasKode"},
    {"Piutang", "AkunKontakKode || '/' || AkunKasKode"},
    {"BayarPiutang", "AkunKontakKode || '/' || AkunKasKode"},
    {"CashFlow", "Faktur || ':' || PihakKode || '/' || AkunKasKode"},
};

// A module's row: its number and what it holds beside barisC1K1's fields.
struct Baris {
    const ModulTransaksi& (*modul)();
    const char* faktur;
    QVariantMap lain;
};
inline const QVector<Baris>& semuaBaris()
{
    static const QVector<Baris> baris = {
        {ModulPenerimaanKas, "PEN-1", {}},
        {ModulPengeluaranKas, "PEN-2", {}},
        {ModulMutasiKas,
         "MUT-1",
         {{"AkunKasAsalKode", "K1"}, {"AkunKasAsalNama", "Kas Besar"}, {"AkunKasTujuanKode", "K2"},
          {"AkunKasTujuanNama", "Bank"}}},
        {ModulHutang, "HUT-1", {{"Jumlah", "450000"}}},
        {ModulBayarHutang, "BAY-1", {{"HutangFaktur", "HUT-1"}}},
        {ModulPiutang, "PIU-1", {{"Jumlah", "300"}}},
        {ModulBayarPiutang, "BAY-2", {{"PiutangFaktur", "PIU-1"}}},
        {ModulCashFlow,
         "CAS-1",
         {{"KasMasuk", "5"}, {"KasKeluar", "0"}, {"PihakKode", "C1"}, {"PihakNama", "Budi"}, {"Kategori", "Lain"},
          {"Arah", "KasMasuk"}}},
    };
    return baris;
}

// The two cash accounts, the three contacts without debts, and each row of
// semuaBaris() saved as its dialog saves it (10 on 5 March 2026).
inline void isiBuku()
{
    isiDuaKas();
    isiTigaKontak();
    KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '0', SaldoPiutang = '0'");
    for (const Baris& b : semuaBaris()) {
        QVariantMap isi =
            barisC1K1(QString::fromLatin1(b.faktur), QDateTime(QDate(2026, 3, 5), QTime(9, 0)), "Awal", "10");
        isi.insert(b.lain);
        const HasilSimpan h = SimpanBaru(b.modul(), isi);
        ASSERT_TRUE(h.berhasil) << b.faktur << " " << h.pesan.toStdString();
    }
}

// The codes every row names, table by table, rows by number:
// "PenerimaanKas=C1/K1 | PengeluaranKas=C1/K1 | ...".
inline QString kodeTiapTabel()
{
    QStringList s;
    for (const Tabel& t : kTabel) {
        QStringList kode;
        KoneksiDB.forEach(QStringLiteral("SELECT %1 FROM %2 ORDER BY Faktur").arg(t.kode, t.tabel), {},
                          [&](const QVariantList& r) {
                              if (!r.value(0).isNull())
                                  kode << r.value(0).toString();
                          });
        s << QString::fromLatin1(t.tabel) + "=" + kode.join(QLatin1Char(' '));
    }
    return s.join(QStringLiteral(" | "));
}

// "Bayar" on the debt list's row `faktur`, then a payment of `jumlah` from
// the cash account `kas` typed into the dialog it opens; answers the message
// shown, empty when none was.
template <class Layar>
QString bayar(const QString& faktur, const QString& jumlah, const QString& kas)
{
    std::unique_ptr<Layar> layar(new Layar());
    layar->show();
    EXPECT_TRUE(tungguDaftarUtuh(layar.get()));
    const int r = static_cast<int>(kolom(layar->LV1, 1).indexOf(faktur));
    EXPECT_GE(r, 0) << faktur.toStdString();
    layar->LV1->setCurrentRow(r);
    QTest::mouseClick(layar->CmdBayar, Qt::LeftButton);
    DialogBayar* d = jendelaTerbuka<DialogBayar>();
    if (!d) {
        ADD_FAILURE() << "no payment dialog";
        return {};
    }
    EXPECT_EQ(d->TxtTagihanFaktur->text(), faktur);
    auto* keterangan = qobject_cast<QPlainTextEdit*>(d->kotakKolom("Keterangan"));
    auto* kotakJumlah = qobject_cast<QLineEdit*>(d->kotakKolom("Jumlah"));
    auto* kotakKas = qobject_cast<QLineEdit*>(d->kotakKolom("AkunKasKode"));
    if (!keterangan || !kotakJumlah || !kotakKas) {
        ADD_FAILURE() << "a box is missing";
        return {};
    }
    QTest::keyClicks(keterangan, "Cicilan");
    QTest::keyClicks(kotakJumlah, jumlah);
    QTest::keyClicks(kotakKas, kas);
    platform::MessageScript::clear();
    QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
    const QString pesan = pesanTerakhir();
    d->CmdClose->click();
    return pesan;
}

}  // namespace barisberkode
