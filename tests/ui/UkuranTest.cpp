// Every screen and dialog fits a 1280x720 display: a dialog with its title
// bar, a full-window screen under the main window's title bar and ribbon.
// Measured on the real widgets: the smallest size their layouts allow.
#include "SemuaLayar.h"

#include "core/Global.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Ribbon.h"
#include "shell/FrmUtama.h"

#include <QDir>
#include <QFile>
#include <QLayout>
#include <QTest>

namespace {

constexpr int kLebar = 1280;
constexpr int kTinggi = 720;
// A desktop's title bar over a window.
constexpr int kJudulJendela = 32;

class UkuranTest : public LayarUiTest, public ::testing::WithParamInterface<Layar> {
protected:
    // The ribbon as the program shows it, with its pictures.
    static int tinggiRibbon()
    {
        const QString asal = QStringLiteral(TULMIRA_FIXTURES "/../../assets/ribbon");
        QDir().mkpath(platform::besideProgram("ribbon"));
        for (const QString& f : QDir(asal).entryList(QDir::Files))
            QFile::copy(asal + "/" + f, platform::besideProgram("ribbon/" + f));
        FrmUtama* utama = FrmUtama::Tampilkan();
        const int tinggi = utama->ACPRibbon1()->sizeHint().height();
        utama->close();
        return tinggi;
    }
};

TEST_P(UkuranTest, FitsA1280x720Display)
{
    const Layar& l = GetParam();
    const int ruang = kTinggi - kJudulJendela - (l.jenis == JenisLayar::Penuh ? tinggiRibbon() : 0);
    ASSERT_GT(ruang, 400);
    QWidget* w = l.buat();
    ASSERT_TRUE(w);
    w->ensurePolished();
    if (w->layout())
        w->layout()->activate();
    // A fixed dialog's size is its minimum.
    const QSize perlu = w->minimumSizeHint().expandedTo(w->minimumSize());
    EXPECT_LE(perlu.width(), kLebar) << l.nama.toStdString();
    EXPECT_LE(perlu.height(), ruang) << l.nama.toStdString() << " needs " << perlu.height() << " of " << ruang;

    // Shown in that room, every control stands inside it.
    w->resize(w->isWindow() && w->minimumSize() == w->maximumSize() ? w->size() : QSize(kLebar, ruang));
    w->show();
    QTest::qWait(20);
    const QRect dalam = w->rect();
    for (QWidget* anak : w->findChildren<QWidget*>()) {
        if (anak->window() != w || !anak->isVisible() || !(anak->focusPolicy() & Qt::TabFocus))
            continue;
        const QRect r(anak->mapTo(w, QPoint(0, 0)), anak->size());
        EXPECT_TRUE(dalam.contains(r)) << l.nama.toStdString() << ": " << anak->objectName().toStdString()
                                       << " stands outside the window";
    }
}

INSTANTIATE_TEST_SUITE_P(Semua, UkuranTest, ::testing::ValuesIn(semuaLayar()),
                         [](const ::testing::TestParamInfo<Layar>& i) {
                             return QString(i.param.nama).replace(' ', '_').toStdString();
                         });

}  // namespace
