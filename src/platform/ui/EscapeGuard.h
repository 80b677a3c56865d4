#pragma once
// Escape in an input dialog: with nothing changed since the dialog was filled
// (or last saved) it presses the dialog's "Keluar"; with changes it first asks
// whether to drop them, and "No" leaves the dialog as it was. What counts is
// what the editable boxes hold (texts, combos, check boxes, dates), so a
// change typed and typed back is no change.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QAbstractButton;
class QDialog;
class QWidget;

namespace platform {

class EscapeGuard : public QObject {
    Q_OBJECT
public:
    // Watches `dialog` (and is owned by it); `keluar` is the button Escape
    // stands for. What the boxes hold when the dialog is first shown is its
    // unchanged state.
    EscapeGuard(QDialog* dialog, QAbstractButton* keluar);

    // What the boxes hold now is the unchanged state: after a save that
    // keeps the dialog open, or a fresh start within it.
    void markUnchanged();
    // A box whose value is no part of what the dialog saves (a print choice).
    void ignore(QWidget* box);
    bool hasChanges() const;

    // The question Escape asks when something changed.
    static QString question();

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    QHash<QWidget*, QString> values() const;

    QDialog* dialog_;
    QPointer<QAbstractButton> keluar_;
    QSet<QWidget*> ignored_;
    QHash<QWidget*, QString> unchanged_;
    bool marked_ = false;
    bool shown_ = false;
};

}  // namespace platform
