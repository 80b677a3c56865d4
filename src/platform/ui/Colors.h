#pragma once
// Colours are kept in settings and globals as decimal colour numbers in the
// Windows byte order: blue in the high byte, red in the low one
// (blue * 65536 + green * 256 + red).

#include <QColor>
#include <QString>

namespace platform {

// "13156281" -> red 185, green 191, blue 200. The text is read leniently, like
// the rest of the program's numbers: its leading digits after any blanks; no
// digits give black. Only the low 24 bits carry a colour.
QColor colorFromNumber(const QString& number);
QColor colorFromNumber(qint64 number);

// The reverse: the decimal text of a colour.
QString numberFromColor(const QColor& color);

}  // namespace platform
