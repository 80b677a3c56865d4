/*
 * Fills a line edit and moves the cursor back from the end, so a long text shows its beginning.
 */
#include "platform/ui/IsiKotak.h"

#include <QLineEdit>

namespace platform {

void isiKotak(QLineEdit* kotak, const QString& teks)
{
    kotak->setText(teks);
    kotak->setCursorPosition(0);
}

}  // namespace platform
