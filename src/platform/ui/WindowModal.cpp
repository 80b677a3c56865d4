/*
 * Ties a dialog to its owner's top-level window and sets its modality before showing it.
 */
#include "platform/ui/WindowModal.h"

#include <QDialog>

namespace platform {

void showWindowModal(QDialog* dialog, QWidget* owner)
{
    if (!dialog)
        return;
    if (owner) {
        QWidget* window = owner->window();
        // Passing the flags keeps it a separate window; setParent alone would embed it.
        if (dialog->parentWidget() != window)
            dialog->setParent(window, dialog->windowFlags() | Qt::Dialog);
        dialog->setWindowModality(Qt::WindowModal);
    } else {
        dialog->setWindowModality(Qt::NonModal);
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace platform
