/*
 * Supplies the current time from one place, so that a test can freeze it for now() and today()
 * together.
 */
#include "platform/Clock.h"

namespace platform {

namespace {
QDateTime& fixedMoment()
{
    static QDateTime moment;
    return moment;
}
}  // namespace

QDateTime now()
{
    return fixedMoment().isValid() ? fixedMoment() : QDateTime::currentDateTime();
}

QDate today() { return now().date(); }

// An invalid moment, which is also the starting state, makes now() read the system clock again.
void setNowForTesting(const QDateTime& moment) { fixedMoment() = moment; }

}  // namespace platform
