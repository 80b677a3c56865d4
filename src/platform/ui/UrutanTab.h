#pragma once
// Tab follows the layout a person reads: each group top to bottom, the left
// column before the right one, a button beside a box right after that box,
// the command row last. The order is read from the window's layouts, not from
// the order the widgets were made in, so a box added to a layout later takes
// its place without a list to keep up to date. Hidden widgets keep their
// place too, so a button shown later (an edit mode's "Update") fits in.

#include <QList>
#include <QWidgetList>

class QWidget;

namespace platform {

// The widgets of `jendela` that Tab can reach, in the reading order of its
// layouts: box layouts in their direction, forms row by row, grids row by
// row (column by column where a cell spans several rows: columns of groups),
// the widget of a scroll area in its place. A widget that takes Tab itself
// (a box, a combo, a list, a button) is one stop; a container is read
// through its own layout. Other windows (dialogs it owns) are left out.
QWidgetList urutanTab(QWidget* jendela);

// Sets the Tab chain of `jendela` to urutanTab(). A stop's own parts (an
// editable combo's text box) move with it only when they follow it in the
// chain, as they do when the combo is made editable as soon as it is made;
// one made editable later leaves its text box behind, where Shift+Tab finds it. When the window is first
// shown the focus goes to `awal`, or when none is given to the first box a
// person fills: the first shown, enabled, editable box in that order that is
// not one of `sistem` (boxes the window fills itself, such as a drawn number).
void aturUrutanTab(QWidget* jendela, QWidget* awal = nullptr, const QWidgetList& sistem = {});

// The first box of `urutan` a person fills (see aturUrutanTab), or nullptr.
QWidget* kotakPertama(const QWidgetList& urutan, const QWidgetList& sistem = {});

}  // namespace platform
