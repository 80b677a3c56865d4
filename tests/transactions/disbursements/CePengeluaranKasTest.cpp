/*
 * Tests the list screen of the disbursements: opening it from the ribbon, its rights, its HTML
 * export and the refill after a new entry. Rows are written straight into the tables and the
 * screen is then built and read through its widgets, so data must be in place before the screen is
 * created or be followed by a refill. Receipts are set up beside it where a mix-up of the two
 * families could go unnoticed.
 */
#include "transactions/LayarTransaksiUji.h"
#include "transactions/disbursements/CePengeluaranKas.h"
#include "transactions/disbursements/CePengeluaranKasInput.h"
#include "transactions/receipts/CdPenerimaanKas.h"

#include <QPushButton>

#include <functional>
#include <memory>

namespace {

class CePengeluaranKasTest : public LayarDaftarUji {
protected:
    // Writes a row past the dialog, so neither a balance nor the journal moves. The table name is
    // pasted into the statement because it cannot be bound; the values are bound.
    static void simpan(const char* tabel, const QString& faktur, const QString& tanggal, const QString& jumlah)
    {
        KoneksiDB.exec(QStringLiteral("INSERT INTO %1 (AkunKontakKode, AkunKasKode, Faktur, Tanggal, Keterangan, "
                                      "Jumlah, Operator) VALUES ('C1', 'K1', ?, ?, 'Bayar', ?, 'kasir1')")
                           .arg(tabel),
                       {faktur, tanggal, jumlah});
    }
};

// The later row is inserted first and the list must still show PEN-1 before PEN-2. The receipt of
// 7777 must appear neither in the rows nor in the total.
TEST_F(CePengeluaranKasTest, RibbonButtonOpensTheDisbursementsListWithItsOwnRowsAndWords)
{
    simpan("PengeluaranKas", "PEN-2", "2026-03-02 00:00:00", "2000");
    simpan("PengeluaranKas", "PEN-1", "2026-03-01 00:00:00", "1000.5");
    simpan("PenerimaanKas", "PEN-9", "2026-03-01 00:00:00", "7777");

    JendelaUtamaUji utama;
    // The opener has to be registered before the module can be opened by its name.
    DaftarModulPengeluaranKas();
    ASSERT_TRUE(BukaLayarModul("PengeluaranKas"));
    auto* l = qobject_cast<CePengeluaranKas*>(jendela::cariLayar(CePengeluaranKas::staticMetaObject));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->objectName(), "CePengeluaranKas");
    EXPECT_EQ(l->TxtJudul->text(), "Pengeluaran Kas");
    EXPECT_EQ(l->CmdTambah->text(), "Input Transaksi PengeluaranKas Baru");
    EXPECT_EQ(kolom(l, 1), QStringList({"PEN-1", "PEN-2"}));
    // The sum is 3000.5; shown without decimals, the half goes to the even 3,000.
    EXPECT_EQ(l->TotalJumlah->text(), "3,000");
    // A second press brings the same screen forward.
    ASSERT_TRUE(BukaLayarModul("PengeluaranKas"));
    EXPECT_EQ(jendela::cariLayar(CePengeluaranKas::staticMetaObject), l);

    // A QPointer turns null when its object is destroyed, so it can be asked after the screen is
    // gone, which the plain pointer l could not.
    QPointer<CePengeluaranKas> p(l);
    l->CmdKeluar->click();
    // The screen may be deleted only when events are next handled, so the test keeps the event
    // loop running, for at most 30 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.isNull(); }, 30000));
    // Replaces the opener registered above with an empty one, so it does not stay behind for later
    // tests.
    DaftarLayarModul("PengeluaranKas", {});
}

TEST_F(CePengeluaranKasTest, RightsAreReadFromEachFamilysOwnColumns)
{
    // The two families get exactly opposite rights, 0 1 0 and 1 0 1, so reading the other family's
    // columns would get all three buttons wrong.
    KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, PenerimaanKasA, PenerimaanKasB, PenerimaanKasC, "
                   "PengeluaranKasA, PengeluaranKasB, PengeluaranKasC) VALUES ('budi', 'Budi', 0, 1, 0, 1, 0, 1)");
    // The user has to be set before a screen is built, since the buttons are checked right after
    // construction.
    KodeUser = "budi";
    NamaUser = "Budi";
    struct Kasus {
        const char* nama;
        std::function<LayarGerakKas*()> buka;
        bool tambah, rubah, hapus;
    };
    const Kasus kasus[] = {
        {"receipts", [] { return new CdPenerimaanKas(); }, false, true, false},
        {"disbursements", [] { return new CePengeluaranKas(); }, true, false, true},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        std::unique_ptr<LayarGerakKas> l(k.buka());
        // The screens are never shown, so isVisible() would be false for all buttons; isHidden()
        // tells whether a button was hidden explicitly.
        EXPECT_EQ(!l->CmdTambah->isHidden(), k.tambah);
        EXPECT_EQ(!l->CmdRubah->isHidden(), k.rubah);
        EXPECT_EQ(!l->CmdHapus->isHidden(), k.hapus);
    }
}

TEST_F(CePengeluaranKasTest, HtmlListPageIsItsOwnFileUnderItsOwnTitle)
{
    simpan("PengeluaranKas", "PEN-1", "2026-03-01 00:00:00", "1000");
    std::unique_ptr<CePengeluaranKas> l(new CePengeluaranKas());
    l->CmdEksportHTML->click();
    // The page is written to the htm folder beside the program, under the family's name, and must
    // be the only file opened.
    const QString berkas = QDir(platform::besideProgram("htm")).filePath("PengeluaranKas.htm");
    ASSERT_EQ(platform::ShellRecorder::openedFiles(), QStringList{berkas});
    const QString halaman = isiBerkas(berkas);
    EXPECT_TRUE(halaman.contains("\r\n<br>\r\n<strong>PENGELUARANKAS</strong>\r\n<br>\r\n")) << halaman.toStdString();
    EXPECT_TRUE(halaman.contains("\r\nTotalJumlah:1,000\r\n"));
    EXPECT_TRUE(halaman.contains("<td>PEN-1</td>"));
    EXPECT_FALSE(QFile::exists(QDir(platform::besideProgram("htm")).filePath("PenerimaanKas.htm")));
}

TEST_F(CePengeluaranKasTest, AddOpensTheDisbursementDialogAndItsClosingRefillsThisList)
{
    isiKasBesar();
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Alamat, Telpon, Kategori) VALUES "
                   "('C1', 'PLN', 'Jl. A', '0812', 'Pemasok')");
    std::unique_ptr<CePengeluaranKas> l(new CePengeluaranKas());
    // Lets the first fill finish, so that the zero rows below mean an empty table and not a list
    // still loading.
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    ASSERT_EQ(l->LV1->rowCount(), 0);

    CePengeluaranKasInput* d = bukaTambah<CePengeluaranKasInput>(l.get());
    ASSERT_NE(d, nullptr);
    // Only the part up to the minute is compared; the running number behind it is left open.
    EXPECT_TRUE(d->txtFaktur->text().startsWith("PEN-202603151030-")) << d->txtFaktur->text().toStdString();
    d->TxtAkunKontakKode->setText("C1");
    d->TxtAkunKasKode->setText("K1");
    d->txtKeterangan->setPlainText("Listrik");
    d->txtJumlah->setText("250");
    d->CmdSimpan->click();
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    // The list is refilled when the dialog closes, so the row is looked for only after this click
    // and another wait.
    d->CmdClose->click();
    EXPECT_TRUE(jendela::utamaEnabled());
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 4), QStringList({"250"}));
    EXPECT_EQ(l->TotalJumlah->text(), "250");
}

}  // namespace
