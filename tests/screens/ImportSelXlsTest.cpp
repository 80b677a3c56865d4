// .xls workbooks a spreadsheet program saved, taken through the import
// screens with the mouse and the keyboard: formulas whose result is the
// empty text import their rows, and a sheet whose records were cut short
// ends in the screen's message with nothing stored.
#include "masterdata/AaAkunKasImport.h"
#include "masterdata/AbAkunKontakImport.h"
#include "platform/MessageBox.h"
#include "screens/ImportUji.h"
#include "support/BukuPadatUji.h"
#include "support/BukuXlsUji.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <limits>

namespace {

using platform::MessageScript;

const QString Selesai = QStringLiteral("Import sudah dilakukan    ");

// Why a row whose formula the .xls keeps as 0 is left out.
QString hasilNol(const char* kolom)
{
    return QStringLiteral("sel %1 berisi rumus yang hasilnya tersimpan sebagai 0 di file .xls, mungkin tidak sama "
                          "dengan yang tampil di program spreadsheet: simpan file sebagai .xlsx di program "
                          "spreadsheet (.xlsx menyimpan setiap hasil rumus), lalu import lagi")
        .arg(QLatin1String(kolom));
}

// The workbook stream of an .xls file as its compound file holds it: where
// each of its sectors lies in the file, from the directory and the sector
// map the header lists (a small file needs no more).
struct StreamXls {
    QList<qsizetype> sektor;
    qsizetype besar = 0;
    quint32 ukuran = 0;

    explicit StreamXls(const QByteArray& bytes)
    {
        const auto u16 = [&](qsizetype at) { return quint32(uchar(bytes[at])) | quint32(uchar(bytes[at + 1])) << 8; };
        const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
        besar = qsizetype(1) << u16(0x1E);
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
        for (const qsizetype d : rantai(u32(0x30))) {
            for (qsizetype e = d; e < d + besar; e += 128) {
                if (QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + e), 9) ==
                    QStringLiteral("Workbook") + QChar(0)) {
                    ukuran = u32(e + 120);
                    sektor = rantai(u32(e + 116));
                }
            }
        }
    }
    // Where the stream's byte `k` lies in the file.
    qsizetype tempat(quint32 k) const { return sektor[k / besar] + k % besar; }
};

QByteArray bacaFixture(const QString& nama)
{
    QFile f(QStringLiteral(TULMIRA_FIXTURES "/xls/") + nama);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    // The damaged workbook `bytes`, saved as `path` and picked in the screen:
    // the file opens, its sheet is refused as damaged, and the import that
    // follows stores nothing.
    void harapSheetRusak(const QByteArray& bytes, const QString& path)
    {
        QFile rusak(path);
        ASSERT_TRUE(rusak.open(QIODevice::WriteOnly));
        ASSERT_EQ(rusak.write(bytes), bytes.size());
        rusak.close();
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
    QByteArray bytes = bacaFixture("accounts-500.xls");
    const StreamXls stream(bytes);
    const QList<qsizetype>& sektor = stream.sektor;
    const qsizetype besar = stream.besar;
    const quint32 ukuran = stream.ukuran;
    ASSERT_GT(ukuran, 40000u);
    for (quint32 k = ukuran - 3000; k < ukuran; ++k)
        bytes[sektor[k / besar] + k % besar] = '\0';
    const QString path = folder.filePath("terpotong.xls");
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('KAS0001', 'Kas Lama', 100)");
    ASSERT_NO_FATAL_FAILURE(harapSheetRusak(bytes, path));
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

// A cash-account sheet opened and saved again as .xls by a spreadsheet
// program: the balances are formulas of a shared range, and the file keeps
// the number 0 for the empty text and for the real 0 alike. Those two rows
// are left out and named, with the advice to save the file as .xlsx; the
// rows whose balances are kept as numbers are stored.
TEST_F(ImportSelXlsTest, ZerosKeptForASharedFormulaAreLeftOutAndNamed)
{
    const QString saranXlsx = hasilNol("Saldo");
    buatLayar<AaAkunKasImport>();
    klikCariFile(fixture("shared-formula.xls"));
    ASSERT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
    pilihSheetDenganPanah("Akun");
    ASSERT_EQ(lv1()->rowCount(), 4);
    EXPECT_EQ(lv1()->rowCells(1).mid(1, 3), QStringList({"KAS02", "Kas Kecil", ""})) << "no 0 shown";
    klikProses("NORMAL");

    ASSERT_EQ(MessageScript::shown().size(), 2);
    EXPECT_EQ(MessageScript::shown()[1].text, Selesai +
                                                  "\n\nDisimpan: 2 baris (2 baru, 0 diubah)\n"
                                                  "Tidak disimpan: 2 baris\n- baris 3: " +
                                                  saranXlsx + "\n- baris 4: " + saranXlsx);
    EXPECT_EQ(isi("AkunKas", {"Kode", "Nama", "Saldo"}),
              QVector<QStringList>({{"KAS01", "Kas Besar", "1250000"}, {"KAS04", "Kas Cabang", "5000"}}));
}

// A contact sheet whose Whatsapp copies the telephone by a formula filled
// down, saved again as .xls: every Whatsapp is kept as 0 and no row is
// stored as a guess; each is named, and the closing message says none was
// stored.
TEST_F(ImportSelXlsTest, AContactSheetWhoseFormulasKeptZerosStoresNoGuess)
{
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama) VALUES ('K01', 'Budi Lama')");
    buatLayar<AbAkunKontakImport>();
    klikCariFile(fixture("shared-formula.xls"));
    pilihSheetDenganPanah("Kontak");
    ASSERT_EQ(lv1()->rowCount(), 3);
    klikProses("NORMAL");

    ASSERT_EQ(MessageScript::shown().size(), 2);
    QString harap = Selesai + "\n\nDisimpan: 0 baris\nTidak disimpan: 3 baris";
    for (int baris = 2; baris <= 4; ++baris)
        harap += QStringLiteral("\n- baris %1: ").arg(baris) + hasilNol("Whatsapp");
    EXPECT_EQ(MessageScript::shown()[1].text, harap);
    EXPECT_EQ(isi("AkunKontak", {"Kode", "Nama", "Whatsapp"}), QVector<QStringList>({{"K01", "Budi Lama", "<null>"}}));
}

// A cash-account sheet whose names are lone formulas, one every other row,
// saved again as .xls: the file keeps 0 for each, and for three balances
// giving the empty text and one giving a real 0. No row is stored with a
// name or a balance of "0": each is left out and named, counted among those
// not stored; the rest are stored, a lone formula's number among them.
TEST_F(ImportSelXlsTest, ZerosKeptForLoneFormulasAreLeftOutAndNamed)
{
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('KAS01', 'Kas Lama', 100)");
    buatLayar<AaAkunKasImport>();
    klikCariFile(fixture("lone-formula.xls"));
    ASSERT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
    pilihSheetDenganPanah("Akun");
    ASSERT_EQ(lv1()->rowCount(), 40);
    EXPECT_EQ(lv1()->rowCells(0).mid(0, 4), QStringList({"2", "KAS01", "", "2000"})) << "no 0 shown";
    EXPECT_EQ(lv1()->rowCells(3).mid(0, 4), QStringList({"5", "KAS04", "Kas Tetap 5", ""}));
    klikProses("NORMAL");

    // The sheet's rows whose formula kept 0: every even row's name, the
    // balances of rows 5, 13, 21 and 33.
    QList<int> ditolak;
    QVector<QStringList> disimpan;
    for (int baris = 2; baris <= 41; ++baris) {
        if (baris % 2 == 0 || baris == 5 || baris == 13 || baris == 21 || baris == 33)
            ditolak << baris;
        else
            disimpan << QStringList{QStringLiteral("KAS%1").arg(baris - 1, 2, 10, QLatin1Char('0')),
                                    QStringLiteral("Kas Tetap %1").arg(baris),
                                    QString::number(baris == 29 ? 5000 : 1000 * baris)};
    }
    QString harap = Selesai + QStringLiteral("\n\nDisimpan: %1 baris (%1 baru, 0 diubah)\nTidak disimpan: %2 baris")
                                  .arg(disimpan.size())
                                  .arg(ditolak.size());
    for (const int baris : ditolak.mid(0, 20)) {
        const bool nama = baris % 2 == 0;
        harap += QStringLiteral("\n- baris %1: ").arg(baris) + hasilNol(nama ? "Nama" : "Saldo");
    }
    harap += QStringLiteral("\n- dan %1 baris lainnya").arg(ditolak.size() - 20);
    ASSERT_EQ(MessageScript::shown().size(), 2);
    EXPECT_EQ(MessageScript::shown()[1].text, harap);
    ASSERT_EQ(disimpan.size(), 16);
    disimpan.prepend({"KAS01", "Kas Lama", "100"});
    EXPECT_EQ(isi("AkunKas", {"Kode", "Nama", "Saldo"}), disimpan);
}

// An honest .xlsx of 9,999 long names that packs more than 100:1 is told
// too large to import, with what to do, not damaged: as shared strings
// when the file is picked, as texts in the cells when its sheet is. The
// import that follows stores nothing and the stored account stays.
TEST_F(ImportSelXlsTest, AnXlsxPackingMoreThanTheReaderTakesIsToldTooLargeToImport)
{
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('KAS01', 'Kas Lama', 100)");
    buatLayar<AaAkunKasImport>();
    for (const bool bersama : {true, false}) {
        SCOPED_TRACE(bersama ? "shared strings" : "texts in their cells");
        const QString path = folder.filePath(bersama ? "bersama.xlsx" : "sel.xlsx");
        ASSERT_TRUE(tulisXlsx(path, bukuTeksBerulang(bersama)));
        MessageScript::clear();
        klikCariFile(path);
        if (!bersama) {
            ASSERT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
            pilihSheetDenganPanah("Sheet1");
        }
        ASSERT_EQ(MessageScript::shown().size(), 1);
        EXPECT_EQ(MessageScript::shown()[0].title, "GAGAL");
        EXPECT_EQ(MessageScript::shown()[0].text,
                  bersama ? QStringLiteral("File \"%1\" terlalu besar untuk diimport. Bagi datanya ke beberapa file "
                                           "yang lebih kecil, lalu import file itu satu per satu.")
                                .arg(path)
                          : QStringLiteral("Sheet \"Sheet1\" tidak dapat dibaca.\nFile \"%1\" tidak dapat dibaca: "
                                           "bagian workbook \"xl/worksheets/sheet1.xml\" terlalu besar untuk "
                                           "diimport: bagi datanya ke beberapa file yang lebih kecil, lalu import lagi")
                                .arg(path));
        EXPECT_EQ(sheets()->count(), bersama ? 0 : 1);
        EXPECT_EQ(lv1()->rowCount(), 0);
        klikProses("NORMAL");
        EXPECT_EQ(MessageScript::shown().last().text,
                  Selesai + "\n\nTidak ada baris untuk diimport: tidak ada data yang disimpan.");
        EXPECT_EQ(isi("AkunKas", {"Kode", "Nama", "Saldo"}), QVector<QStringList>({{"KAS01", "Kas Lama", "100"}}));
    }
}

// A balance of the largest number a double holds is refused quoting its
// digits as the sheet holds it, not "inf".
TEST_F(ImportSelXlsTest, TheLargestNumberIsRefusedQuotingItsDigits)
{
    using namespace xlsuji;
    const QString path = folder.filePath("besar.xls");
    const QByteArray sel =
        teks(0, 0, "Kode") + teks(0, 1, "Nama") + teks(0, 2, "Saldo") + teks(1, 0, "KAS01") + teks(1, 1, "Kas Besar") +
        angka(1, 2, std::numeric_limits<double>::max()) + teks(2, 0, "KAS02") + teks(2, 1, "Kas Kecil") +
        angka(2, 2, -std::numeric_limits<double>::max()) + teks(3, 0, "KAS03") + teks(3, 1, "Bank") + angka(3, 2, 750);
    ASSERT_TRUE(tulisXls(path, streamBuku("Data", sel, 4, 3)));

    buatLayar<AaAkunKasImport>();
    klikCariFile(path);
    pilihSheetDenganPanah("Data");
    ASSERT_EQ(lv1()->rowCount(), 3);
    klikProses("NORMAL");

    const QString angka60 = QStringLiteral("17976931348623157") + QString(43, QLatin1Char('0')) + "...";
    ASSERT_EQ(MessageScript::shown().size(), 2);
    const QString pesan = MessageScript::shown()[1].text;
    EXPECT_TRUE(pesan.startsWith(Selesai +
                                 "\n\nDisimpan: 1 baris (1 baru, 0 diubah)\nTidak disimpan: 2 baris\n"
                                 "- baris 2: Saldo \"" +
                                 angka60 + "\" "))
        << pesan.toStdString();
    EXPECT_TRUE(pesan.contains("- baris 3: Saldo \"-" + angka60.chopped(4) + "...\" ")) << pesan.toStdString();
    EXPECT_FALSE(pesan.contains("inf")) << pesan.toStdString();
    EXPECT_EQ(isi("AkunKas", {"Kode", "Nama", "Saldo"}), QVector<QStringList>({{"KAS03", "Bank", "750"}}));
}

// The 500 accounts with the length of a row record made longer (a byte of
// the file changed): the reader would go on from the middle of the next
// record and take two bytes there for the sheet's end. The sheet is
// refused as damaged, nothing stored; no part of it is imported without a
// word.
TEST_F(ImportSelXlsTest, ASheetReadOutOfStepEndsInTheDamagedMessageAndStoresNothing)
{
    QByteArray bytes = bacaFixture("accounts-500.xls");
    const StreamXls stream(bytes);
    ASSERT_GT(stream.ukuran, 40000u);
    const auto le16 = [&](quint32 k) {
        return quint16(uchar(bytes[stream.tempat(k)]) | uchar(bytes[stream.tempat(k + 1)]) << 8);
    };
    // The sheet's first row record, four bytes longer: read from there on,
    // the records after it lose their step and the sheet seemed to end
    // four rows early.
    quint32 at = 0;
    while (at + 4 <= stream.ukuran && le16(at) != 0x0208)
        at += 4 + le16(at + 2);
    ASSERT_LT(at + 4, stream.ukuran);
    ASSERT_EQ(le16(at + 2), 16);
    bytes[stream.tempat(at + 2)] = char(16 + 4);
    const QString path = folder.filePath("tak-selangkah.xls");
    ASSERT_NO_FATAL_FAILURE(harapSheetRusak(bytes, path));
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM AkunKas").toInt(), 0);
}

// The 500 accounts with the file's tail zeroed from its directory on (a
// copy broken off): the file is told damaged when it is chosen, not a file
// that is no workbook.
TEST_F(ImportSelXlsTest, AFileWhoseTailIsZeroedIsToldDamaged)
{
    QByteArray bytes = bacaFixture("accounts-500.xls");
    const auto u32 = [&](qsizetype at) {
        return quint32(uchar(bytes[at])) | quint32(uchar(bytes[at + 1])) << 8 | quint32(uchar(bytes[at + 2])) << 16 |
               quint32(uchar(bytes[at + 3])) << 24;
    };
    const qsizetype direktori = (qsizetype(u32(0x30)) + 1) * 512;
    ASSERT_LT(direktori, bytes.size());
    bytes.replace(direktori, bytes.size() - direktori, QByteArray(bytes.size() - direktori, '\0'));
    const QString path = folder.filePath("ekor-nol.xls");
    QFile rusak(path);
    ASSERT_TRUE(rusak.open(QIODevice::WriteOnly));
    ASSERT_EQ(rusak.write(bytes), bytes.size());
    rusak.close();

    buatLayar<AaAkunKasImport>();
    klikCariFile(path);
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::shown()[0].title, "GAGAL");
    EXPECT_EQ(MessageScript::shown()[0].text,
              QStringLiteral("File \"%1\" rusak dan tidak dapat dibaca sebagai workbook Excel.").arg(path));
    EXPECT_EQ(sheets()->count(), 0);
    EXPECT_EQ(lv1()->rowCount(), 0);
}

}  // namespace
