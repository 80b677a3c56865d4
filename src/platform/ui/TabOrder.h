#pragma once
// Tab follows the layout a person reads: each group top to bottom, the left
// column before the right one, the command row last. Tab stops are the boxes
// a person fills, then the command buttons; not stops are
//   - the small buttons beside a box, reached by their keys instead
//     (SideButton.h),
//   - read-only boxes, whenever they are read-only,
//   - boxes the program filled (a looked-up name, a drawn number) while they
//     hold what the program put there (markFilledByProgram below).
// A person can still click into any box. The order is read from the window's
// layouts, not from the order the widgets were made in, so a box added to a
// layout later takes its place without a list to keep up to date. Hidden
// widgets keep their place too, so a button shown later (an edit mode's
// "Update") fits in, as does a box that comes back into the Tab chain.

#include <QList>
#include <QWidgetList>

class QWidget;

namespace platform {

// The widgets of `window` that Tab reaches now, in the reading order of its
// layouts: box layouts in their direction, forms row by row, grids row by
// row (column by column where a cell spans several rows: columns of groups),
// the widget of a scroll area in its place. A widget that takes Tab itself
// (a box, a combo, a list, a button) is one stop; a container is read
// through its own layout. Other windows (dialogs it owns) are left out.
QWidgetList readingTabOrder(QWidget* window);

// Sets the Tab chain of `window` to the reading order, and from then on
// keeps each read-only box out of it while it is read-only. A stop's own
// parts (an editable combo's text box) move with it only when they follow it
// in the chain, as they do when the combo is made editable as soon as it is
// made; one made editable later leaves its text box behind, where Shift+Tab
// finds it. When the window is first shown the focus goes to `first`, or when
// none is given to the first box a person fills: the first shown, enabled,
// editable stop in that order that is not one of `filledByWindow` (boxes the window
// fills itself, such as the date).
void setReadingTabOrder(QWidget* window, QWidget* first = nullptr, const QWidgetList& filledByWindow = {});

// The first box of `order` a person fills (see setReadingTabOrder), or nullptr.
QWidget* firstBoxToFill(const QWidgetList& order, const QWidgetList& filledByWindow = {});

// The program has just written `box` (a line or text box). `byProgram`:
// what it holds came from the program (a lookup found its row, a number was
// drawn), so it leaves the Tab chain until its text changes otherwise; false
// (the lookup found nothing, the box was emptied) brings it back.
void markFilledByProgram(QWidget* box, bool byProgram);

}  // namespace platform
