// Tab walks every screen and dialog in an order a person reads it, stopping
// only where a person types. The rules are worked out here from where the
// widgets stand on the screen, not from the layouts that place them:
//   - a small button right beside a box ("Auto", "-", "...", a caption-less
//     button) is no stop; its tooltip names a key that presses it from the
//     box beside it;
//   - a read-only box is no stop;
//   - of two stops on one line the left one comes first;
//   - of two stops one above the other the upper one comes first;
//   - where a gap runs from top to bottom between the stops (no stop and no
//     caption crosses it), everything left of it comes first: the columns;
//   - the bottom row of command buttons comes last.
// The Tab cycle must meet all of them, starting somewhere; the focus starts
// on the first box a person fills.
#include "SemuaLayar.h"

#include "masterdata/AaAkunKasInput.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/TabOrder.h"
#include "support/LayarUji.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

QRect letak(QWidget* w, QWidget* jendela) { return QRect(w->mapTo(jendela, QPoint(0, 0)), w->size()); }

// The widgets Tab stops at: shown, enabled, taking Tab, not standing in for
// another widget.
QWidgetList perhentian(QWidget* jendela)
{
    QWidgetList hasil;
    for (QWidget* w : jendela->findChildren<QWidget*>()) {
        if (w->window() != jendela || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            w->focusProxy())
            continue;
        hasil << w;
    }
    return hasil;
}

// One stop and where it stands.
struct Unit {
    QRect r;
    QWidgetList w;
};

bool hanyaBaca(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->isReadOnly();
    return false;
}

bool kotak(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w);
}

int tumpangTegak(const QRect& a, const QRect& b) { return std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()); }
int tumpangDatar(const QRect& a, const QRect& b) { return std::min(a.right(), b.right()) - std::max(a.left(), b.left()); }

struct Bacaan {
    QWidgetList stop;
    QVector<Unit> unit;
    QVector<QRect> rintangan;      // stops and captions: what a column gap may not cross
    QSet<QWidget*> perintah;       // the bottom row of command buttons
    QVector<QPair<QWidget*, QWidget*>> sebelum;  // a before b
};

// Splits the units where a gap runs from top to bottom and records that the
// left part comes first; then does the same in each part.
void kolom(Bacaan& b, const QVector<int>& isi)
{
    if (isi.size() < 2)
        return;
    QVector<int> urut = isi;
    std::sort(urut.begin(), urut.end(), [&](int x, int y) { return b.unit[x].r.left() < b.unit[y].r.left(); });
    QRect daerah;
    for (int i : isi)
        daerah |= b.unit[i].r;
    for (int k = 1; k < urut.size(); ++k) {
        int kanan = INT_MIN;
        for (int j = 0; j < k; ++j)
            kanan = std::max(kanan, b.unit[urut[j]].r.right());
        const int kiri = b.unit[urut[k]].r.left();
        // A column gap is wider than the space between boxes of one row.
        if (kiri - kanan <= 12)
            continue;
        // A gap between the units: it must stay clear of captions too.
        bool bersih = false;
        for (int g = kanan + 1; g < kiri && !bersih; ++g) {
            bersih = std::none_of(b.rintangan.begin(), b.rintangan.end(), [&](const QRect& r) {
                return r.left() <= g && g <= r.right() && tumpangTegak(r, daerah) > 0;
            });
        }
        if (!bersih)
            continue;
        const QVector<int> a(urut.begin(), urut.begin() + k), c(urut.begin() + k, urut.end());
        for (int x : a)
            for (int y : c)
                b.sebelum.push_back({b.unit[x].w.last(), b.unit[y].w.first()});
        kolom(b, a);
        kolom(b, c);
        return;
    }
}

Bacaan baca(QWidget* jendela)
{
    Bacaan b;
    b.stop = perhentian(jendela);
    QWidgetList urut = b.stop;
    std::stable_sort(urut.begin(), urut.end(),
                     [&](QWidget* x, QWidget* y) { return letak(x, jendela).left() < letak(y, jendela).left(); });
    for (QWidget* x : urut)
        b.unit.push_back({letak(x, jendela), {x}});
    for (QWidget* x : b.stop)
        b.rintangan << letak(x, jendela);
    for (QLabel* l : jendela->findChildren<QLabel*>()) {
        if (l->window() == jendela && l->isVisible() && !l->text().trimmed().isEmpty())
            b.rintangan << letak(l, jendela);
    }

    // The bottom row: the units below a gap that runs across under all others,
    // when it holds a push button.
    int bawah = INT_MIN;
    QVector<int> baris;
    for (int i = 0; i < b.unit.size(); ++i) {
        bool diBawah = true;
        for (int j = 0; j < b.unit.size(); ++j) {
            if (j != i && b.unit[j].r.top() > b.unit[i].r.bottom())
                diBawah = false;
        }
        if (diBawah)
            baris << i;
    }
    for (int i : baris)
        bawah = std::max(bawah, b.unit[i].r.top());
    int atasBaris = INT_MAX;
    for (int i : baris)
        atasBaris = std::min(atasBaris, b.unit[i].r.top());
    bool adaTombol = false;
    QVector<int> lain;
    for (int i = 0; i < b.unit.size(); ++i) {
        const bool dalam = baris.contains(i) &&
                           std::all_of(b.unit.begin(), b.unit.end(), [&](const Unit& u) {
                               return baris.contains(int(&u - b.unit.data())) || u.r.bottom() < atasBaris;
                           });
        if (!dalam) {
            lain << i;
            continue;
        }
        for (QWidget* x : b.unit[i].w) {
            b.perintah.insert(x);
            adaTombol = adaTombol || qobject_cast<QPushButton*>(x);
        }
    }
    if (!adaTombol || lain.isEmpty()) {
        b.perintah.clear();
        lain.clear();
        for (int i = 0; i < b.unit.size(); ++i)
            lain << i;
    }
    for (int i = 0; i < b.unit.size(); ++i) {
        for (int j = 0; j < b.unit.size(); ++j) {
            const QRect& p = b.unit[i].r;
            const QRect& q = b.unit[j].r;
            if (i == j)
                continue;
            const bool sebaris = tumpangTegak(p, q) * 2 >= std::min(p.height(), q.height()) && p.right() < q.left();
            const bool diAtas = p.bottom() < q.top() && tumpangDatar(p, q) > 4;
            if (sebaris || diAtas)
                b.sebelum.push_back({b.unit[i].w.last(), b.unit[j].w.first()});
        }
    }
    kolom(b, lain);
    for (int i : lain)
        for (QWidget* x : b.perintah)
            b.sebelum.push_back({b.unit[i].w.last(), x});
    return b;
}

// A small button right beside a box (or beside another such button), with
// the box.
struct TombolKecil {
    QAbstractButton* tombol;
    QWidget* kotak;
};

bool tepatDiSamping(const QRect& kiri, const QRect& kanan)
{
    return kanan.left() > kiri.right() && kanan.left() - kiri.right() <= 14 &&
           tumpangTegak(kiri, kanan) * 2 >= std::min(kiri.height(), kanan.height());
}

QVector<TombolKecil> tombolKecil(QWidget* jendela)
{
    QVector<TombolKecil> hasil;
    QWidgetList kotakTampil;
    QList<QAbstractButton*> tombol;
    for (QWidget* w : jendela->findChildren<QWidget*>()) {
        if (w->window() != jendela || !w->isVisible())
            continue;
        if (kotak(w))
            kotakTampil << w;
        auto* b = qobject_cast<QAbstractButton*>(w);
        // A combo's own arrow is no button of the screen.
        if (b && !qobject_cast<QCheckBox*>(b) && !qobject_cast<QComboBox*>(b->parentWidget())) {
            const QString teks = b->text().remove('&').trimmed();
            if (teks.isEmpty() || teks == "Auto" || teks == "-" || teks == "..." || teks == QString(QChar(0x2026)))
                tombol << b;
        }
    }
    // Left to right, so a button beside a small button finds it already known.
    std::sort(tombol.begin(), tombol.end(), [&](QAbstractButton* a, QAbstractButton* c) {
        return letak(a, jendela).left() < letak(c, jendela).left();
    });
    for (QAbstractButton* b : tombol) {
        const QRect r = letak(b, jendela);
        QWidget* milik = nullptr;
        for (QWidget* k : kotakTampil) {
            if (tepatDiSamping(letak(k, jendela), r))
                milik = k;
        }
        for (const TombolKecil& t : hasil) {
            if (!milik && tepatDiSamping(letak(t.tombol, jendela), r))
                milik = t.kotak;
        }
        if (milik)
            hasil.push_back({b, milik});
    }
    return hasil;
}

// The key a tooltip names in brackets at its end ("Cari AkunKas (F4)").
QKeySequence kunciTip(const QAbstractButton* b)
{
    const QRegularExpressionMatch m = QRegularExpression(R"(\(([^()]+)\)$)").match(b->toolTip());
    return m.hasMatch() ? QKeySequence::fromString(m.captured(1), QKeySequence::NativeText) : QKeySequence();
}

// The first rule the cycle `jalan`, read from `mulai`, breaks; empty when none.
QString langgar(const Bacaan& b, const QWidgetList& jalan, int mulai)
{
    QHash<QWidget*, int> posisi;
    for (int i = 0; i < jalan.size(); ++i)
        posisi.insert(jalan[(mulai + i) % jalan.size()], i);
    const auto namaW = [](QWidget* w) { return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName(); };
    for (const auto& [a, c] : b.sebelum) {
        if (posisi.value(a) >= posisi.value(c))
            return namaW(a) + " before " + namaW(c);
    }
    return {};
}

QStringList nama(const QWidgetList& w)
{
    QStringList hasil;
    for (QWidget* x : w)
        hasil << (x->objectName().isEmpty() ? QString::fromLatin1(x->metaObject()->className()) : x->objectName());
    return hasil;
}

// The stop that holds the focus: the focus widget or the widget it stands in for.
QWidget* pemegangFokus(const QWidgetList& stop)
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (stop.contains(w))
            return w;
    }
    return nullptr;
}

QWidget* tampilkan(const Layar& l)
{
    QWidget* w = l.buat();
    if (!w)
        return nullptr;
    if (l.jenis == JenisLayar::Penuh)
        w->resize(1280, 600);
    w->show();
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    // A list fills a moment after it appears.
    if (auto* l = qobject_cast<LayarDaftar*>(w); l && !tungguDaftarUtuh(l))
        return nullptr;
    QCoreApplication::processEvents();
    return w;
}

class UrutanTabTest : public LayarUiTest, public ::testing::WithParamInterface<Layar> {};

TEST_P(UrutanTabTest, TabWalksTheReadingOrderFromTheFirstBox)
{
    QWidget* w = tampilkan(GetParam());
    ASSERT_TRUE(w);
    const Bacaan b = baca(w);
    ASSERT_GE(b.stop.size(), 2);

    QWidget* awal = pemegangFokus(b.stop);
    ASSERT_TRUE(awal) << "the focus is on no stop";
    EXPECT_EQ(awal->objectName().toStdString(), GetParam().fokusAwal.toStdString());

    // Round once with Tab: every stop once, back to the first.
    QWidgetList jalan{awal};
    for (int i = 0; i < b.stop.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        jalan << pemegangFokus(b.stop);
    }
    EXPECT_EQ(jalan.last(), awal) << "Tab did not come round to the first stop: " << nama(jalan).join(' ').toStdString();
    jalan.removeLast();
    EXPECT_EQ(QSet<QWidget*>(jalan.begin(), jalan.end()).size(), b.stop.size())
        << nama(jalan).join(' ').toStdString();

    bool cocok = false;
    for (int mulai = 0; mulai < jalan.size() && !cocok; ++mulai)
        cocok = langgar(b, jalan, mulai).isEmpty();
    // Told from where the reading would start: after the command row.
    int sesudahPerintah = 0;
    for (int i = 0; i < jalan.size(); ++i) {
        if (b.perintah.contains(jalan[i]) && !b.perintah.contains(jalan[(i + 1) % jalan.size()]))
            sesudahPerintah = (i + 1) % jalan.size();
    }
    EXPECT_TRUE(cocok) << nama(jalan).join(' ').toStdString()
                       << "\n  breaks: " << langgar(b, jalan, sesudahPerintah).toStdString();

    // Shift+Tab walks the same way back.
    QWidgetList balik;
    for (int i = 0; i < jalan.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        balik.prepend(pemegangFokus(b.stop));
    }
    EXPECT_EQ(nama(balik).join(' ').toStdString(), nama(jalan).join(' ').toStdString());

    // Tab stops only where a person types.
    for (QWidget* x : b.stop)
        EXPECT_FALSE(hanyaBaca(x)) << "read-only box " << x->objectName().toStdString() << " is a Tab stop";

    // A small button beside a box is no stop; a key its tooltip names
    // presses it from that box, as a click does (a locked one not at all).
    const QWidgetList lainSebelum = QApplication::topLevelWidgets();
    const QVector<TombolKecil> kecil = tombolKecil(w);
    // The rule above sees the "Auto" of every entry dialog that has one.
    if (auto* autoPlus = w->findChild<QAbstractButton*>("CmdAutoPlus"); autoPlus && autoPlus->isVisible()) {
        EXPECT_TRUE(std::any_of(kecil.begin(), kecil.end(), [&](const TombolKecil& t) { return t.tombol == autoPlus; }))
            << "\"Auto\" is not seen as a small button";
    }
    for (const TombolKecil& t : kecil) {
        const std::string namaTombol = t.tombol->objectName().toStdString();
        EXPECT_FALSE(b.stop.contains(t.tombol)) << namaTombol << " beside " << t.kotak->objectName().toStdString()
                                                << " is a Tab stop";
        const QKeySequence kunci = kunciTip(t.tombol);
        ASSERT_FALSE(kunci.isEmpty()) << namaTombol << ": the tooltip names no key: "
                                      << t.tombol->toolTip().toStdString();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        t.kotak->setFocus();
        QSignalSpy klik(t.tombol, &QAbstractButton::clicked);
        QTest::keySequence(QApplication::focusWidget(), kunci);
        EXPECT_EQ(klik.count(), t.tombol->isEnabled() ? 1 : 0)
            << namaTombol << " by " << kunci.toString().toStdString();
        // What the press opened (a picker, a list's editor) goes again.
        for (QWidget* lain : QApplication::topLevelWidgets()) {
            if (lain != w && lain->isVisible() && !lainSebelum.contains(lain))
                lain->close();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Semua, UrutanTabTest, ::testing::ValuesIn(semuaLayar()),
                         [](const ::testing::TestParamInfo<Layar>& i) {
                             return QString(i.param.nama).replace(' ', '_').toStdString();
                         });

// The order comes from the layouts: a box put into a layout after the others
// takes its place on the screen, and a hidden button keeps its place for
// when it shows. The small buttons beside the code are no stops.
TEST_F(LayarUiTest, ABoxAddedToALayoutTakesItsPlaceInTheTabOrder)
{
    auto* d = new AaAkunKasInput(nullptr, false);
    auto* baru = new QLineEdit(d);
    baru->setObjectName("TxtBaru");
    auto* tata = qobject_cast<QBoxLayout*>(d->layout());
    ASSERT_TRUE(tata);
    tata->insertWidget(1, baru);
    platform::setReadingTabOrder(d);
    EXPECT_EQ(nama(platform::readingTabOrder(d)).join(' ').toStdString(),
              "TxtKode TxtNama TxtSaldo TxtBaru CmdSimpan CmdSimpanEdit CmdKeluar");
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    d->TxtSaldo->setFocus();
    QTest::keyClick(d->TxtSaldo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(baru));
    QTest::keyClick(baru, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(d->CmdSimpan));
    delete d;
}

// A box leaves the Tab chain while it is read-only or holds what the program
// put there, and comes back into its own place, not at the end.
TEST_F(LayarUiTest, ABoxOutOfTheTabChainComesBackInItsPlace)
{
    auto* d = new AaAkunKasInput(nullptr, false);
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    const auto tabDari = [](QWidget* dari) {
        dari->setFocus();
        QTest::keyClick(dari, Qt::Key_Tab);
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    ASSERT_EQ(tabDari(d->TxtKode), "TxtNama");

    d->TxtNama->setReadOnly(true);
    EXPECT_EQ(tabDari(d->TxtKode), "TxtSaldo");
    d->TxtNama->setReadOnly(false);
    EXPECT_EQ(tabDari(d->TxtKode), "TxtNama");

    // Filled by the program: out, and back once the person's text replaces it.
    d->TxtNama->setText("Kas Besar");
    platform::markFilledByProgram(d->TxtNama, true);
    EXPECT_EQ(tabDari(d->TxtKode), "TxtSaldo");
    EXPECT_EQ(nama(platform::readingTabOrder(d)).join(' ').toStdString(), "TxtKode TxtSaldo CmdSimpan CmdSimpanEdit CmdKeluar");
    // A click still reaches it, and what is typed there brings it back.
    QTest::mouseClick(d->TxtNama, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(d->TxtNama));
    QTest::keyClicks(d->TxtNama, " Baru");
    EXPECT_EQ(tabDari(d->TxtKode), "TxtNama");
    EXPECT_EQ(tabDari(d->TxtNama), "TxtSaldo");

    // Found nothing: the box is the person's from the start.
    d->TxtNama->clear();
    platform::markFilledByProgram(d->TxtNama, false);
    EXPECT_EQ(tabDari(d->TxtKode), "TxtNama");
    delete d;
}

}  // namespace
