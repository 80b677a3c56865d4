/*
 * Tests how a stored receipt becomes an HTML page. CetakHTML takes a receipt number, fills a
 * template with that row and the heading lines, writes htm/PenerimaanKasInput.htm and hands it to
 * the desktop to open. The fixture stores two receipts, and its helpers write a user template and
 * read back the result, so the checks compare the bytes on disk. The user template is
 * Template/PenerimaanKasInput.htm, while the default one is written beside it under another name.
 * Recorders stand in for the desktop and the message boxes, and a hook makes a database read fail.
 */
#include "transactions/DialogTransaksiFixture.h"

#include "core/Berkas.h"
#include "transactions/pattern/HalamanRekaman.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"

#include <QDir>
#include <QFileInfo>

namespace {

class HalamanRekamanTest : public DialogTransaksiFixture {
protected:
    void SetUp() override
    {
        // The base goes first, so the headings and rows set here come on top of what it prepares.
        DialogTransaksiFixture::SetUp();
        HeaderNilai01 = "<b>Toko</b>";
        HeaderNilai02 = "Jl. Raya";
        // The values are chosen to be awkward: markup characters in Keterangan, a contact name
        // that looks like a placeholder, a NULL address, and midnight in PEN-1 against 10:36 in
        // PEN-2.
        KoneksiDB.exec(
            "INSERT INTO PenerimaanKas (Faktur, Tanggal, Keterangan, Jumlah, Operator, AkunKontakKode, "
            "AkunKontakNama, AkunKontakAlamat, AkunKasKode, AkunKasSaldo) VALUES "
            "('PEN-1', '2026-03-05 00:00:00', 'a & b <i>', '150000', 'Kasir', 'C1', '@Jumlah <x>', NULL, 'K1', "
            "'1000'), "
            "('PEN-2', '2021-02-23 10:36:00', 'pagi', '5', 'Kasir', 'C2', 'Ani', 'Jl', 'K2', '50')");
    }
    static HalamanRekaman halaman()
    {
        // The column names double as placeholders: Faktur is written @Faktur in a template. Their
        // order is the order of the rows in the default template.
        return HalamanRekaman("PenerimaanKas", "PENERIMAANKAS",
                              {"Faktur", "Tanggal", "Keterangan", "Jumlah", "Operator", "AkunKontakKode",
                               "AkunKontakNama", "AkunKontakAlamat", "AkunKontakTelpon", "AkunKontakKategori",
                               "AkunKasKode", "AkunKasNama", "AkunKasSaldo"});
    }
    QByteArray baca(const QString& nama) const
    {
        QFile f(path(nama));
        // A file that can't be opened reads as "<missing>", which lets a test tell no page from an
        // empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void templateUser(const QByteArray& isi)
    {
        QDir(folder.path()).mkpath("Template");
        QFile f(path("Template/PenerimaanKasInput.htm"));
        // WriteOnly truncates, so a later call in the same test replaces the whole template.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(isi);
    }
};

TEST_F(HalamanRekamanTest, TheFirstPageIsFilledFromTheDefaultTemplateWrittenBeforeIt)
{
    ASSERT_FALSE(QFile::exists(path("Template/PenerimaanKasTemplate.htm")));
    // The blanks around the number are deliberate: the row of PEN-1 must still be found.
    halaman().CetakHTML(" PEN-1 ");
    const QByteArray templat = baca("Template/PenerimaanKasTemplate.htm");
    // Pages the program writes start with the UTF-8 byte-order mark.
    EXPECT_TRUE(templat.startsWith("\xEF\xBB\xBF\r\nini adalah template. Silakan ubah"));
    EXPECT_TRUE(templat.contains("\r\nLalu simpan dan berilah nama PenerimaanKasInput.htm <br>Penjelasan ini silakan "
                                 "dihapus. <br>\r\n<br><strong>@DGHeader01</strong>\r\n"));
    EXPECT_TRUE(templat.contains("\r\n<table width=\"100%\" border=\"0\">\r\n"
                                 "<tr><td>Faktur</td><td>:</td><td>@Faktur</td></tr>\r\n"));
    EXPECT_TRUE(templat.endsWith("<tr><td>AkunKasSaldo</td><td>:</td><td>@AkunKasSaldo</td></tr>\r\n</table>\r\n"));
    // The table gives 15 of these line ends: 13 column rows, its opening line and its closing
    // line.
    EXPECT_EQ(templat.count("\r\n"), 26);

    const QByteArray page = baca("htm/PenerimaanKasInput.htm");
    EXPECT_TRUE(page.startsWith("\xEF\xBB\xBF\r\nini adalah template.")) << "one mark, not the template's too";
    EXPECT_EQ(platform::ShellRecorder::openedFiles(), QStringList{path("htm/PenerimaanKasInput.htm")});
    // Heading lines go in as written, values escaped, each inserted once.
    EXPECT_TRUE(page.contains("<br><strong><b>Toko</b></strong>\r\n<br>Jl. Raya\r\n<br>\r\n"));
    EXPECT_TRUE(page.contains("<td>Faktur</td><td>:</td><td>PEN-1</td>"));
    // Month comes first, and the stored midnight is left out.
    EXPECT_TRUE(page.contains("<td>Tanggal</td><td>:</td><td>3/5/2026</td>"));
    EXPECT_TRUE(page.contains("<td>Keterangan</td><td>:</td><td>a &amp; b &lt;i&gt;</td>"));
    // The name's own "@Jumlah" must not turn into 150000; only its angle brackets are escaped.
    EXPECT_TRUE(page.contains("<td>AkunKontakNama</td><td>:</td><td>@Jumlah &lt;x&gt;</td>"));
    EXPECT_TRUE(page.contains("<td>Jumlah</td><td>:</td><td>150000</td>"));
    // A column without a value keeps its placeholder.
    EXPECT_TRUE(page.contains("<td>AkunKontakAlamat</td><td>:</td><td>@AkunKontakAlamat</td>"));
}

TEST_F(HalamanRekamanTest, AUserTemplateOfTenCharactersOrMoreIsUsed)
{
    struct Kasus {
        QByteArray templat;
        bool dipakai;
    };
    const Kasus kasus[] = {
        {"12345678", true},   // 8 + CR LF = 10
        {"1234567", false},   // 9
        {"@Faktur.\r\n", true},  // 10 with its own line end
        {"@Faktur\r\n", false},
        {"", false},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.templat.toStdString());
        templateUser(k.templat);
        halaman().CetakHTML("PEN-1");
        const QByteArray page = baca("htm/PenerimaanKasInput.htm");
        // The default template's opening words tell which template was used: they appear only when
        // the user's was passed over as too short.
        EXPECT_EQ(page.contains("ini adalah template"), !k.dipakai);
    }
}

TEST_F(HalamanRekamanTest, PlaceholdersAreReplacedInOnePassExactlyAsWritten)
{
    // @faktur tests letter case, and @AkunKas is only the beginning of real column names, so both
    // must stay as typed. @DGHeader04 and @DGHeader05 are known but empty, so they vanish.
    templateUser("<p>@Faktur|@Faktur|@faktur|@DGHeader01|@DGHeader04@DGHeader05|@AkunKontakNama|@Tanggal|"
                 "@AkunKasSaldo|@AkunKas|@Nothing|a@b</p>");
    halaman().CetakHTML("PEN-1");
    EXPECT_EQ(baca("htm/PenerimaanKasInput.htm"),
              QByteArray("\xEF\xBB\xBF<p>PEN-1|PEN-1|@faktur|<b>Toko</b>||@Jumlah &lt;x&gt;|3/5/2026|1000|@AkunKas|@Nothing|a@b</p>"
                         "\r\n\r\n"));

    // A time of day other than midnight is shown; no stored row leaves the columns' placeholders.
    templateUser("@Tanggal;@Faktur;@DGHeader02\r\n");
    halaman().CetakHTML("PEN-2");
    EXPECT_EQ(baca("htm/PenerimaanKasInput.htm"), QByteArray("\xEF\xBB\xBF" "2/23/2021 10:36:00 AM;PEN-2;Jl. Raya\r\n\r\n"));
    // The heading line is still filled, since it doesn't come from the row.
    halaman().CetakHTML("PEN-9");
    EXPECT_EQ(baca("htm/PenerimaanKasInput.htm"), QByteArray("\xEF\xBB\xBF@Tanggal;@Faktur;Jl. Raya\r\n\r\n"));

    // A user template saved with its own mark still gives a page with one.
    templateUser("\xEF\xBB\xBF<p>M\xC3\xA9" "dan @Faktur</p>");
    halaman().CetakHTML("PEN-1");
    EXPECT_EQ(baca("htm/PenerimaanKasInput.htm"), QByteArray("\xEF\xBB\xBF<p>M\xC3\xA9" "dan PEN-1</p>\r\n\r\n"));
}

TEST_F(HalamanRekamanTest, GantiSekaliPrefersTheLongerPlaceholderAndNeverRescans)
{
    const QHash<QString, QString> p = {{"@A", "1"}, {"@AB", "@A"}, {"@B", "x@A"}};
    // At "@AB" the longer key wins and gives "@A", which isn't looked up again to become "1". "@B"
    // likewise gives "x@A". "@C" and the bare "@" have no entry and stay.
    EXPECT_EQ(HalamanRekaman::GantiSekali("@AB @A @B @C @", p), "@A 1 x@A @C @");
}

// "Cetak" of a saved receipt: when the desktop's program for the page
// fails to start, a message says where the page is.
TEST_F(HalamanRekamanTest, WhenThePagesProgramFailsToStartAMessageGivesItsFullPath)
{
    CdPenerimaanKasInput d;
    d.AturTambah();
    d.txtKeterangan->setPlainText(QStringLiteral("Iuran"));
    d.txtJumlah->setText(QStringLiteral("250"));
    d.TxtAkunKontakKode->setText(QStringLiteral("C1"));
    d.TxtAkunKasKode->setText(QStringLiteral("K1"));
    // The receipt must be saved first: the next check expects the print button to be enabled by
    // it.
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    ASSERT_TRUE(d.CmdCetakHTML->isEnabled()) << pesanTerakhir().toStdString();
    // Drops anything shown so far, so the count below covers printing alone.
    platform::MessageScript::clear();
    platform::ShellRecorder::setProgramFails(true);
    QTest::mouseClick(d.CmdCetakHTML, Qt::LeftButton);
    platform::ShellRecorder::setProgramFails(false);
    // Nothing is said before the opener has answered.
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty());
    // The failure is reported later, so this keeps events running until the message arrives.
    QTRY_COMPARE(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(platform::MessageScript::shown()[0].text,
              "File HTML telah disimpan di:\n" +
                  QDir::toNativeSeparators(QFileInfo(path("htm/PenerimaanKasInput.htm")).absoluteFilePath()) +
                  "\n\nProgram untuk membukanya gagal dijalankan.");
}

}  // namespace

TEST_F(HalamanRekamanTest, ARecordThatCannotBeReadIsToldAndNoPageOfPlaceholdersOpens)
{
    platform::MessageScript::clear();
    // Makes the read of the receipt's row fail, while statements without this text still run.
    db::Connection::setFailureHook([](const QString& sql) { return sql.contains("FROM PenerimaanKas"); });
    halaman().CetakHTML("PEN-1");
    // The hook is shared by all connections, so it is removed before the PEN-9 read below, which
    // has to succeed.
    db::Connection::setFailureHook({});
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_TRUE(platform::MessageScript::lastText().startsWith("Database tidak dapat dibaca.\n"))
        << platform::MessageScript::lastText().toStdString();
    EXPECT_EQ(baca("htm/PenerimaanKasInput.htm"), QByteArray("<missing>"));
    EXPECT_TRUE(platform::ShellRecorder::openedFiles().isEmpty());

    // A number with no row is no failure: its page keeps the placeholders.
    halaman().CetakHTML("PEN-9");
    EXPECT_TRUE(baca("htm/PenerimaanKasInput.htm").contains("<td>Faktur</td><td>:</td><td>@Faktur</td>"));
    // Messages weren't cleared in between, so a count still at 1 means PEN-9 added none.
    EXPECT_EQ(platform::MessageScript::shown().size(), 1);
}
