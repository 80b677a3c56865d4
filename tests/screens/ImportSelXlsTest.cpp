// .xls workbooks a spreadsheet program saved, taken through the import
// screens with the mouse and the keyboard: formulas whose result is the
// empty text import their rows, and a sheet whose records were cut short
// ends in the screen's message with nothing stored.
#include "masterdata/AaAkunKasImport.h"
#include "masterdata/AbAkunKontakImport.h"
#include "platform/MessageBox.h"
#include "screens/ImportUji.h"
#include "support/BukuXlsUji.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

using platform::MessageScript;

const QString Selesai = QStringLiteral("Import sudah dilakukan    ");

class ImportSelXlsTest : public ImportUji {
protected:
    // Step 2 with the mouse: the button opens the file dialog, which
    // answers `path`.
    void klikCariFile(const QString& path)
    {
        platform::FileDialogScript::answer(path);
        QTest::mouseClick(cari<QPushButton>("CmdCari"), Qt::LeftButton);
    }
    // Step 3 with the keyboard: the arrow down the sheet list, as many
    // times as the sheet stands from its top.
    void pilihSheetDenganPanah(const QString& nama)
    {
        QComboBox* daftar = sheets();
        const int ke = daftar->findText(nama);
        ASSERT_GE(ke, 0) << nama.toStdString();
        daftar->setFocus();
        while (daftar->currentIndex() < ke)
            QTest::keyClick(daftar, Qt::Key_Down);
        ASSERT_EQ(daftar->currentText(), nama);
    }
    // Step 5: the mode typed over the box's text, the button clicked, the
    // question answered yes.
    void klikProses(const QString& mode)
    {
        QLineEdit* kotak = cari<QComboBox>("TxtMode")->lineEdit();
        kotak->setFocus();
        kotak->selectAll();
        QTest::keyClicks(kotak, mode);
        MessageScript::clear();
        MessageScript::answer(platform::MsgAnswer::Yes);
        QTest::mouseClick(cari<QPushButton>("CmdProses"), Qt::LeftButton);
    }
};

// A contact sheet whose Whatsapp column copies the telephone with
// =IF(ISBLANK(C3);"";C3): beside a blank telephone its result is the empty
// text, which the file keeps without a text of its own. Every row imports,
// that cell as an empty one, the others with their formulas' texts.
TEST_F(ImportSelXlsTest, AContactSheetWithAnEmptyTextFormulaImportsEveryRow)
{
    buatLayar<AbAkunKontakImport>();
    klikCariFile(fixture("empty-text.xls"));
    ASSERT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
    pilihSheetDenganPanah("Kontak");
    ASSERT_EQ(lv1()->rowCount(), 3);
    EXPECT_EQ(lv1()->rowCells(1), QStringList({"3", "K02", "Sari Dewi", "", "Jl. Melati 2", "", "", "", ""}));
    klikProses("NORMAL");

    ASSERT_EQ(MessageScript::shown().size(), 2);
    EXPECT_EQ(MessageScript::shown()[1].text,
              Selesai + "\n\nDisimpan: 3 baris (3 baru, 0 diubah)\nTidak disimpan: 0 baris");
    const QVector<QStringList> harap = {
        {"K01", "Budi Santoso", "0812-1111", "Jl. Kenanga 1", "0812-1111"},
        {"K02", "Sari Dewi", "<null>", "Jl. Melati 2", "<null>"},
        {"K03", "Toko Maju", "0813-3333", "0813-3333", "0813-3333"},
    };
    EXPECT_EQ(isi("AkunKontak", {"Kode", "Nama", "Telpon", "Alamat", "Whatsapp"}), harap);
}

// A cash account whose name is a formula giving the empty text imports as
// an account without a name, as the same empty cell does.
TEST_F(ImportSelXlsTest, ACashAccountSheetWithAnEmptyTextFormulaImportsEveryRow)
{
    buatLayar<AaAkunKasImport>();
    klikCariFile(fixture("empty-text.xls"));
    pilihSheetDenganPanah("Akun");
    ASSERT_EQ(lv1()->rowCount(), 2);
    klikProses("NORMAL");

    ASSERT_EQ(MessageScript::shown().size(), 2);
    EXPECT_EQ(MessageScript::shown()[1].text,
              Selesai + "\n\nDisimpan: 2 baris (2 baru, 0 diubah)\nTidak disimpan: 0 baris");
    EXPECT_EQ(isi("AkunKas", {"Kode", "Nama", "Saldo"}),
              QVector<QStringList>({{"KAS01", "Kas Besar", "1250000"}, {"KAS02", "<null>", "5000"}}));
}

// The same 500 accounts a spreadsheet program saved, the tail of the
// workbook's stream zeroed (as a copy broken off leaves it): most of the
// sheet's rows are still whole, but the sheet is refused as damaged, and
// nothing of it is stored; the stored account stays as it was. The whole
// file then imports every row.
TEST_F(ImportSelXlsTest, ASheetCutShortEndsInTheDamagedMessageAndStoresNothing)
{
    QFile asli(fixture("accounts-500.xls"));
    ASSERT_TRUE(asli.open(QIODevice::ReadOnly));
    QByteArray bytes = asli.readAll();
    // The workbook stream's sectors, from the directory and the sector map
    // the header lists.
    const auto u16 = [&](qsizetype at) { return quint32(uchar(bytes[at])) | quint32(uchar(bytes[at + 1])) << 8; };
    const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    const qsizetype besar = qsizetype(1) << u16(0x1E);
    QList<quint32> peta;
    for (quint32 i = 0; i < u32(0x2C) && i < 109; ++i) {
        for (qsizetype k = 0; k < besar; k += 4)
            peta << u32((qsizetype(u32(0x4C + 4 * i)) + 1) * besar + k);
    }
    const auto rantai = [&](quint32 awal) {
        QList<qsizetype> hasil;
        for (quint32 x = awal; x < quint32(peta.size()) && hasil.size() < peta.size(); x = peta[x])
            hasil << (qsizetype(x) + 1) * besar;
        return hasil;
    };
    QList<qsizetype> sektor;
    quint32 ukuran = 0;
    for (const qsizetype d : rantai(u32(0x30))) {
        for (qsizetype e = d; e < d + besar; e += 128) {
            if (QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + e), 9) ==
                QStringLiteral("Workbook") + QChar(0)) {
                ukuran = u32(e + 120);
                sektor = rantai(u32(e + 116));
            }
        }
    }
    ASSERT_GT(ukuran, 40000u);
    for (quint32 k = ukuran - 3000; k < ukuran; ++k)
        bytes[sektor[k / besar] + k % besar] = '\0';
    const QString path = folder.filePath("terpotong.xls");
    QFile rusak(path);
    ASSERT_TRUE(rusak.open(QIODevice::WriteOnly));
    ASSERT_EQ(rusak.write(bytes), bytes.size());
    rusak.close();

    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('KAS0001', 'Kas Lama', 100)");
    buatLayar<AaAkunKasImport>();
    klikCariFile(path);
    ASSERT_TRUE(MessageScript::shown().isEmpty()) << "the workbook's own records are whole";
    pilihSheetDenganPanah("Akun");
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::shown()[0].title, "GAGAL");
    EXPECT_EQ(MessageScript::shown()[0].text,
              QStringLiteral("Sheet \"Akun\" tidak dapat dibaca.\nFile \"%1\" tidak dapat dibaca: workbook rusak")
                  .arg(path));
    EXPECT_EQ(lv1()->rowCount(), 0);
    klikProses("NORMAL");
    EXPECT_EQ(MessageScript::shown().last().text,
              Selesai + "\n\nTidak ada baris untuk diimport: tidak ada data yang disimpan.");
    EXPECT_EQ(isi("AkunKas", {"Kode", "Nama", "Saldo"}), QVector<QStringList>({{"KAS0001", "Kas Lama", "100"}}));

    // The whole file, chosen again, imports its 500 rows.
    klikCariFile(fixture("accounts-500.xls"));
    pilihSheetDenganPanah("Akun");
    ASSERT_EQ(lv1()->rowCount(), 500);
    klikProses("NORMAL");
    EXPECT_EQ(MessageScript::shown().last().text,
              Selesai + "\n\nDisimpan: 500 baris (499 baru, 1 diubah)\nTidak disimpan: 0 baris");
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM AkunKas").toInt(), 500);
}

}  // namespace
