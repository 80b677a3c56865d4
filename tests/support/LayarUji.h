#pragma once
// Reading and driving list screens in tests.

#include "platform/MessageBox.h"
#include "platform/ui/StripedList.h"
#include "screens/LayarDaftar.h"
#include "transactions/pattern/PickerTransaksi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QFocusEvent>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// The texts of one column of a list, top to bottom.
inline QStringList kolom(const platform::StripedList* lv, int c)
{
    QStringList hasil;
    for (int r = 0; r < lv->rowCount(); ++r)
        hasil << lv->text(r, c);
    return hasil;
}

// Waits, with the event loop running, until list screen `l` is whole as a
// person sees it: its first fill (deferred a moment after it opens) ran, and
// the rows behind those in sight, and the totals with them, were read. On a
// busy machine the first rows may come after their moment and the rest
// behind them: a test reads the list only then. False when the ceiling
// passed first.
inline bool tungguDaftarUtuh(const LayarDaftar* l, int ms = 30000)
{
    return QTest::qWaitFor([l] { return !l->TimerLoad->isActive() && !l->sedangMengisi(); }, ms);
}

// Waits until a picker's list is whole: its first rows come at once, and
// on a busy machine the rest, or all of them, behind. False when the
// ceiling passed first.
inline bool tungguPickerUtuh(const PickerTransaksi* p, int ms = 30000)
{
    return QTest::qWaitFor([p] { return !p->sedangMengisi(); }, ms);
}

// Types a search as a person does: a click into the box (a list's or a
// picker's), its text selected and typed over, Enter.
inline void ketikCari(QLineEdit* kotak, const QString& teks)
{
    QTest::mouseClick(kotak, Qt::LeftButton);
    QTest::keyClick(kotak, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(kotak, teks);
    QTest::keyClick(kotak, Qt::Key_Return);
}

// Opens a list as a person does, a window of its own that comes to the
// front, and answers once its opening is over: filled (the transaction
// lists as they are made, a register a moment after it appeared) or left
// as it was, and at the front.
template <class Layar>
std::unique_ptr<Layar> bukaDiDepan()
{
    auto l = std::make_unique<Layar>();
    l->resize(1280, 800);
    l->show();
    l->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(l.get()));
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    return l;
}

// The same for a screen's list `LV1`.
template <class Layar>
QStringList kolom(const Layar* layar, int c)
{
    return kolom(layar->LV1, c);
}

// The items of a filter combo once a person entered it (which fills it), in
// the combo's order.
inline QStringList isiSetelahFokus(QComboBox* combo)
{
    QFocusEvent masuk(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(combo, &masuk);
    QStringList isi;
    for (int i = 0; i < combo->count(); ++i)
        isi << combo->itemText(i);
    return isi;
}

// Chooses an item of a filter combo as a user does: the user enters the combo
// (which fills it), then the item is clicked.
inline void pilih(QComboBox* combo, const QString& teks)
{
    QFocusEvent masuk(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(combo, &masuk);
    const int i = combo->findText(teks);
    ASSERT_GE(i, 0) << teks.toStdString();
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
}

// Opens the drop-down with a click on the arrow, clicks the item whose text
// is `teks` (the last item when empty) and waits for the list to close.
// Answers the text of the item clicked, or why none was.
inline QString pilihDenganMouse(QComboBox* c, const QString& teks = {})
{
    QStyleOptionComboBox opsi;
    opsi.initFrom(c);
    opsi.editable = c->isEditable();
    const QRect panah = c->style()->subControlRect(QStyle::CC_ComboBox, &opsi, QStyle::SC_ComboBoxArrow, c);
    QTest::mouseClick(c, Qt::LeftButton, {}, panah.isValid() ? panah.center() : c->rect().center());
    if (!QTest::qWaitFor([&] { return c->view()->isVisible(); }, 30000))
        return "(the list did not open)";
    const int baris = teks.isEmpty() ? c->count() - 1 : c->findText(teks);
    if (baris < 0)
        return "(no item " + teks + ")";
    const QModelIndex i = c->model()->index(baris, c->modelColumn(), c->rootModelIndex());
    const QString dipilih = i.data().toString();
    if (!QTest::qWaitForWindowExposed(c->view()->window()))
        return "(the list did not show)";
    c->view()->scrollTo(i);
    // The list takes no click in its first moments (a busy machine may need
    // a second click, as a hand would give).
    bool tertutup = false;
    for (int coba = 0; coba < 3 && !tertutup; ++coba) {
        QTest::qWait(QApplication::doubleClickInterval() + 30);
        QTest::mouseClick(c->view()->viewport(), Qt::LeftButton, {}, c->view()->visualRect(i).center());
        tertutup = QTest::qWaitFor([&] { return !c->view()->isVisible(); }, 5000);
    }
    if (!tertutup)
        return "(the list did not close)";
    QTest::qWait(20);
    return dipilih;
}

// Puts a text into a box of any kind a dialog has (line, text, editable
// combo), as setText would.
inline void aturKotak(QWidget* kotak, const QString& isi)
{
    if (auto* e = qobject_cast<QLineEdit*>(kotak))
        e->setText(isi);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(kotak))
        t->setPlainText(isi);
    else if (auto* c = qobject_cast<QComboBox*>(kotak))
        c->setEditText(isi);
    else
        ADD_FAILURE() << "no text box";
}

// The text of the last message shown, or empty when none was.
inline QString pesanTerakhir()
{
    return platform::MessageScript::shown().isEmpty() ? QString() : platform::MessageScript::lastText();
}
