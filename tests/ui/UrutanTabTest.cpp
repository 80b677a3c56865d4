// Tab walks every screen and dialog in an order a person reads it. The rules
// are worked out here from where the widgets stand on the screen, not from
// the layouts that place them:
//   - a button right beside a box goes with that box, right after it;
//   - of two boxes on one line the left one comes first;
//   - of two boxes one above the other the upper one comes first;
//   - where a gap runs from top to bottom between the boxes (no box and no
//     caption crosses it), everything left of it comes first: the columns;
//   - the bottom row of command buttons comes last.
// The Tab cycle must meet all of them, starting somewhere; the focus starts
// on the first box a person fills.
#include "SemuaLayar.h"

#include "masterdata/AaAkunKasInput.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/UrutanTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

// A box with the buttons right beside it, or a single stop.
struct Unit {
    QRect r;
    QWidgetList w;
};

int tumpangTegak(const QRect& a, const QRect& b) { return std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()); }
int tumpangDatar(const QRect& a, const QRect& b) { return std::min(a.right(), b.right()) - std::max(a.left(), b.left()); }

struct Bacaan {
    QWidgetList stop;
    QVector<Unit> unit;
    QVector<QRect> rintangan;      // stops and captions: what a column gap may not cross
    QSet<QWidget*> perintah;       // the bottom row of command buttons
    QVector<QPair<QWidget*, QWidget*>> sebelum;  // a before b
    QVector<QPair<QWidget*, QWidget*>> langsung; // b right after a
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
    for (QWidget* x : urut) {
        const QRect r = letak(x, jendela);
        Unit* pemilik = nullptr;
        if (qobject_cast<QAbstractButton*>(x) && !qobject_cast<QCheckBox*>(x)) {
            for (Unit& u : b.unit) {
                const QRect akhir = letak(u.w.last(), jendela);
                if (!qobject_cast<QAbstractButton*>(u.w.first()) && r.left() > akhir.right() &&
                    r.left() - akhir.right() <= 14 && tumpangTegak(akhir, r) * 2 >= std::min(akhir.height(), r.height()))
                    pemilik = &u;
            }
        }
        if (pemilik) {
            b.langsung.push_back({pemilik->w.last(), x});
            pemilik->w << x;
            pemilik->r |= r;
        } else {
            b.unit.push_back({r, {x}});
        }
    }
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
    for (const auto& [a, c] : b.langsung) {
        if (posisi.value(c) != posisi.value(a) + 1)
            return namaW(c) + " right after " + namaW(a);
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
    QTest::qWait(30);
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
}

INSTANTIATE_TEST_SUITE_P(Semua, UrutanTabTest, ::testing::ValuesIn(semuaLayar()),
                         [](const ::testing::TestParamInfo<Layar>& i) {
                             return QString(i.param.nama).replace(' ', '_').toStdString();
                         });

// The order comes from the layouts: a box put into a layout after the others
// takes its place on the screen, and a hidden button keeps its place for
// when it shows.
TEST_F(LayarUiTest, ABoxAddedToALayoutTakesItsPlaceInTheTabOrder)
{
    auto* d = new AaAkunKasInput(nullptr, false);
    auto* baru = new QLineEdit(d);
    baru->setObjectName("TxtBaru");
    auto* tata = qobject_cast<QBoxLayout*>(d->layout());
    ASSERT_TRUE(tata);
    tata->insertWidget(1, baru);
    platform::aturUrutanTab(d);
    EXPECT_EQ(nama(platform::urutanTab(d)).join(' ').toStdString(),
              "TxtKode CmdAutoPlus CmdAutoMin TxtNama TxtSaldo TxtBaru CmdSimpan CmdSimpanEdit CmdKeluar");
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

}  // namespace
