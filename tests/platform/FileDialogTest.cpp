/*
 * Queues answers for the file dialog, checks that requests use them in order and are recorded, and
 * separately checks how old bar-separated filters turn into Qt's form.
 */
#include "platform/FileDialog.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialog, ScriptAnswersInTurnThenCancelsAndRecordsEachRequest)
{
    platform::FileDialogScript::enable();
    platform::FileDialogScript::answer("/data/kas.db");
    platform::FileDialogScript::answer("");

    EXPECT_EQ(platform::chooseOpenFile(nullptr, "", "Excel file|*.xls"), "/data/kas.db");
    EXPECT_EQ(platform::chooseOpenFile(nullptr, "Pilih", "*.mdb"), "") << "a queued cancel";
    EXPECT_EQ(platform::chooseOpenFile(nullptr, "Lagi", "", "/tmp"), "") << "an empty queue cancels";

    // Three requests against two answers: the one that found the queue empty is recorded too.
    const auto& asked = platform::FileDialogScript::asked();
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[0].caption, "");
    EXPECT_EQ(asked[0].filter, "Excel file|*.xls");
    EXPECT_EQ(asked[1].caption, "Pilih");
    EXPECT_EQ(asked[2].folder, "/tmp");

    // Clearing empties the record but leaves the script enabled, so disabling is its own step;
    // without it, later tests in this process would still get scripted answers.
    platform::FileDialogScript::clear();
    EXPECT_TRUE(platform::FileDialogScript::asked().isEmpty());
    EXPECT_TRUE(platform::FileDialogScript::enabled());
    platform::FileDialogScript::disable();
    EXPECT_FALSE(platform::FileDialogScript::enabled());
}

TEST(FileDialog, OldStyleFiltersBecomeQtFilters)
{
    // Bars split label from patterns: "*.mdb;*.accdb" becomes "(*.mdb *.accdb)", "*.*" becomes
    // "*", and a trailing bar adds no filter.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Excel file|*.xls", "Excel file (*.xls)"},
        {"File Database Access 2000-2007  (*.mdb, * accdb)|*.mdb;*.accdb",
         "File Database Access 2000-2007  (*.mdb, * accdb) (*.mdb *.accdb)"},
        {"MDB Files|*.mdb|All Files|*.*", "MDB Files (*.mdb);;All Files (*)"},
        {"MDB Files|*.mdb|All Files|*.*|", "MDB Files (*.mdb);;All Files (*)"},
        {"Qt form (*.xls);;All (*)", "Qt form (*.xls);;All (*)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::qtFileFilter(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

}  // namespace
