#pragma once
// A small button beside a box ("Auto", "-", "...", the button that opens a
// lookup list's editor) is no Tab stop: Tab goes from box to box, so a blank
// or a Tab meant for the next box never presses it. The keyboard reaches it
// by a key that its tooltip names and that does what a click does.
//
// The same deed has the same key in every dialog:
//   F4         in a code box: its picker (as F4 opens a combo's list)
//   F2         in a box with a lookup list: the list's editor (F2 edits)
//   Ctrl+Up    anywhere in the dialog: the next number or code ("Auto")
//   Ctrl+Down  anywhere in the dialog: one number or code back ("-")

#include <QKeySequence>
#include <QString>

class QAbstractButton;
class QWidget;

namespace platform {

QKeySequence pickerKey();
QKeySequence listEditorKey();
QKeySequence nextNumberKey();
QKeySequence previousNumberKey();

// Makes `button` a button beside a box: no Tab stop, and a click leaves the
// focus where it was; its tooltip is `tip` with the key in brackets. The key
// clicks it while the focus is in `box` (or in its parts, an editable
// combo's text), or anywhere in the button's window when no box is given; a
// hidden or disabled button takes no click, from the key either.
void makeSideButton(QAbstractButton* button, const QKeySequence& key, const QString& tip, QWidget* box = nullptr);

}  // namespace platform
