#include "platform/ui/TabOrder.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

class Pembaca {
public:
    explicit Pembaca(QWidget* jendela) : jendela_(jendela) {}

    QWidgetList baca()
    {
        bacaIsi(jendela_);
        return hasil_;
    }

private:
    void bacaWidget(QWidget* w)
    {
        if (!w || w->isWindow() || dilihat_.contains(w))
            return;
        dilihat_.insert(w);
        if (auto* gulir = qobject_cast<QScrollArea*>(w)) {
            // The scrolled page is read in the scroll area's place.
            if (QWidget* halaman = gulir->widget()) {
                dilihat_.insert(gulir->viewport());
                bacaWidget(halaman);
            }
            return;
        }
        if (anggota(w)) {
            hasil_ << w;
            return;
        }
        bacaIsi(w);
    }

    // A widget that holds a place in the Tab chain: one that takes Tab now,
    // or a box or button that only a click reaches for the moment (a
    // read-only box, a box the program filled), which keeps its place for
    // when it takes Tab again.
    static bool anggota(const QWidget* w)
    {
        if (w->focusPolicy() & Qt::TabFocus)
            return true;
        return w->focusPolicy() != Qt::NoFocus &&
               (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
                qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
                qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w));
    }

    // A container: its layout first, then children it does not lay out
    // (placed by hand), top to bottom and left to right.
    void bacaIsi(QWidget* w)
    {
        if (w->layout())
            bacaLayout(w->layout());
        QWidgetList lain;
        for (QObject* o : w->children()) {
            auto* anak = qobject_cast<QWidget*>(o);
            if (anak && !anak->isWindow() && !dilihat_.contains(anak))
                lain << anak;
        }
        std::stable_sort(lain.begin(), lain.end(), [](const QWidget* a, const QWidget* b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        for (QWidget* anak : lain)
            bacaWidget(anak);
    }

    void bacaItem(QLayoutItem* item)
    {
        if (!item)
            return;
        if (QWidget* w = item->widget())
            bacaWidget(w);
        else if (QLayout* l = item->layout())
            bacaLayout(l);
    }

    void bacaLayout(QLayout* l)
    {
        if (auto* form = qobject_cast<QFormLayout*>(l)) {
            for (int r = 0; r < form->rowCount(); ++r) {
                for (QFormLayout::ItemRole peran :
                     {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                    bacaItem(form->itemAt(r, peran));
            }
            return;
        }
        if (auto* grid = qobject_cast<QGridLayout*>(l)) {
            bacaGrid(grid);
            return;
        }
        QList<QLayoutItem*> item;
        for (int i = 0; i < l->count(); ++i)
            item << l->itemAt(i);
        if (auto* kotak = qobject_cast<QBoxLayout*>(l)) {
            if (kotak->direction() == QBoxLayout::RightToLeft || kotak->direction() == QBoxLayout::BottomToTop)
                std::reverse(item.begin(), item.end());
        }
        for (QLayoutItem* i : item)
            bacaItem(i);
    }

    void bacaGrid(QGridLayout* grid)
    {
        struct Sel {
            QLayoutItem* item;
            int baris, kolom;
        };
        QVector<Sel> sel;
        bool kolomGrup = false;
        for (int i = 0; i < grid->count(); ++i) {
            int r = 0, c = 0, rs = 1, cs = 1;
            grid->getItemPosition(i, &r, &c, &rs, &cs);
            sel.push_back({grid->itemAt(i), r, c});
            // A cell over several rows stands beside a column of groups.
            kolomGrup = kolomGrup || rs > 1;
        }
        std::stable_sort(sel.begin(), sel.end(), [kolomGrup](const Sel& a, const Sel& b) {
            if (kolomGrup)
                return a.kolom != b.kolom ? a.kolom < b.kolom : a.baris < b.baris;
            return a.baris != b.baris ? a.baris < b.baris : a.kolom < b.kolom;
        });
        for (const Sel& s : sel)
            bacaItem(s.item);
    }

    QWidget* jendela_;
    QWidgetList hasil_;
    QSet<QWidget*> dilihat_;
};

bool hanyaBaca(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->isReadOnly();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->isReadOnly();
    return false;
}

bool kotakTeks(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

bool bisaDiisi(const QWidget* w)
{
    if (kotakTeks(w))
        return !hanyaBaca(w);
    return qobject_cast<const QComboBox*>(w) != nullptr;
}

QString teksKotak(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->text();
    return {};
}

// Keeps one box in or out of the Tab chain: out while it is read-only or
// holds what the program put there; in, with the focus policy it was made
// with, otherwise. A click still reaches it.
class PenjagaKotak : public QObject {
public:
    static PenjagaKotak* untuk(QWidget* kotak)
    {
        for (QObject* o : kotak->children()) {
            if (auto* p = dynamic_cast<PenjagaKotak*>(o))
                return p;
        }
        return new PenjagaKotak(kotak);
    }

    void aturProgram(bool dariProgram)
    {
        dariProgram_ = dariProgram;
        teksProgram_ = teksKotak(kotak_);
        terapkan();
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (obj == kotak_ && e->type() == QEvent::ReadOnlyChange)
            terapkan();
        return false;
    }

private:
    explicit PenjagaKotak(QWidget* kotak) : QObject(kotak), kotak_(kotak), asal_(kotak->focusPolicy())
    {
        kotak->installEventFilter(this);
        if (auto* e = qobject_cast<QLineEdit*>(kotak))
            connect(e, &QLineEdit::textChanged, this, &PenjagaKotak::teksBerubah);
        else if (auto* t = qobject_cast<QPlainTextEdit*>(kotak))
            connect(t, &QPlainTextEdit::textChanged, this, &PenjagaKotak::teksBerubah);
        else if (auto* t = qobject_cast<QTextEdit*>(kotak))
            connect(t, &QTextEdit::textChanged, this, &PenjagaKotak::teksBerubah);
        terapkan();
    }

    // Typed over, or written by anything else: no longer the program's.
    void teksBerubah()
    {
        if (dariProgram_ && teksKotak(kotak_) != teksProgram_) {
            dariProgram_ = false;
            terapkan();
        }
    }

    void terapkan()
    {
        // A box made to take no focus at all stays so.
        if (asal_ == Qt::NoFocus)
            return;
        kotak_->setFocusPolicy(hanyaBaca(kotak_) || dariProgram_ ? Qt::ClickFocus : asal_);
    }

    QWidget* kotak_;
    Qt::FocusPolicy asal_;
    bool dariProgram_ = false;
    QString teksProgram_;
};

// A date box is one Tab stop: Tab would otherwise walk its day, month and
// year first, unseen under the text the screens lay over it.
class TabTanggal : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* tanggal = qobject_cast<QDateTimeEdit*>(obj);
        const int tombol = static_cast<QKeyEvent*>(e)->key();
        if (!tanggal || tanggal->sectionCount() == 0)
            return false;
        if (tombol == Qt::Key_Tab && !(static_cast<QKeyEvent*>(e)->modifiers() & Qt::ShiftModifier))
            tanggal->setCurrentSectionIndex(tanggal->sectionCount() - 1);
        else if (tombol == Qt::Key_Backtab || tombol == Qt::Key_Tab)
            tanggal->setCurrentSectionIndex(0);
        return false;
    }
};

// Puts the focus in place when the window is first shown, once.
class FokusAwal : public QObject {
public:
    FokusAwal(QWidget* jendela, QWidget* awal, const QWidgetList& sistem)
        : QObject(jendela), jendela_(jendela), awal_(awal)
    {
        for (QWidget* w : sistem)
            sistem_ << w;
        jendela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (obj == jendela_ && e->type() == QEvent::Show) {
            QWidgetList sistem;
            for (const QPointer<QWidget>& w : sistem_)
                sistem << w.data();
            QWidget* tujuan = awal_ ? awal_.data() : firstBoxToFill(readingTabOrder(jendela_), sistem);
            if (tujuan)
                tujuan->setFocus(Qt::OtherFocusReason);
            jendela_->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* jendela_;
    QPointer<QWidget> awal_;
    QList<QPointer<QWidget>> sistem_;
};

}  // namespace

QWidgetList readingTabOrder(QWidget* jendela)
{
    QWidgetList hasil;
    if (!jendela)
        return hasil;
    for (QWidget* w : Pembaca(jendela).baca()) {
        if (w->focusPolicy() & Qt::TabFocus)
            hasil << w;
    }
    return hasil;
}

QWidget* firstBoxToFill(const QWidgetList& urutan, const QWidgetList& sistem)
{
    for (QWidget* w : urutan) {
        if (w->isEnabled() && w->isVisibleTo(w->window()) && bisaDiisi(w) && !sistem.contains(w))
            return w;
    }
    return nullptr;
}

void markFilledByProgram(QWidget* kotak, bool dariProgram)
{
    if (kotak && kotakTeks(kotak))
        PenjagaKotak::untuk(kotak)->aturProgram(dariProgram);
}

void setReadingTabOrder(QWidget* jendela, QWidget* awal, const QWidgetList& sistem)
{
    if (!jendela)
        return;
    // Every place first, in or out of the chain for now, so that a box coming
    // back into it comes back where it stands.
    const QWidgetList urutan = Pembaca(jendela).baca();
    for (int i = 1; i < urutan.size(); ++i)
        QWidget::setTabOrder(urutan.at(i - 1), urutan.at(i));
    for (QWidget* w : urutan) {
        if (kotakTeks(w))
            PenjagaKotak::untuk(w);
    }
    QObject* tabTanggal = nullptr;
    for (QWidget* w : urutan) {
        if (qobject_cast<QDateTimeEdit*>(w)) {
            if (!tabTanggal)
                tabTanggal = new TabTanggal(jendela);
            w->installEventFilter(tabTanggal);
        }
    }
    new FokusAwal(jendela, awal, sistem);
}

}  // namespace platform
