/*
 * Stops Escape from closing a dialog with unsaved edits until the user agrees. The first show
 * records the value of each editable box, and a later Escape collects the values again and
 * compares the two sets. The guard watches the dialog through an event filter and belongs to it as
 * a child object.
 */
#include "platform/ui/EscapeGuard.h"

#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace platform {

EscapeGuard::EscapeGuard(QDialog* dialog, QAbstractButton* keluar)
    : QObject(dialog), dialog_(dialog), keluar_(keluar)
{
    dialog_->installEventFilter(this);
}

// May be called again to make the present values the new baseline; the first show overwrites one
// taken earlier.
void EscapeGuard::markUnchanged()
{
    unchanged_ = values();
    marked_ = true;
}

// Call this before the baseline is taken: a box already recorded there would be absent from later
// values and count as a change.
void EscapeGuard::ignore(QWidget* box) { ignored_.insert(box); }

bool EscapeGuard::hasChanges() const { return marked_ && values() != unchanged_; }

QString EscapeGuard::question()
{
    return QStringLiteral("Perubahan belum disimpan. Tutup dan buang perubahan?");
}

QHash<QWidget*, QString> EscapeGuard::values() const
{
    QHash<QWidget*, QString> hasil;
    const auto diabaikan = [this](const QWidget* w) {
        // Walks up the parents, so ignoring a container also leaves out the boxes inside it.
        for (const QWidget* p = w; p && p != dialog_; p = p->parentWidget()) {
            if (ignored_.contains(const_cast<QWidget*>(p)))
                return true;
        }
        return false;
    };
    for (QWidget* w : dialog_->findChildren<QWidget*>()) {
        // A picker or list editor opened from the dialog is a window of its own.
        if (w->window() != dialog_ || diabaikan(w))
            continue;
        // A read-only box only shows what follows from the others.
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!e->isReadOnly())
                hasil.insert(w, e->text());
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            if (!p->isReadOnly())
                hasil.insert(w, p->toPlainText());
        } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
            if (!t->isReadOnly())
                hasil.insert(w, t->toPlainText());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // Compared by shown text, so moving to another item with the same text is no change.
            hasil.insert(w, c->currentText());
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
            if (!s->isReadOnly())
                hasil.insert(w, s->text());
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            hasil.insert(w, static_cast<QAbstractButton*>(w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    return hasil;
}

bool EscapeGuard::eventFilter(QObject* obj, QEvent* event)
{
    if (obj != dialog_)
        return QObject::eventFilter(obj, event);
    // The dialogs are filled before they are shown: the first show is the
    // unchanged state (a later show, after a minimise, is not).
    if (event->type() == QEvent::Show && !shown_) {
        shown_ = true;
        markUnchanged();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() != Qt::Key_Escape || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Consuming the key on any answer but Yes keeps QDialog from rejecting on Escape by itself.
    if (hasChanges() &&
        showMessage(question(), QString(), MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No, dialog_) != MsgAnswer::Yes)
        return true;
    // Clicking the exit button runs whatever is connected to it; a missing, hidden or disabled one
    // cannot serve, so the dialog is closed directly.
    if (keluar_ && keluar_->isVisible() && keluar_->isEnabled())
        keluar_->click();
    else
        dialog_->close();
    return true;
}

}  // namespace platform
