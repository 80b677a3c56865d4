// Damaged .xls workbooks taken through the import screen as a person takes
// a file: those that ended the program when a library read them, and a
// sheet declaring every row and column the format has. Each ends in the
// screen's message or in its rows, with nothing written but those rows, in
// a bounded memory, and the program goes on.
#include "core/Global.h"
#include "masterdata/AaAkunKasImport.h"
#include "platform/MessageBox.h"
#include "screens/ImportUji.h"
#include "support/BerkasBahaya.h"
#include "support/BukuXlsUji.h"

#include <QDir>

#include <cstdio>

#include <malloc.h>

namespace {

using platform::MessageScript;

const QString Selesai = QStringLiteral("Import sudah dilakukan    \n\n");

class ImportXlsRusakTest : public ImportUji {
protected:
    static QVector<QStringList> akunKas() { return isi("AkunKas", {"Kode", "Nama", "Saldo"}); }
};

// Six workbooks of 6 to 7.5 KB, the screen's own fixture with a few bytes
// changed: the sector map, the directory, the records. One is a workbook
// saved with a password, damaged behind it: it is named as protected.
TEST_F(ImportXlsRusakTest, EachDamagedWorkbookEndsInTheScreensMessageAndWritesNothing)
{
    const QString rusak = QStringLiteral("\" rusak dan tidak dapat dibaca sebagai workbook Excel.");
    const QString terkunci = QStringLiteral("\" dilindungi password dan tidak dapat dibaca. Hapus password-nya di "
                                            "program spreadsheet, simpan, lalu pilih file itu lagi.");
    const struct {
        const char* nama;
        QString pesan;
    } kasus[] = {
        {"036e5adc1f45f09bd7a27f47acf4a609aeaefb5b.xls", rusak},
        {"50c7f427db7dae737f805d338902e5ba758faaac.xls", rusak},
        {"5c7e3e687840d3710f3d7d0435abcb43e40473cf.xls", rusak},
        {"7686c895db97dfcff12025cf104588f1c1d60057.xls", terkunci},
        {"7c0682813e1d838c319f65247e4fb216eb4400c5.xls", rusak},
        {"c723c0bc8e6b958cd201990b3cff2b708a1e9113.xls", rusak},
    };
    // Every file of the folder is in the table.
    const QStringList files = QDir(fixture("crashers")).entryList({"*.xls"}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), int(std::size(kasus)));

    buatLayar<AaAkunKasImport>();
    const QVector<QStringList> kas{{"KAS0001", "Kas Besar", "100"}};
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        ASSERT_TRUE(files.contains(QString::fromLatin1(k.nama)));
        KoneksiDB.exec("DELETE FROM AkunKas");
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('KAS0001', 'Kas Besar', 100)");
        MessageScript::clear();
        const QString path = fixture(QStringLiteral("crashers/") + QString::fromLatin1(k.nama));
        pilihFile(path);
        ASSERT_EQ(MessageScript::shown().size(), 1);
        EXPECT_EQ(MessageScript::shown()[0].text, "File \"" + path + k.pesan);
        EXPECT_EQ(MessageScript::shown()[0].title, "GAGAL");
        EXPECT_EQ(sheets()->count(), 0);
        EXPECT_EQ(lv1()->rowCount(), 0);
        proses("NORMAL");
        EXPECT_EQ(MessageScript::shown().last().text,
                  Selesai + "Tidak ada baris untuk diimport: tidak ada data yang disimpan.");
        EXPECT_EQ(akunKas(), kas);
    }

    // The program goes on: the next good file imports.
    MessageScript::clear();
    pilihFile(fixture("accounts.xls"));
    pilihSheet("Akun");
    EXPECT_EQ(lv1()->rowCount(), 5);
    proses("NORMAL");
    const QVector<QStringList> sesudah = akunKas();
    ASSERT_EQ(sesudah.size(), 4);  // its four codes, KAS0001 among them
    EXPECT_TRUE(sesudah.contains(QStringList({"KAS0001", "Kas Besar", "1250000"})));
}

// A sheet of 6 KB declaring 65,536 rows and 256 columns imports its one row
// within a few megabytes (the library read before took 270 MB for it).
TEST_F(ImportXlsRusakTest, ASheetDeclaringEveryRowAndColumnImportsInBoundedMemory)
{
    using namespace xlsuji;
    const QString path = folder.filePath("luas.xls");
    const QByteArray sel = teks(0, 0, "Kode") + teks(0, 1, "Nama") + teks(0, 2, "Saldo") + teks(1, 0, "KAS0002") +
                           teks(1, 1, "Kas Luas") + angka(1, 2, 250);
    ASSERT_TRUE(tulisXls(path, streamBuku("Data", sel, 65536, 256)));
    ASSERT_LT(QFileInfo(path).size(), 8192);

    buatLayar<AaAkunKasImport>();
    malloc_trim(0);
    PuncakMemori memori;
    pilihFile(path);
    pilihSheet("Data");
    EXPECT_EQ(lv1()->rowCount(), 1);
    proses("NORMAL");
    const qint64 mb = memori.naikMB();
    std::printf("      65,536 x 256 declared: %lld MB\n", static_cast<long long>(mb));
    EXPECT_LT(mb, 64);
    EXPECT_EQ(MessageScript::shown().last().text,
              Selesai + "Disimpan: 1 baris (1 baru, 0 diubah)\nTidak disimpan: 0 baris");
    EXPECT_EQ(akunKas(), QVector<QStringList>({{"KAS0002", "Kas Luas", "250"}}));
}

// An Excel 4.x worksheet (its bare record stream) picked in the screen is
// named as that old format with the way out, and nothing is listed.
TEST_F(ImportXlsRusakTest, AnOldExcelFileIsNamedWithTheWayOut)
{
    using namespace xlsuji;
    const QString path = folder.filePath("excel4.xls");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rekam(0x0409, u16(0) + u16(0x0010) + u16(0)) +
            rekam(0x0204, u16(0) + u16(0) + u16(0) + u16(4) + QByteArray("Kode")) + rekam(0x000A, {}));
    f.close();

    buatLayar<AaAkunKasImport>();
    MessageScript::clear();
    pilihFile(path);
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::shown()[0].text,
              "File \"" + path + "\" adalah workbook Excel versi lama (Excel 2.x-4.x) yang tidak dapat dibaca. Buka "
                                 "file itu di program spreadsheet, simpan sebagai .xlsx, lalu pilih file itu lagi.");
    EXPECT_EQ(MessageScript::shown()[0].title, "GAGAL");
    EXPECT_EQ(sheets()->count(), 0);
}

}  // namespace
