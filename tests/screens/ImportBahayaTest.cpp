// Workbooks made to hurt the import, each a few kilobytes to a few
// megabytes, taken through the import screen as a person takes a file: each
// ends in the screen's message or in its rows refused and named, within
// seconds and a bounded memory, and nothing of it reaches the book but the
// rows it may store.
#include "core/Global.h"
#include "screens/ImportData.h"
#include "masterdata/AaAkunKasImport.h"
#include "platform/Db.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Workbook.h"
#include "platform/ui/ListRows.h"
#include "platform/ui/StripedList.h"
#include "screens/ImportUji.h"
#include "support/BerkasBahaya.h"
#include "support/WaktuUji.h"
#include "support/ProgramTest.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

#include <malloc.h>

namespace {

using platform::MessageScript;
using platform::MsgAnswer;

const QString Selesai = QStringLiteral("Import sudah dilakukan    \n\n");

QString takTerbaca(const char* kolom)
{
    return QStringLiteral("sel %1 berisi rumus tanpa hasil tersimpan, nilai galat atau nilai lain yang tidak dapat "
                          "dibaca: buka dan simpan ulang file di program spreadsheet, lalu import lagi")
        .arg(QLatin1String(kolom));
}

QString terlaluPanjang(const char* kolom)
{
    return QStringLiteral("sel %1 berisi lebih dari 4000 karakter: terlalu panjang untuk disimpan")
        .arg(QLatin1String(kolom));
}

const QByteArray Judul = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c>"
                         "<c r=\"B1\" t=\"inlineStr\"><is><t>Nama</t></is></c>"
                         "<c r=\"C1\" t=\"inlineStr\"><is><t>Saldo</t></is></c></row>";

// Row `n` with an inline Kode "K<n>" and the cells given after it.
QByteArray baris(int n, const QByteArray& sel)
{
    const QByteArray r = QByteArray::number(n);
    return "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"inlineStr\"><is><t>K" + r + "</t></is></c>" + sel + "</row>";
}

class ImportBahayaTest : public ImportUji {
protected:
    static QVector<QStringList> akunKas() { return isi("AkunKas", {"Kode", "Nama", "Saldo", "length(Nama)"}); }

    QString tulisBuku(const QString& nama, const QByteArray& sharedStrings, const QByteArray& sel)
    {
        BukuXlsx buku;
        buku.sharedStrings = sharedStrings;
        buku.sheet = {{"Sheet1", Judul + sel}};
        const QString path = folder.filePath(nama);
        EXPECT_TRUE(tulisXlsx(path, buku));
        return path;
    }

    // A fixture with some of its bytes changed: those of the first record
    // of this type and size, from `dari` bytes into it.
    QString ubahRekaman(const QString& nama, const QString& fixtureName, quint16 jenis, quint16 ukuran, int dari,
                        const QByteArray& bytes)
    {
        QFile in(fixture(fixtureName));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray data = in.readAll();
        const char kepala[4] = {char(jenis), char(jenis >> 8), char(ukuran), char(ukuran >> 8)};
        const qsizetype at = data.indexOf(QByteArrayView(kepala, 4));
        EXPECT_GT(at, 0);
        data.replace(at + 4 + dari, bytes.size(), bytes);
        const QString path = folder.filePath(nama);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
        return path;
    }
};

TEST_F(ImportBahayaTest, AHostileFileEndsInTheScreensMessageInSecondsAndBoundedMemory)
{
    // The files are made before anything is measured.
    const QByteArray panjang(33550336, 'A');
    QByteArray selPanjang;
    for (int r = 2; r <= 9; ++r)
        selPanjang += baris(r, "<c r=\"B" + QByteArray::number(r) + "\" t=\"s\"><v>1</v></c>");
    // A balance of 3,000 characters: short enough to be checked, long
    // enough that quoting it whole would fill the message.
    selPanjang += baris(10, "<c r=\"C10\" t=\"inlineStr\"><is><t>" + QByteArray("1x").repeated(1500) + "</t></is></c>");
    const QString teksPanjang =
        tulisBuku("panjang.xlsx", "<si><t>Kode</t></si><si><t>" + panjang + "</t></si>", selPanjang);

    QByteArray selBanyak;
    for (int r = 2; r <= 131; ++r)
        selBanyak += baris(r, "<c r=\"B" + QByteArray::number(r) + "\" t=\"s\"><v>0</v></c>");
    selBanyak += baris(132, "<c r=\"B132\" t=\"inlineStr\"><is><t>Kas Toko</t></is></c><c r=\"C132\"><v>75</v></c>");
    const QString banyak = tulisBuku("banyak.xlsx", "<si><t>" + QByteArray(16 << 20, 'A') + "</t></si>", selBanyak);

    QString bohong;
    {
        const QString baik = tulisBuku("baik.xlsx", {}, baris(2, "<c r=\"C2\"><v>5</v></c>"));
        quint32 crc = 0;
        quint64 ukuran = 0;
        const QByteArray awal = "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/"
                                "spreadsheetml/2006/main\"><sheetData>" + Judul;
        const QByteArray mentah =
            deflateUlang(awal, "<row/>", 43 * quint64(6232558) + 1, "</sheetData></worksheet>", &crc, &ukuran);
        bohong = folder.filePath("bohong.xlsx");
        ASSERT_TRUE(tulisZipBohong(bohong, isiXlsx(baik, 1), QStringLiteral("xl/worksheets/sheet1.xml"), mentah, crc,
                                   ukuran, 16u << 20, 40000));
    }

    const QString xlsBaris = ubahRekaman("baris.xls", "cells.xls", 0x0200, 14, 4, QByteArray(4, char(0xFF)));
    QByteArray takHingga(8, '\0');
    const double inf = std::numeric_limits<double>::infinity();
    std::memcpy(takHingga.data(), &inf, 8);
    // The balance of row 7, 12.345.
    const QString xlsInf = ubahRekaman("inf.xls", "cells.xls", 0x0203, 14, 6, takHingga);
    const QString xlsxInf = tulisBuku("inf.xlsx", {}, baris(2, "<c r=\"C2\"><v>inf</v></c>"));
    const QString duaNilai = tulisBuku("dua.xlsx", {}, baris(2, "<c r=\"C2\"><is><t>12</t></is><v>99</v></c>"));

    const QString rusak = "\" rusak dan tidak dapat dibaca sebagai workbook Excel.";
    const QString kosong = Selesai + "Tidak ada baris untuk diimport: tidak ada data yang disimpan.";
    QString penutupPanjang = Selesai + "Disimpan: 0 baris\nTidak disimpan: 9 baris";
    for (int r = 2; r <= 9; ++r)
        penutupPanjang += QStringLiteral("\n- baris %1: ").arg(r) + terlaluPanjang("Nama");
    penutupPanjang += "\n- baris 10: Saldo \"" + QByteArray("1x").repeated(30) +
                      "...\" harus berupa angka, tanpa titik atau koma pemisah ribuan.";
    QString penutupBanyak = Selesai + "Disimpan: 1 baris (1 baru, 0 diubah)\nTidak disimpan: 130 baris";
    for (int r = 2; r <= 21; ++r)
        penutupBanyak += QStringLiteral("\n- baris %1: ").arg(r) + terlaluPanjang("Nama");
    penutupBanyak += "\n- dan 110 baris lainnya";

    const QStringList kas{"KAS0001", "Kas Besar", "100", "9"};
    const struct {
        const char* nama;
        QString path;
        QString sheet;
        QString pesan;      // the message picking the file or the sheet shows; none when empty
        int barisPreview;
        QString penutup;    // the closing message, whole; or when it starts with "- ", a line of it
        QVector<QStringList> harap;
    } kasus[] = {
        {"a 32 MB shared string in eight rows", teksPanjang, "Sheet1", {}, 9, penutupPanjang, {kas}},
        {"a 16 MB shared string named by 130 cells", banyak, "Sheet1", {}, 131, penutupBanyak,
         {{"K132", "Kas Toko", "75", "8"}, kas}},
        {"a sheet lying about its packed size", bohong, "Sheet1",
         "Sheet \"Sheet1\" tidak dapat dibaca.\nFile \"" + bohong +
             "\" tidak dapat dibaca: bagian workbook \"xl/worksheets/sheet1.xml\" terlalu besar untuk diimport: bagi "
             "datanya ke beberapa file yang lebih kecil, lalu import lagi",
         0, kosong, {kas}},
        {"an .xls sheet claiming 4 billion rows", xlsBaris, {}, "File \"" + xlsBaris + rusak, 0, kosong, {kas}},
        {"an .xls balance of +inf", xlsInf, "Akun", {}, 10, "- baris 7: " + takTerbaca("Saldo"),
         {kas, {"KAS01", "Kas Rumus", "3000", "9"}, {"KAS02", "Kas Benar", "1", "9"},
          {"KAS07", "Kas Empat", "12.3456", "9"}, {"KAS09", "0", "7", "1"}}},
        {"an .xlsx balance of inf", xlsxInf, "Sheet1", {}, 1,
         Selesai + "Disimpan: 0 baris\nTidak disimpan: 1 baris\n- baris 2: " + takTerbaca("Saldo"), {kas}},
        {"an .xlsx balance holding two values", duaNilai, "Sheet1", {}, 1,
         Selesai + "Disimpan: 0 baris\nTidak disimpan: 1 baris\n- baris 2: " + takTerbaca("Saldo"), {kas}},
    };

    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        KoneksiDB.exec("DELETE FROM AkunKas");
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('KAS0001', 'Kas Besar', 100)");
        MessageScript::clear();
        // What the case before held (its workbook and preview, with its
        // screen) is let go, so this one's peak is its own.
        layar.reset();
        buatLayar<AaAkunKasImport>();
        platform::BufferMemory::releaseKept();
        malloc_trim(0);
        const JamCpu waktu;
        std::optional<PuncakMemori> memori;
        memori.emplace();
        pilihFile(k.path);
        if (!k.sheet.isEmpty())
            pilihSheet(k.sheet);
        // Painted as a person sees it.
        lv1()->viewport()->grab();
        const QVector<platform::ShownMessage> dibuka = MessageScript::shown();
        const int barisPreview = lv1()->rowCount();
        qsizetype terpanjang = 0;
        for (int r = 0; r < barisPreview; ++r) {
            for (int c = 1; c < lv1()->columnCount(); ++c)
                terpanjang = std::max(terpanjang, lv1()->text(r, c).size());
        }
        EXPECT_LE(terpanjang, 4002) << "the preview holds a long cell cut";
        proses("NORMAL");
        const qint64 ms = waktu.ms();
        const qint64 mb = memori->naikMB();
        EXPECT_LT(ms, 10000);
        EXPECT_LT(mb, 256);
        std::printf("      %s: %lld ms, %lld MB\n", k.nama, static_cast<long long>(ms), static_cast<long long>(mb));

        if (k.pesan.isEmpty()) {
            EXPECT_TRUE(dibuka.isEmpty()) << dibuka.value(0).text.left(300).toStdString();
        } else {
            ASSERT_EQ(dibuka.size(), 1);
            EXPECT_EQ(dibuka[0].text, k.pesan);
            EXPECT_EQ(dibuka[0].title, "GAGAL");
        }
        EXPECT_EQ(barisPreview, k.barisPreview);
        const QString penutup = MessageScript::shown().value(1).text;
        EXPECT_LT(penutup.size(), 10000);
        if (k.penutup.startsWith("- "))
            EXPECT_TRUE(penutup.split('\n').contains(k.penutup)) << penutup.left(3000).toStdString();
        else
            EXPECT_EQ(penutup, k.penutup);
        EXPECT_EQ(akunKas(), k.harap);
    }
}

// The length rule at its edge, whatever calls the import: more than 4,000
// characters refuses the row, named; up to 4,000 the cell is checked as any
// other, and a message quotes only the start of it.
TEST_F(ImportBahayaTest, ACellOfMoreThan4000CharactersRefusesItsRowAndMessagesQuoteItsStart)
{
    const QString empat(4000, QLatin1Char('N'));
    const QString saldo = QStringLiteral("1x").repeated(2000);
    const struct {
        const char* nama;
        QStringList sel;  // Kode, Nama, Saldo
        QString alasan;   // empty: stored
    } kasus[] = {
        {"Nama of 4,001", {"K1", empat + "N", ""}, terlaluPanjang("Nama")},
        {"Kode of 4,001", {"K" + empat, "Kas", ""}, terlaluPanjang("Kode")},
        {"blanks count too", {"K3", "Kas" + QString(3998, QLatin1Char(' ')), ""}, terlaluPanjang("Nama")},
        {"Saldo of 4,000 that is no number", {"K4", "Kas", saldo},
         "Saldo \"" + saldo.left(60) + "...\" harus berupa angka, tanpa titik atau koma pemisah ribuan."},
        {"Saldo of 4,001", {"K5", "Kas", saldo + "1"}, terlaluPanjang("Saldo")},
        {"Nama of 200", {"K6", QString(200, QLatin1Char('N')), "5"}, {}},
    };
    QVector<QStringList> baris;
    for (int i = 0; i < int(std::size(kasus)); ++i)
        baris << (QStringList{QString::number(i + 2)} + kasus[i].sel);
    const HasilImport h = SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, "NORMAL", baris);
    ASSERT_TRUE(h.galat.isEmpty()) << h.galat.toStdString();
    QStringList harapDitolak, ditolak;
    for (int i = 0; i < int(std::size(kasus)); ++i) {
        if (!kasus[i].alasan.isEmpty())
            harapDitolak << QString::number(i + 2) + ": " + kasus[i].alasan;
    }
    for (const BarisTidakDisimpan& b : h.ditolak)
        ditolak << b.nomor + ": " + b.alasan;
    EXPECT_EQ(ditolak, harapDitolak);
    EXPECT_EQ(akunKas(), QVector<QStringList>({{"K6", QString(200, QLatin1Char('N')), "5", "200"}}));
}

// The preview keeps a long cell cut between characters, one character more
// than an import takes, so the row is still refused; a cell of at most that
// is kept whole.
TEST(ImportPotongSel, ALongCellIsCutBetweenCharactersJustPastTheLimit)
{
    const struct {
        const char* nama;
        QByteArray utf8;
        qsizetype satuan;  // UTF-16 units kept
    } kasus[] = {
        {"empty", "", 0},
        {"4,000 letters", QByteArray(4000, 'a'), 4000},
        {"4,001 letters", QByteArray(4001, 'a'), 4001},
        {"33 million letters", QByteArray(33550336, 'a'), 4001},
        {"two-byte letters", QByteArray("\xC3\xA9").repeated(5000), 4001},
        {"three-byte letters", QByteArray("\xE2\x82\xAC").repeated(5000), 4001},
        {"letters beyond the BMP", QByteArray("\xF0\x9D\x90\x80").repeated(3000), 4002},
        {"mixed", "a" + QByteArray("\xF0\x9D\x90\x80").repeated(3000), 4001},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        const QByteArrayView potong = PotongSelImport(k.utf8);
        EXPECT_EQ(potong.data(), k.utf8.constData()) << "the start of the cell";
        const QString teks = QString::fromUtf8(potong);
        EXPECT_EQ(teks.size(), k.satuan);
        EXPECT_FALSE(teks.contains(QChar::ReplacementCharacter)) << "cut inside a character";
        EXPECT_EQ(teks, QString::fromUtf8(k.utf8).left(k.satuan));
    }
}

// Whatever a refused row's reason quotes, the closing message lists it as a
// line a person reads, not a text of millions of characters.
TEST(ImportPesanPenutup, AReasonQuotingAHugeTextIsCutToALine)
{
    HasilImport h;
    h.mode = ModeImport::Normal;
    h.jumlahBaris = 3;
    h.ditambah = 1;
    const QString besar = "Kode \"" + QString(5000000, QLatin1Char('K')) + "\" sudah dipakai data lain";
    h.ditolak.push_back({QStringLiteral("2"), besar});
    h.ditolak.push_back({QStringLiteral("3"), QStringLiteral("baris kosong")});
    const QStringList baris = PesanPenutupImport(h).split('\n');
    ASSERT_EQ(baris.size(), 6);
    EXPECT_EQ(baris[4], "- baris 2: " + besar.left(400) + "...");
    EXPECT_EQ(baris[5], "- baris 3: baris kosong");
}

// The rows that repeat a key are listed as the refused ones are: at most
// the limit named, the rest counted, a long key quoted by its start.
TEST(ImportPesanPenutup, RepeatedKeysAreNamedUpToTheLimitAndTheirKeysQuotedByTheirStart)
{
    HasilImport h;
    h.mode = ModeImport::Normal;
    h.jumlahBaris = 6;
    h.ditambah = 1;
    const QString panjang = QString(300, QLatin1Char('K'));
    for (int r = 3; r <= 7; ++r)
        h.berulang.push_back({QString::number(r), QString::number(r - 1), "Kode", r == 3 ? panjang : "K1"});
    EXPECT_EQ(PesanPenutupImport(h, 2),
              "Import sudah dilakukan    \n\n"
              "Disimpan: 6 baris (1 baru, 0 diubah, 5 mengganti baris sebelumnya)\n"
              "Tidak disimpan: 0 baris\n"
              "Berulang di sheet ini: 5 baris\n"
              "- baris 3: Kode \"" +
                  panjang.left(60) +
                  "...\" sama dengan baris 2; baris 2 diganti\n"
                  "- baris 4: Kode \"K1\" sama dengan baris 3; baris 3 diganti\n"
                  "- dan 3 baris lainnya");
}

}  // namespace
