// The registry the program fills states the layout the layout table pins:
// the ribbon's module buttons per category in their places, the rights
// screen's boxes column by column, and a list screen and entry dialog for
// every module, so the tests that walk the registry reach every module.
#include "shell/DaftarModul.h"
#include "shell/TataLetakTetap.h"

#include <gtest/gtest.h>

namespace {

TEST(DaftarModulTest, TheRegisteredModulesStandWhereTheLayoutTableSays)
{
    QStringList master;
    QStringList transaksi;
    for (const ModulShell& m : ModulPita()) {
        ASSERT_TRUE(m.pita.has_value());
        EXPECT_TRUE(m.pita->kategori == "1" || m.pita->kategori == "2") << m.nama.toStdString();
        (m.pita->kategori == "1" ? master : transaksi) << m.nama;
    }
    EXPECT_EQ(master, tata_letak::kTombolMaster);
    EXPECT_EQ(transaksi, tata_letak::kTombolTransaksi);

    QVector<QStringList> kolom(3);
    QStringList urut;
    for (const ModulShell& m : ModulHak()) {
        ASSERT_TRUE(m.hak.has_value());
        ASSERT_GE(m.hak->kolom, 0);
        ASSERT_LT(m.hak->kolom, 3) << m.nama.toStdString();
        kolom[m.hak->kolom] << m.nama;
        urut << m.nama;
    }
    EXPECT_EQ(kolom, tata_letak::kKolomHak);
    EXPECT_EQ(urut, tata_letak::modulHak()) << "read column by column";

    // Every module has its screens, named by their form codes.
    for (const ModulShell& m : SemuaModulShell()) {
        SCOPED_TRACE(m.nama.toStdString());
        ASSERT_TRUE(m.layar);
        ASSERT_TRUE(m.dialog);
        EXPECT_EQ(QString::fromLatin1(m.dialog.jenis->className()),
                  QString::fromLatin1(m.layar.jenis->className()) + "Input");
    }
    EXPECT_EQ(SemuaModulShell().size(), tata_letak::modulHak().size());
}

}  // namespace
