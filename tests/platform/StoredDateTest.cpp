#include "platform/StoredDate.h"

#include <gtest/gtest.h>

// A day's text is ISO 8601's, years below 1000 with their leading zeros, and
// empty where ISO 8601 writes none.
TEST(StoredDateTest, ADaysTextIsItsIsoText)
{
    for (const QDate& d : {QDate(2026, 3, 5), QDate(999, 12, 31), QDate(9999, 12, 31), QDate(1, 1, 1), QDate()})
        EXPECT_EQ(platform::storedDayText(d), d.toString(Qt::ISODate)) << qPrintable(d.toString());
}
