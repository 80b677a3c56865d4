/*
 * Writes the text first, because setText moves the cursor itself.
 */
#include "platform/ui/TextFromStart.h"

#include <QLineEdit>

namespace platform {

void setTextFromStart(QLineEdit* kotak, const QString& teks)
{
    kotak->setText(teks);
    kotak->setCursorPosition(0);
}

}  // namespace platform
