/*
 * Converts between QColor and decimal colour numbers, with both reading overloads ending in the
 * same unpacking of bytes.
 */
#include "platform/ui/Colors.h"

namespace platform {

QColor colorFromNumber(qint64 number)
{
    // The mask drops higher bits, so 13156281 (0xC8BFB9) unpacks to 185, 191, 200 and -1 to white.
    const quint32 value = quint32(number) & 0xFFFFFFu;
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor colorFromNumber(const QString& number)
{
    qint64 value = 0;
    int i = 0;
    while (i < number.size() && number.at(i).isSpace())
        ++i;
    // Stop before the value could overflow: anything that long is no colour.
    for (int digits = 0; i < number.size() && number.at(i) >= u'0' && number.at(i) <= u'9' && digits < 12;
         ++i, ++digits)
        value = value * 10 + (number.at(i).unicode() - u'0');
    return colorFromNumber(value);
}

QString numberFromColor(const QColor& color)
{
    // Alpha is not stored, so a translucent colour reads back opaque.
    const qint64 value = qint64(color.red()) | (qint64(color.green()) << 8) | (qint64(color.blue()) << 16);
    return QString::number(value);
}

}  // namespace platform
