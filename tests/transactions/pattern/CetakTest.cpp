/*
 * Tests how a transaction becomes printed lines, and how amounts and dates are written on them. A
 * Kuitansi is turned by DataKuitansi into a DataCetak, Cetak picks the layout from the text of the
 * layout box and prints, and a recording printer keeps each text with its line, column and font.
 * The fixture fixes heading, user and clock, so whole documents can be compared line by line. The
 * recorder keeps its documents until cleared, so it is emptied before a print that is to be
 * counted.
 */
#include "support/ProgramTest.h"

#include "core/Global.h"
#include "core/Tanggal.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "transactions/pattern/Cetak.h"
#include "transactions/pattern/Uang.h"

using platform::PrintedDocument;
using platform::PrintedText;
using platform::PrinterRecorder;

namespace {

// The rule is 100 dashes in the full layout and 15 in the narrow one, which also lets a test find
// the place of the rule.
const QString kGaris100(100, QLatin1Char('-'));
const QString kGaris15(15, QLatin1Char('-'));

// Lines as one readable text for the failure messages.
std::string teks(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

class CetakTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        PrinterRecorder::enable();
        // Three heading lines, then the closing lines. The fifth value is empty and must leave no
        // gap between the two closing lines around it.
        aturHeaderNilai(QStringLiteral("KOPERASI MAJU"), QStringLiteral("Jl. Merdeka 1"), QStringLiteral("Telp 021-555"),
                        QStringLiteral("Terima kasih"), QString(), QStringLiteral("Simpan bukti ini"));
        // Differs from the receipt's operatorBox on purpose: the full layout prints this user, the
        // narrow one prints "kasir1" from the box.
        NamaUser = QStringLiteral("admin");
        // Tuesday 23 February 2021, 10:36.
        platform::setNowForTesting(QDateTime(QDate(2021, 2, 23), QTime(10, 36, 12)));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, the recorder before the base.
        PrinterRecorder::disable();
        ProgramTest::TearDown();
    }

    // The basic receipt that the tests vary. Its date is at midnight, which the narrow layout
    // takes as a date without a time.
    static Kuitansi penerimaan(const QString& jumlah = QStringLiteral("1250000"))
    {
        Kuitansi k;
        k.judul = QStringLiteral("KUITANSI PENERIMAAN KAS");
        k.kata = QStringLiteral("PenerimaanKas");
        k.faktur = QStringLiteral("PEN-202103051000-0007");
        k.tanggal = QDateTime(QDate(2021, 3, 5), QTime(0, 0));  // a Friday
        k.keterangan = QStringLiteral("Iuran bulan Maret");
        k.jumlah = jumlah;
        k.operatorBox = QStringLiteral("kasir1");
        k.kontakKode = QStringLiteral("KON0001");
        k.kontakNama = QStringLiteral("Budi Santoso");
        k.kasKode = QStringLiteral("KAS0001");
        k.kasNama = QStringLiteral("Kas Besar");
        return k;
    }

    // Prints and answers the one document printed.
    static PrintedDocument cetak(const DataCetak& data)
    {
        // Drops earlier documents, so a test may print several times and still find exactly one
        // each time.
        PrinterRecorder::clear();
        Cetak(data);
        EXPECT_EQ(PrinterRecorder::documents().size(), 1);
        // The check above does not stop on failure; value(0) then yields an empty document, where
        // an index would run past the end.
        return PrinterRecorder::documents().value(0);
    }
};

TEST_F(CetakTest, FullReceiptLineByLine)
{
    const PrintedDocument doc = cetak(DataKuitansi(penerimaan(), QStringLiteral("KECIL"), QStringLiteral("7")));
    const QStringList expected{
        QStringLiteral("KOPERASI MAJU"),
        QStringLiteral("Jl. Merdeka 1"),
        QStringLiteral("Telp 021-555"),
        kGaris100,
        QStringLiteral("KUITANSI PENERIMAAN KAS"),
        QStringLiteral("Faktur = PEN-202103051000-0007"),
        QStringLiteral("Terima dari: KON0001  Budi Santoso"),
        QStringLiteral("Uang sejumlah: Rp. 1,250,000"),
        QStringLiteral("Terbilang: Satu Juta Dua Ratus Lima Puluh Ribu Rupiah"),
        QStringLiteral("Untuk: Iuran bulan Maret"),
        kGaris100,
        QStringLiteral("Dibayar ke: KAS0001 Kas Besar"),
        QStringLiteral("Jumat,  05-03-2021"),
        QStringLiteral("Operator: admin"),
        kGaris100,
        QStringLiteral("Cetak: Selasa, 23-02-2021 10:36"),
        QStringLiteral("Terima kasih"),
        QStringLiteral("Simpan bukti ini"),
    };
    // Compared as joined text, so a failure shows both receipts in full and not just that two
    // lists differ.
    EXPECT_EQ(teks(doc.lines()), teks(expected));

    // Arial at the box's size, only the first heading line bold, every text at column 1.
    for (const PrintedText& t : doc.texts) {
        EXPECT_EQ(t.fontName, QStringLiteral("Arial"));
        EXPECT_DOUBLE_EQ(t.fontSize, 7);
        // Holds in both directions: the first heading line must be bold and no other text may be.
        EXPECT_EQ(t.bold, t.text == HeaderNilai01) << t.text.toStdString();
        EXPECT_FALSE(t.underline);
        EXPECT_EQ(t.column, 1);
    }
}

// Title and the two labels are data of the Kuitansi, so the disbursement needs no layout of its
// own. The indexes follow from the full receipt: title 4, contact 6, cash account 11.
TEST_F(CetakTest, DisbursementVoucherUsesItsOwnWords)
{
    Kuitansi k = penerimaan();
    k.judul = QStringLiteral("TANDA BAYAR");
    k.labelKontak = QStringLiteral("Dibayarkan kepada: ");
    k.labelKas = QStringLiteral("Dibayar dari: ");
    const QStringList lines = cetak(DataKuitansi(k, QString(), QStringLiteral("7"))).lines();
    ASSERT_GE(lines.size(), 12);
    EXPECT_EQ(lines[4], QStringLiteral("TANDA BAYAR"));
    EXPECT_EQ(lines[6], QStringLiteral("Dibayarkan kepada: KON0001  Budi Santoso"));
    EXPECT_EQ(lines[11], QStringLiteral("Dibayar dari: KAS0001 Kas Besar"));
}

// Figures and words read the typed amount by different rules, so one can succeed where the other
// gives up.
TEST_F(CetakTest, AmountLinesOfTheFullReceipt)
{
    struct Kasus {
        const char* jumlah;
        const char* uang;
        // Without words the line is left out altogether, and the description moves up from index 9
        // to index 8.
        const char* terbilang;  // nullptr: no words line
    };
    // The figures stop at the first character that no longer fits a number: "1.500.000" is read as
    // 1.500 and rounds to 2, and "12abc" gives 12. For the words the whole text has to be an
    // amount, so both of these print none.
    const Kasus kasus[] = {
        {"1250000", "1,250,000", "Satu Juta Dua Ratus Lima Puluh Ribu"},
        // The figures read the leading number, the words the grouped amount.
        {"1,250,000", "1", "Satu Juta Dua Ratus Lima Puluh Ribu"},
        {"  750000 ", "750,000", "Tujuh Ratus Lima Puluh Ribu"},
        {"abc", "0", nullptr},
        {"", "0", nullptr},
        {"12abc", "12", nullptr},
        {"1.500.000", "2", nullptr},
        {"1.5.0", "2", nullptr},
    };
    for (const Kasus& c : kasus) {
        const QStringList lines = cetak(DataKuitansi(penerimaan(QString::fromUtf8(c.jumlah)), {}, {})).lines();
        SCOPED_TRACE(c.jumlah);
        ASSERT_GE(lines.size(), 9);
        EXPECT_EQ(lines[7], QStringLiteral("Uang sejumlah: Rp. ") + QString::fromUtf8(c.uang));
        if (c.terbilang) {
            EXPECT_EQ(lines[8], QStringLiteral("Terbilang: %1 Rupiah").arg(QString::fromUtf8(c.terbilang)));
        } else {
            EXPECT_EQ(lines[8], QStringLiteral("Untuk: Iuran bulan Maret"));
            EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Terbilang")));
        }
    }
}

// Tries long amounts in both layouts, at two sizes and on both outputs, 16 prints in all, and
// checks that no text passes the right edge and that no word is lost by wrapping.
TEST_F(CetakTest, TheLongestAmountInWordsStaysOnThePaper)
{
    // Each group of 999 takes five words; five groups and the four scale words between them make
    // 29 words.
    const QString sembilanRatus = QStringLiteral("Sembilan Ratus Sembilan Puluh Sembilan");
    const struct {
        const char* jumlah;
        QString kata;
    } jumlah[] = {
        {"999999999999999", QStringList{sembilanRatus, "Triliun", sembilanRatus, "Milyar", sembilanRatus, "Juta",
                                        sembilanRatus, "Ribu", sembilanRatus}
                                .join(' ')},
        {"987654321", "Sembilan Ratus Delapan Puluh Tujuh Juta Enam Ratus Lima Puluh Empat Ribu Tiga Ratus Dua "
                      "Puluh Satu"},
    };
    const QString pdf = path(QStringLiteral("kuitansi.pdf"));
    for (const auto& j : jumlah) {
        for (const char* layout : {"kecil", "kecil58"}) {
            for (const char* ukuran : {"10", "14"}) {
                for (const bool keKertas : {false, true}) {
                    SCOPED_TRACE(std::string(j.jumlah) + " " + layout + " " + ukuran + (keKertas ? " pdf" : ""));
                    // On the recording printer, or into a PDF as on paper.
                    if (keKertas) {
                        // The recorder has to be off for the PDF output to be used, and the other
                        // branch undoes both settings for the recording run.
                        PrinterRecorder::disable();
                        platform::setPdfOutputForTesting(pdf);
                    } else {
                        PrinterRecorder::enable();
                        platform::setPdfOutputForTesting(QString());
                    }
                    Cetak(DataKuitansi(penerimaan(QString::fromLatin1(j.jumlah)), QString::fromLatin1(layout),
                                       QString::fromLatin1(ukuran)));
                    // Read from here and not from the recorder, which is disabled in the PDF runs.
                    const PrintedDocument& doc = platform::lastPrintedDocument();
                    ASSERT_GT(doc.pageWidth, 0);
                    // The small allowance absorbs rounding in the measured widths.
                    for (const PrintedText& t : doc.texts)
                        EXPECT_LE(t.right, doc.pageWidth + 0.01) << t.text.toStdString();
                    // The narrow receipt has no words line, so the edge check above is all that
                    // applies to it.
                    if (QLatin1String(layout) != QLatin1String("kecil"))
                        continue;
                    // The words line, however many lines it takes, holds every word.
                    qsizetype i = 0;
                    // Stops at the end of the list too, so a missing words line fails the check
                    // below and is not read past the end.
                    while (i < doc.texts.size() && !doc.texts[i].text.startsWith(QStringLiteral("Terbilang: ")))
                        ++i;
                    ASSERT_LT(i, doc.texts.size());
                    QStringList baris;
                    for (; !doc.texts[i].text.startsWith(QStringLiteral("Untuk: ")); ++i) {
                        EXPECT_EQ(doc.texts[i].column, 1);
                        baris << doc.texts[i].text;
                    }
                    // Lines break between words, so joining them with one blank must give back the
                    // full sentence.
                    EXPECT_EQ(baris.join(' '), "Terbilang: " + j.kata + " Rupiah");
                    if (QLatin1String(j.jumlah) == QLatin1String("999999999999999")) {
                        // Expected of the longest amount only; whether the shorter one wraps is
                        // left open.
                        EXPECT_GT(baris.size(), 1) << "so long a line reaches the margin";
                    }
                }
            }
        }
    }
    // The last run leaves the recorder off and the PDF path set, so both are put back for what
    // follows.
    PrinterRecorder::enable();
    platform::setPdfOutputForTesting(QString());
}

// An empty heading line is skipped and the rest moves up: without the second line the phone number
// stands at index 1 and the rule at index 2.
TEST_F(CetakTest, EmptyHeadingLinesTakeNoLine)
{
    HeaderNilai02.clear();
    QStringList lines = cetak(DataKuitansi(penerimaan(), {}, {})).lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("KOPERASI MAJU"));
    EXPECT_EQ(lines[1], QStringLiteral("Telp 021-555"));
    EXPECT_EQ(lines[2], kGaris100);

    HeaderNilai01.clear();
    HeaderNilai03.clear();
    const PrintedDocument doc = cetak(DataKuitansi(penerimaan(), {}, {}));
    lines = doc.lines();
    // With all three heading lines empty the rule comes first, with no blank line before it.
    EXPECT_EQ(lines.value(0), kGaris100);
    EXPECT_EQ(lines.value(1), QStringLiteral("KUITANSI PENERIMAAN KAS"));
    // Bold ends after the first (empty) heading line: nothing prints bold.
    for (const PrintedText& t : doc.texts)
        EXPECT_FALSE(t.bold && !t.text.isEmpty()) << t.text.toStdString();
}

// The amount shows up twice, in two forms: as typed in the "Jumlah" line and grouped with dots in
// the total. The full layout groups with commas instead.
TEST_F(CetakTest, NarrowReceiptLineByLine)
{
    const PrintedDocument doc = cetak(DataKuitansi(penerimaan(), QStringLiteral("kecil58"), QStringLiteral("8")));
    const QStringList expected{
        QStringLiteral("KOPERASI MAJU"),
        QStringLiteral("Jl. Merdeka 1"),
        QStringLiteral("Telp 021-555"),
        QStringLiteral("     "),
        QStringLiteral("PenerimaanKas"),
        QStringLiteral("Faktur = PEN-202103051000-0007"),
        QStringLiteral("Tanggal = 3/5/2021"),
        QStringLiteral("Keterangan = Iuran bulan Maret"),
        QStringLiteral("Jumlah = 1250000"),
        QStringLiteral("Operator = kasir1"),
        kGaris15,
        QStringLiteral("AkunKontak:"),
        QStringLiteral("KON0001 - Budi Santoso"),
        QStringLiteral("AkunKas:"),
        QStringLiteral("KAS0001 - Kas Besar"),
        QStringLiteral("TotalJumlah        :     1.250.000"),
        QStringLiteral("Terima kasih"),
        QStringLiteral("Simpan bukti ini"),
    };
    EXPECT_EQ(teks(doc.lines()), teks(expected));

    // The total line: three texts on one line at columns 1, 20 and 25, the
    // transaction's amount (not 0) right-aligned in ten characters.
    const QVector<PrintedText> total = doc.textsOnLine(16);
    ASSERT_EQ(total.size(), 3);
    EXPECT_EQ(total[0].text, QStringLiteral("TotalJumlah"));
    EXPECT_EQ(total[0].column, 1);
    EXPECT_EQ(total[1].text, QStringLiteral(":"));
    EXPECT_EQ(total[1].column, 20);
    // "1.250.000" has nine characters, so one blank in front fills the ten. The text still starts
    // at column 25.
    EXPECT_EQ(total[2].text, QStringLiteral(" 1.250.000"));
    EXPECT_EQ(total[2].column, 25);
    for (const PrintedText& t : doc.texts) {
        EXPECT_EQ(t.fontName, QStringLiteral("Arial"));
        EXPECT_DOUBLE_EQ(t.fontSize, 8);
    }
}

// The name decides, not the code: the codes are set in every case, yet a name that is empty or
// just blanks drops the caption and the code line together.
TEST_F(CetakTest, NarrowReceiptShowsABlockOnlyWhenItsNameIsNotBlank)
{
    struct Kasus {
        const char* kontak;
        const char* kas;
        QStringList afterSeparator;  // up to the total line
    };
    const Kasus kasus[] = {
        {"", "Kas Besar", {"AkunKas:", "KAS0001 - Kas Besar"}},
        {"   ", "Kas Besar", {"AkunKas:", "KAS0001 - Kas Besar"}},
        {"Budi", " ", {"AkunKontak:", "KON0001 - Budi"}},
        {"", "", {}},
    };
    for (const Kasus& c : kasus) {
        Kuitansi k = penerimaan();
        k.kontakNama = QString::fromUtf8(c.kontak);
        k.kasNama = QString::fromUtf8(c.kas);
        const QStringList lines = cetak(DataKuitansi(k, QStringLiteral("Kecil58"), {})).lines();
        // indexOf gives -1 when nothing is found, so the two checks below also make sure that both
        // lines exist and stand in this order.
        const qsizetype garis = lines.indexOf(kGaris15);
        const qsizetype total = lines.indexOf(QStringLiteral("TotalJumlah        :     1.250.000"));
        ASSERT_GT(garis, 0);
        ASSERT_GT(total, garis);
        // Takes only what lies between rule and total. With the contact block alone the rule is at
        // 10 and the total at 13, so two lines from 11 on; with no block the count is 0.
        EXPECT_EQ(teks(lines.mid(garis + 1, total - garis - 1)), teks(c.afterSeparator)) << c.kontak << "|" << c.kas;
    }
}

// The month comes first and hours run to 12 with AM or PM, so 14:05:09 becomes 2:05:09 PM.
// Midnight counts as no time, and 9:30 is still written with its seconds.
TEST_F(CetakTest, NarrowDateShowsATimeOnlyWhenThereIsOne)
{
    EXPECT_EQ(TanggalPendek(QDateTime(QDate(2021, 3, 5), QTime(0, 0))), QStringLiteral("3/5/2021"));
    EXPECT_EQ(TanggalPendek(QDateTime(QDate(2021, 12, 25), QTime(14, 5, 9))), QStringLiteral("12/25/2021 2:05:09 PM"));
    EXPECT_EQ(TanggalPendek(QDateTime(QDate(2021, 1, 2), QTime(9, 30))), QStringLiteral("1/2/2021 9:30:00 AM"));
}

// Upper and lower case do not matter, but blanks do: " kecil58" is not recognised and falls back
// to the full layout, as any unknown name does.
TEST_F(CetakTest, LayoutBoxChoosesTheLayout)
{
    struct Kasus {
        const char* teks;
        LayoutCetak layout;
    };
    const Kasus kasus[] = {
        {"kecil58", LayoutCetak::Kecil58},   {"KECIL58", LayoutCetak::Kecil58},
        {"Kecil58", LayoutCetak::Kecil58},   {" kecil58", LayoutCetak::Kecil},
        {"kecil 58", LayoutCetak::Kecil},    {"kecil58 ", LayoutCetak::Kecil},
        {"KECIL", LayoutCetak::Kecil},       {"", LayoutCetak::Kecil},
        {"lain", LayoutCetak::Kecil},        {"SuratJalan", LayoutCetak::SuratJalan},
        {"suratjalan", LayoutCetak::SuratJalan}, {"FAKTUR", LayoutCetak::Faktur},
        {"faktur", LayoutCetak::Faktur},
    };
    for (const Kasus& c : kasus) {
        const QString nama = QString::fromUtf8(c.teks);
        EXPECT_EQ(PilihLayout(nama), c.layout) << c.teks;

        // And what reaches the printer.
        PrinterRecorder::clear();
        Cetak(DataKuitansi(penerimaan(), nama, QStringLiteral("7")));
        const QVector<PrintedDocument>& docs = PrinterRecorder::documents();
        // This layout is recognised but sends no document, so the case ends before the count of
        // one below.
        if (c.layout == LayoutCetak::Faktur) {
            EXPECT_TRUE(docs.isEmpty()) << c.teks;
            continue;
        }
        ASSERT_EQ(docs.size(), 1) << c.teks;
        const QStringList lines = docs[0].lines();
        // Index 4 tells the two receipts apart: the narrow one prints kata there, the full one
        // judul.
        switch (c.layout) {
        case LayoutCetak::Kecil58:
            EXPECT_EQ(lines.value(4), QStringLiteral("PenerimaanKas")) << c.teks;
            break;
        case LayoutCetak::Kecil:
            EXPECT_EQ(lines.value(4), QStringLiteral("KUITANSI PENERIMAAN KAS")) << c.teks;
            break;
        // The delivery note is a single text at column 30, which reads as 29 blanks before it once
        // the line is put together.
        default:
            EXPECT_EQ(teks(lines), teks({QString(29, QLatin1Char(' ')) + QStringLiteral("SURAT JALAN")})) << c.teks;
        }
    }
}

TEST_F(CetakTest, NoteIsTwoPointsAboveTheBoxSizeInVerdanaBoldUnderlined)
{
    struct Kasus {
        const char* size;
        double printed;
    };
    // An empty or unreadable size prints at 10, the note two points above it.
    const Kasus kasus[] = {{"7", 9}, {"22", 24}, {"10.5", 12.5}, {"", 12}, {"abc", 12}, {"0", 12}};
    for (const Kasus& c : kasus) {
        PrinterRecorder::clear();
        // Called directly with a size, without receipt data, since the note prints only its title.
        CetakSuratJalan(QString::fromUtf8(c.size));
        ASSERT_EQ(PrinterRecorder::documents().size(), 1);
        const PrintedDocument& doc = PrinterRecorder::documents()[0];
        ASSERT_FALSE(doc.texts.isEmpty());
        EXPECT_EQ(doc.texts[0].line, 1);
        // At the large sizes the title reaches the margin and goes on below.
        QStringList kata;
        for (const PrintedText& t : doc.texts) {
            // Gathers the pieces of a wrapped title; joined with a blank they must give the whole
            // title at every size.
            kata << t.text;
            EXPECT_EQ(t.column, 30);
            EXPECT_LE(t.right, doc.pageWidth);
            EXPECT_EQ(t.fontName, QStringLiteral("Verdana"));
            EXPECT_DOUBLE_EQ(t.fontSize, c.printed) << c.size;
            EXPECT_TRUE(t.bold);
            EXPECT_TRUE(t.underline);
        }
        EXPECT_EQ(kata.join(' '), QStringLiteral("SURAT JALAN")) << c.size;
    }
}

// Zero, negative and unreadable sizes all fall back to 10 in both receipt layouts.
TEST_F(CetakTest, ReceiptsWithoutAUsableSizePrintAtTen)
{
    for (const QString& layout : {QStringLiteral("kecil"), QStringLiteral("kecil58")}) {
        for (const QString& size : {QString(), QStringLiteral("0"), QStringLiteral("-3"), QStringLiteral("x")}) {
            const PrintedDocument doc = cetak(DataKuitansi(penerimaan(), layout, size));
            ASSERT_FALSE(doc.texts.isEmpty());
            for (const PrintedText& t : doc.texts)
                EXPECT_DOUBLE_EQ(t.fontSize, 10) << layout.toStdString() << " size '" << size.toStdString() << "'";
        }
    }
    // The leading number is enough: "10.5pt" prints at 10.5 and not at the fallback.
    const PrintedDocument doc = cetak(DataKuitansi(penerimaan(), {}, QStringLiteral("10.5pt")));
    EXPECT_DOUBLE_EQ(doc.texts.value(0).fontSize, 10.5);
}

// A module whose full layout has field lines, several separators and total
// lines, and no print time (the journal entry's).
TEST_F(CetakTest, FullLayoutServesOtherShapes)
{
    DataCetak data;
    data.cetak = QStringLiteral("kecil");
    data.fontSize = QStringLiteral("9");
    // Leaves out the rule between heading and body; in the expected lines the first body line
    // follows the phone number directly.
    data.garisJudul = false;
    // Drops the "Cetak:" line with the time, while the rule before the closing lines stays.
    data.waktuCetak = false;
    // The lines print in the order given, and two rules in a row stay two.
    data.baris = {BarisTeks(QStringLiteral("     ")), BarisTeks(QStringLiteral("CashFlow")),
                  BarisIsian(QStringLiteral("KasMasuk"), QStringLiteral("5000")),
                  BarisGaris(), BarisGaris(),
                  BarisTotal(QStringLiteral("TotalKasMasuk"), QStringLiteral("5000")),
                  BarisTotal(QStringLiteral("TotalKasKeluar"), QStringLiteral("0"))};
    // In a total line the colon is at column 20 and the amount fills ten characters from column
    // 25. "5.000" needs five blanks of padding, with the four before it nine; "0" needs nine, so
    // thirteen.
    const QStringList expected{
        QStringLiteral("KOPERASI MAJU"),
        QStringLiteral("Jl. Merdeka 1"),
        QStringLiteral("Telp 021-555"),
        QStringLiteral("     "),
        QStringLiteral("CashFlow"),
        QStringLiteral("KasMasuk = 5000"),
        kGaris100,
        kGaris100,
        QStringLiteral("TotalKasMasuk      :") + QString(9, QLatin1Char(' ')) + QStringLiteral("5.000"),
        QStringLiteral("TotalKasKeluar     :") + QString(13, QLatin1Char(' ')) + QStringLiteral("0"),
        kGaris100,
        QStringLiteral("Terima kasih"),
        QStringLiteral("Simpan bukti ini"),
    };
    EXPECT_EQ(teks(cetak(data).lines()), teks(expected));
}

// Unlike a comma, a blank between digits is skipped, so "1 250 000" is read in full. A small
// negative such as -0.4 must come out as "0" without a sign.
TEST_F(CetakTest, UangGroupsThousandsWithoutDecimals)
{
    const std::pair<const char*, const char*> kasus[] = {
        {"1250000", "1,250,000"}, {"", "0"},     {"abc", "0"},         {"-50000", "-50,000"},
        {"999.5", "1,000"},       {"0.4", "0"},  {"-0.4", "0"},        {"1 250 000", "1,250,000"},
        {"12abc", "12"},          {"999", "999"}, {"123456789012", "123,456,789,012"},
    };
    // Inside the loop teks is the input and hides the helper function of that name.
    for (const auto& [teks, hasil] : kasus)
        EXPECT_EQ(Uang(QString::fromUtf8(teks)), QString::fromUtf8(hasil)) << teks;
}

// Meant for two amounts shown side by side: if rounding makes them look equal, decimals are added
// to both until they differ.
TEST_F(CetakTest, UangBedaShowsDecimalsOnlyWhereWholeRupiahWouldReadAlike)
{
    struct Kasus {
        double pertama;
        double kedua;
        const char* tampilPertama;
        const char* tampilKedua;
    };
    // For 0.04 and 0, one decimal would still give 0.0 twice, so two are used. 1234567.126 and
    // 1234567.12 part at the second decimal through rounding, .13 against .12. When four decimals
    // do not separate them, as with 4.30001 and 4.3, the display returns to whole numbers.
    const Kasus kasus[] = {
        // Already apart in whole rupiah: the usual display.
        {201, 200, "201", "200"},
        {1500000.4, 1200000, "1,500,000", "1,200,000"},
        // Alike in whole rupiah: as few decimals as tell them apart, the same for both.
        {4.4, 4.3, "4.4", "4.3"},
        {500.01, 500, "500.01", "500.00"},
        {1234567.126, 1234567.12, "1,234,567.13", "1,234,567.12"},
        {2.123, 2.122, "2.123", "2.122"},
        {10.0001, 10, "10.0001", "10.0000"},
        {0.04, 0, "0.04", "0.00"},
        {-0.04, 0, "-0.04", "0.00"},
        // Equal to the fourth decimal: nothing to tell apart.
        {4.3, 4.3, "4", "4"},
        {4.30001, 4.3, "4", "4"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(std::to_string(k.pertama) + " " + std::to_string(k.kedua));
        const DuaUang hasil = UangBeda(k.pertama, k.kedua);
        EXPECT_EQ(hasil.pertama, QString::fromUtf8(k.tampilPertama));
        EXPECT_EQ(hasil.kedua, QString::fromUtf8(k.tampilKedua));
    }
}

// The label stands only before the first line; the second starts without it, and the rule follows
// at once with no blank line between.
TEST_F(CetakTest, DescriptionWithLineBreaksKeepsItsLines)
{
    Kuitansi k = penerimaan();
    k.keterangan = QStringLiteral("Iuran\nbulan Maret");
    const QStringList lines = cetak(DataKuitansi(k, {}, {})).lines();
    const qsizetype i = lines.indexOf(QStringLiteral("Untuk: Iuran"));
    // A missing line gives -1, which would make the lookups below read from the wrong place.
    ASSERT_GT(i, 0);
    EXPECT_EQ(lines.value(i + 1), QStringLiteral("bulan Maret"));
    EXPECT_EQ(lines.value(i + 2), kGaris100);
}

}  // namespace
