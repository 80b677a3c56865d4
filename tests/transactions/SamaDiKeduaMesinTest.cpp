// The file and the server give the same: every list the program fills from
// a table comes in a stated order (the order the values were first stored,
// as the file has always shown them), and a text holding a NUL character is
// stored whole but for the NUL on both.
#include "core/Global.h"
#include "core/Skema.h"
#include "masterdata/AbAkunKontakInput.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "screens/DaftarKategori.h"
#include "support/LayarUji.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/pattern/FrameAkunKontak.h"
#include "transactions/pattern/PickerTransaksi.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

class SamaDiKeduaMesinTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        // Stored out of alphabetical order, with a value repeated in another
        // case; then the first contact changed, which moves its row to the
        // end of a server table's storage.
        for (const char* tabel : {"PenerimaanKasOperator", "AkunKontakKategori"}) {
            BuatKolomTabel(QString::fromLatin1(tabel), QStringLiteral("Kode"));
            for (const char* v : {"Tunai", "Bank", "tunai", "Kredit", "Anggota"})
                KoneksiDB.exec(QStringLiteral("INSERT INTO %1 (Kode) VALUES (?)").arg(QLatin1String(tabel)),
                               {QString::fromLatin1(v)});
        }
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Kategori) VALUES ('C3', 'Citra', 'Toko'), "
                       "('C1', 'Ani', 'Umum'), ('C2', 'Budi', 'toko'), ('C4', 'Dedi', 'Anggota')");
        KoneksiDB.exec("UPDATE AkunKontak SET Nama = 'Citra Dewi' WHERE Kode = 'C3'");
        // Saved again as its dialog saves it, every box written, the
        // category as it was.
        KoneksiDB.exec("UPDATE AkunKontak SET Nama = 'Citra Dewi', Kategori = 'Toko' WHERE Kode = 'C3'");
    }

    static QStringList teksKolom(platform::StripedList* lv, int c)
    {
        QStringList hasil;
        for (int r = 0; r < lv->rowCount(); ++r)
            hasil << lv->text(r, c);
        return hasil;
    }
};

TEST_P(SamaDiKeduaMesinTest, ListsComeInTheOrderTheValuesWereFirstStored)
{
    const QStringList daftar{"Tunai", "Bank", "Kredit", "Anggota"};

    // A dialog's lookup list, filled when a person enters it.
    CdPenerimaanKasInput d;
    d.show();
    EXPECT_EQ(isiSetelahFokus(d.txtOperator), daftar);

    // The contact dialog's categories.
    AbAkunKontakInput kontak(nullptr, false);
    kontak.show();
    EXPECT_EQ(isiSetelahFokus(kontak.txtKategori), daftar);

    // The lookup list's own editor.
    auto* editor = new DaftarKategori("CdPenerimaanKasKategori", "PenerimaanKasOperator");
    editor->tampilkan(nullptr);
    EXPECT_EQ(teksKolom(editor->LV1, 1), (QStringList{"Tunai", "Bank", "tunai", "Kredit", "Anggota"}));
    delete editor;

    // A column's distinct values: along a filter index in its order, else
    // the first spelling of each in stored order.
    EXPECT_EQ(NilaiKolom("AkunKontak", "Kategori"), (QStringList{"Anggota", "Toko", "Umum"}));
    EXPECT_EQ(NilaiKolom("PenerimaanKasOperator", "Kode"), daftar);

    // The picker lists the table in stored order, a changed row in its place.
    QTest::mouseClick(d.FrameAkunKontak_->CmdCari, Qt::LeftButton);
    QPointer<PickerTransaksi> p = d.picker();
    ASSERT_TRUE(p);
    ASSERT_TRUE(tungguPickerUtuh(p));
    EXPECT_EQ(teksKolom(p->LV1, 1), (QStringList{"C3", "C1", "C2", "C4"}));
    p->TxtCari->setText("i");
    QTest::keyClick(p->TxtCari, Qt::Key_Return);
    ASSERT_TRUE(tungguPickerUtuh(p));
    EXPECT_EQ(teksKolom(p->LV1, 1), (QStringList{"C3", "C1", "C2", "C4"}));
}

// The server's texts end at a NUL; the file's do not. Both keep the text
// without it, so what follows a NUL is not lost on either.
TEST_P(SamaDiKeduaMesinTest, ATextHoldingANulIsStoredWithoutItOnBothEngines)
{
    const QString nama = QStringLiteral("Kas") + QChar(u'\0') + QStringLiteral(" Kecil");
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, ?, '0')",
                   {QStringLiteral("K") + QChar(u'\0') + QStringLiteral("1"), nama});
    EXPECT_EQ(KoneksiDB.scalar("SELECT Nama FROM AkunKas WHERE Kode = 'K1'").toString(), "Kas Kecil");
    // A value looked up with a NUL finds the same row.
    EXPECT_EQ(KoneksiDB.scalar("SELECT Kode FROM AkunKas WHERE Nama = ?", {nama}).toString(), "K1");
    EXPECT_EQ(KoneksiDB.query("SELECT Kode FROM AkunKas WHERE Nama = ?", {nama}).count(), 1);

    // Rows loaded in bulk bind their values as a statement does.
    {
        db::Transaction t(KoneksiDB);
        db::BulkInsert muat(KoneksiDB, "AkunKas", {"Kode", "Nama", "Saldo"});
        muat.value(QStringLiteral("K") + QChar(u'\0') + QStringLiteral("2"));
        muat.value(nama);
        muat.value(QStringLiteral("0"));
        muat.endRow();
        muat.finish();
        t.commit();
    }
    EXPECT_EQ(KoneksiDB.scalar("SELECT Nama FROM AkunKas WHERE Kode = 'K2'").toString(), "Kas Kecil");
}

INSTANTIATE_TEST_SUITE_P(Mesin, SamaDiKeduaMesinTest, KeduaMesin(), NamaMesin);

}  // namespace
