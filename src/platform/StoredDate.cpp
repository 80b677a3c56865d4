#include "platform/StoredDate.h"

namespace platform {

const QString kStoredDateTimeForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString storedDateTimeText(const QDateTime& value) { return value.toString(kStoredDateTimeForm); }

QString storedDateTimeText(const QDate& value) { return storedDateTimeText(QDateTime(value, QTime(0, 0))); }

QDateTime readStoredQDateTime(const QString& text)
{
    const QDateTime waktu = QDateTime::fromString(text, kStoredDateTimeForm);
    return waktu.isValid() ? waktu : QDateTime::fromString(text, Qt::ISODate);
}

}  // namespace platform
