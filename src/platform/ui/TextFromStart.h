#pragma once
// A box the program fills (a lookup, a picker, a stored row) shows its text
// from its first character, as a person reads it: setText alone leaves the
// cursor at the end, and a text longer than the box then shows only its tail
// ("n No. 12 RT 03 / RW 05, Malang").

#include <QString>

class QLineEdit;

namespace platform {

void setTextFromStart(QLineEdit* box, const QString& text);

}  // namespace platform
