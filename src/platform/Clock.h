#pragma once
// The current date and time; tests set it to a fixed moment.

#include <QDateTime>

namespace platform {

QDateTime now();
QDate today();
// An invalid date-time gives the real clock back.
void setNowForTesting(const QDateTime& moment);

}  // namespace platform
