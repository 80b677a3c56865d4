#pragma once
// Combos whose list is read afresh when a person enters them (filter lists,
// lookup lists). The focus also comes back to a combo when its own drop-down
// list closes after a click: refilling then would empty the list under the
// item just clicked and lose the choice. So the list is refilled only when a
// person enters the combo: with Tab, Shift+Tab, a click or a shortcut; not
// when the focus returns from the drop-down, from another window or a
// message box, nor when the program moves it.

#include <functional>

class QComboBox;

namespace platform {

void refillOnEntry(QComboBox* combo, std::function<void()> refill);

}  // namespace platform
