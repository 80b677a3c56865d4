#pragma once
// Input dialogs stay open beside the program's work but block the window that
// owns them (and that window's parents): window-modal, not application-modal,
// and not by disabling the owner, which in Qt would disable its dialogs too.

class QDialog;
class QWidget;

namespace platform {

// Shows the dialog window-modal over the owner's window without waiting; the
// dialog is deleted when it closes. Without an owner it is shown modeless.
void showWindowModal(QDialog* dialog, QWidget* owner);

}  // namespace platform
