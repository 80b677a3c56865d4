#include "ShellFixture.h"
#include "shell/TataLetakTetap.h"

#include "app/DaftarSemuaModul.h"
#include "core/Berkas.h"
#include "core/Global.h"
#include "core/Teks.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/ui/Ribbon.h"
#include "shell/DaftarModul.h"
#include "shell/FrmMuka.h"
#include "shell/FrmUtama.h"
#include "shell/Jendela.h"

#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class FrmUtamaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        buatDatabase();
    }

    static QStringList tombol(const QString& kategori)
    {
        return FrmUtama::terbuka()->ACPRibbon1()->buttonIds(kategori);
    }
};

TEST_F(FrmUtamaTest, RibbonShowsTheButtonsTheUsersRowGrants)
{
    buatGambarRibbon();
    tambahUser("kasir", "Kasir", "pw", {"PenerimaanKas", "Pengaturan"});
    tambahUser("tamu", "Tamu", "pw");
    tambahUser("semua", "Semua", "pw", tata_letak::modulHak() + QStringList{"Pengaturan"});
    struct Kasus {
        QString nama;
        QString kode;
        QStringList master, transaksi, pengaturan;
    };
    const Kasus kasus[] = {
        {"Kasir", "kasir", {}, {"PenerimaanKas"}, {"rubahpassword", "pengaturan"}},
        {"Tamu", "tamu", {}, {}, {"rubahpassword"}},
        {"Semua", "semua", tata_letak::kTombolMaster, tata_letak::kTombolTransaksi, tata_letak::kTombolPengaturan},
        // Rights follow the row the login matched (its Kode), not the name.
        {"Semua", "", {}, {}, {"rubahpassword"}},
        {"Semua", "kasir", {}, {"PenerimaanKas"}, {"rubahpassword", "pengaturan"}},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE((k.nama + "/" + k.kode).toStdString());
        NamaUser = k.nama;
        KodeUser = k.kode;
        FrmUtama::Tampilkan();
        platform::Ribbon* ribbon = FrmUtama::terbuka()->ACPRibbon1();
        EXPECT_EQ(ribbon->tabIds(), (QStringList{"1", "2"}));
        EXPECT_EQ(ribbon->tabCaption("1"), "MENU");
        EXPECT_EQ(ribbon->tabCaption("2"), " > ");
        EXPECT_EQ(ribbon->categoryIds("1"), (QStringList{"1", "2"}));
        EXPECT_EQ(ribbon->categoryIds("2"), QStringList{"3"});
        EXPECT_EQ(ribbon->categoryCaption("1"), "MASTER");
        EXPECT_EQ(ribbon->categoryCaption("2"), "TRANSAKSI");
        EXPECT_EQ(ribbon->categoryCaption("3"), "PENGATURAN");
        EXPECT_EQ(tombol("1"), k.master);
        EXPECT_EQ(tombol("2"), k.transaksi);
        EXPECT_EQ(tombol("3"), k.pengaturan);
        hapusSemuaJendela();
    }
}

TEST_F(FrmUtamaTest, EmptyUserTableShowsEveryButtonWithItsPicture)
{
    buatGambarRibbon();
    FrmUtama::Tampilkan();
    EXPECT_EQ(tombol("1"), tata_letak::kTombolMaster);
    EXPECT_EQ(tombol("2"), tata_letak::kTombolTransaksi);
    EXPECT_EQ(tombol("3"), tata_letak::kTombolPengaturan);
    platform::Ribbon* ribbon = FrmUtama::terbuka()->ACPRibbon1();
    for (const auto& h : tata_letak::kGambarTombol) {
        SCOPED_TRACE(h.id);
        EXPECT_EQ(ribbon->buttonCaption(h.id), h.caption);
        EXPECT_EQ(nomorGambar(ribbon->findChild<QToolButton*>(h.id)), h.gambar);
    }
}

TEST_F(FrmUtamaTest, ClosingStartsTheOutsideProgramsThatAreBesideTheProgram)
{
    const QString d = buatProgram("SimparonD.exe");
    const QString f = buatProgram("SimparonF.exe");
    buatProgram("SimparonG.exe", false);
    const QString j = buatProgram("SimparonJ.exe");
    // One in the current folder is not looked at.
    QTemporaryDir lain;
    const QString folderLama = QDir::currentPath();
    QDir::setCurrent(lain.path());
    QFile e(QDir(lain.path()).filePath("SimparonE.exe"));
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.close();
    e.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    FrmUtama* utama = FrmUtama::Tampilkan();
    EXPECT_TRUE(platform::ShellRecorder::startedPrograms().isEmpty());
    utama->close();
    QDir::setCurrent(folderLama);
    EXPECT_EQ(platform::ShellRecorder::startedPrograms(), (QStringList{d, f, j}));
    EXPECT_EQ(FrmUtama::terbuka(), nullptr);
    EXPECT_EQ(jendela::utama(), nullptr);
}

TEST_F(FrmUtamaTest, TitleFromTheSettingsTableTheTitleFileOrTheProductTitle)
{
    struct Kasus {
        const char* titleBar;  // nullptr: no row
        const char* judulIni;  // nullptr: no file; written with CR LF line ends
        QString judul;
    };
    const QString lengkap = JudulLengkap;
    ASSERT_EQ(lengkap, "Tulmira (Zelvo)");
    const Kasus kasus[] = {
        {nullptr, nullptr, lengkap},
        {"ab", nullptr, lengkap},
        {"abc", nullptr, "abc"},
        {"Kas Kita\r\nCabang", nullptr, "Kas Kita Cabang"},
        {nullptr, "abc", "abc "},
        {nullptr, "ab", lengkap},
        {nullptr, "Koperasi\r\nSejahtera", "Koperasi Sejahtera "},
        {"abc", "xyz", "abc"},
        {"ab", "xyz", "xyz "},
        {"", "xyz", "xyz "},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(std::string(k.titleBar ? k.titleBar : "-") + " / " + (k.judulIni ? k.judulIni : "-"));
        KoneksiDB.exec("DELETE FROM Pengaturan WHERE Jenis = 'TitleBar'");
        if (k.titleBar)
            KoneksiDB.exec("INSERT INTO Pengaturan (Kode, Jenis, Nilai01) VALUES ('TitleBar', 'TitleBar', ?)",
                           {QString::fromUtf8(k.titleBar)});
        QFile::remove(path("Judul.ini"));
        if (k.judulIni) {
            ASSERT_TRUE(TulisFile(path("Judul.ini"), QString::fromUtf8(k.judulIni)));
        }
        FrmUtama* utama = FrmUtama::Tampilkan();
        EXPECT_EQ(utama->windowTitle(), k.judul);
        EXPECT_EQ(JudulJendela, k.judul);
        ASSERT_NE(utama->muka(), nullptr);
        EXPECT_EQ(utama->muka()->findChild<QLabel*>("TxtJudul")->text(), k.judul);
        hapusSemuaJendela();
    }
}

TEST_F(FrmUtamaTest, TitleFileInTheCurrentFolderIsNotRead)
{
    QTemporaryDir lain;
    const QString folderLama = QDir::currentPath();
    QDir::setCurrent(lain.path());
    ASSERT_TRUE(TulisFile(QDir(lain.path()).filePath("Judul.ini"), "Bukan Ini"));
    FrmUtama* utama = FrmUtama::Tampilkan();
    QDir::setCurrent(folderLama);
    EXPECT_EQ(utama->windowTitle(), "Tulmira (Zelvo)");
}

TEST_F(FrmUtamaTest, RibbonButtonOpensItsRegisteredModuleAndUnregisteredOnesDoNothing)
{
    int dibuka = 0;
    QWidget* layar = nullptr;
    DaftarLayarModul("PenerimaanKas", [&] {
        ++dibuka;
        layar = jendela::bukaLayar<QWidget>();
    });
    DaftarLayarModul("AkunKas", {});
    FrmUtama* utama = FrmUtama::Tampilkan();
    platform::Ribbon* ribbon = utama->ACPRibbon1();
    QMdiArea* area = utama->areaLayar();
    const int awal = area->subWindowList().size();

    QTest::mouseClick(ribbon->button("AkunKas"), Qt::LeftButton);
    EXPECT_EQ(area->subWindowList().size(), awal);

    QTest::mouseClick(ribbon->button("PenerimaanKas"), Qt::LeftButton);
    EXPECT_EQ(dibuka, 1);
    ASSERT_NE(layar, nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), layar);

    // A full-window screen's closing button hands the front to the home
    // screen.
    jendela::tutupLayar(layar);
    ASSERT_NE(area->activeSubWindow(), nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), utama->muka());
    DaftarLayarModul("PenerimaanKas", {});
    EXPECT_FALSE(AdaLayarModul("PenerimaanKas"));
}

TEST_F(FrmUtamaTest, SettingsAndPasswordButtonsOpenTheirScreensOnce)
{
    DaftarSemuaModul();
    FrmUtama* utama = FrmUtama::Tampilkan();
    QMdiArea* area = utama->areaLayar();
    for (const char* id : {"pengaturan", "rubahpassword"}) {
        SCOPED_TRACE(id);
        const int awal = area->subWindowList().size();
        QTest::mouseClick(utama->ACPRibbon1()->button(id), Qt::LeftButton);
        ASSERT_EQ(area->subWindowList().size(), awal + 1);
        QWidget* layar = area->activeSubWindow()->widget();
        EXPECT_STREQ(layar->metaObject()->className(), id == QLatin1String("pengaturan") ? "FfPengaturan" : "FfRubahPassword");
        // Again: the same screen to the front, not a second one.
        jendela::fokusMuka();
        QTest::mouseClick(utama->ACPRibbon1()->button(id), Qt::LeftButton);
        EXPECT_EQ(area->subWindowList().size(), awal + 1);
        EXPECT_EQ(area->activeSubWindow()->widget(), layar);
    }
    DaftarLayarModul("pengaturan", {});
    DaftarLayarModul("rubahpassword", {});
}

TEST_F(FrmUtamaTest, HomeScreenClockAndWallpaper)
{
    const QDateTime saat(QDate(2021, 2, 23), QTime(10, 36, 12));
    platform::setNowForTesting(saat);
    FrmUtama* utama = FrmUtama::Tampilkan();
    FrmMuka* muka = utama->muka();
    ASSERT_NE(muka, nullptr);
    EXPECT_EQ(utama->areaLayar()->activeSubWindow()->widget(), muka);
    auto* jam = muka->findChild<QLabel*>("LblLihatSekarang");
    auto* timer = muka->findChild<QTimer*>("TimerJam");
    ASSERT_TRUE(jam && timer);
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(jam->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return jam->isVisible(); }, 30000));
    EXPECT_EQ(jam->text(), "Selasa, 23-02-2021 10:36");
    // Clock at the top right, wallpaper over the whole screen.
    EXPECT_EQ(jam->geometry().right(), muka->width() - 1);
    EXPECT_EQ(muka->findChild<QLabel*>("Image1")->geometry(), muka->rect());

    // No wallpaper: the built-in picture. A picture beside the program: it.
    const QSize bawaan = muka->findChild<QLabel*>("Image1")->pixmap().size();
    EXPECT_FALSE(bawaan.isEmpty());
    hapusSemuaJendela();
    QImage gambar(123, 45, QImage::Format_RGB32);
    gambar.fill(Qt::darkGreen);
    ASSERT_TRUE(gambar.save(path("wallpaper.jpg"), "JPG"));
    muka = FrmUtama::Tampilkan()->muka();
    EXPECT_EQ(muka->findChild<QLabel*>("Image1")->pixmap().size(), QSize(123, 45));

    // A file that is no picture leaves the built-in one.
    hapusSemuaJendela();
    ASSERT_TRUE(TulisFile(path("wallpaper.jpg"), "not a picture"));
    muka = FrmUtama::Tampilkan()->muka();
    EXPECT_EQ(muka->findChild<QLabel*>("Image1")->pixmap().size(), bawaan);
}

}  // namespace
