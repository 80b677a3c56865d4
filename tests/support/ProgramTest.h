#pragma once
// Each test gets its own program folder in a temporary directory, with the
// message box, the shell and the clock in their recording forms, and (on
// request) a fresh database beside the program, repaired and opened: a file,
// or a database of its own on the test server.

#include "platform/Db.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const;
    // A ready empty database (all tables repaired) named in database.ini and
    // opened as KoneksiDB. Answers its path (on the server: its URI, `name`
    // unused).
    QString buatDatabase(const QString& name = QStringLiteral("Tulmira.accdb"));
    // Another connection to the database KoneksiDB is on, as a second
    // program would open it.
    static db::Connection koneksiLain();
    // The first column of every row of a query joined with `pemisah`, nulls
    // left out (as group_concat, which the server lacks, joins them).
    static QString gabungKolom(const QString& sql, const QVariantList& nilai = {},
                               const QString& pemisah = QStringLiteral(","));
    // A file's text, or empty when it cannot be read.
    static QString isiBerkas(const QString& path);
    // The three heading and the three footing lines of the printouts, in that
    // order.
    static void aturHeaderNilai(const QString& h01, const QString& h02, const QString& h03, const QString& h11,
                                const QString& h12, const QString& h13);

    QTemporaryDir folder;
    // Where buatDatabase makes the books: the file, or the test server when
    // the test runs on both engines (MesinUji()).
    db::Engine mesin = db::Engine::File;

private:
    QStringList databaseServer_;
};

// A test that runs once on the file and once on the server (instantiate with
// KeduaMesin() and NamaMesin from support/ServerUji.h). Without a test server
// the server's run is skipped: a fixture's own SetUp returns at once when
// IsSkipped().
class ProgramTestMesin : public ProgramTest, public ::testing::WithParamInterface<db::Engine> {
protected:
    void SetUp() override;
};

// A test on both engines over a ready empty database (buatDatabase), into
// which isiBuku() puts the rows the test starts from; a skipped server run
// makes nothing.
class BukuMesinTest : public ProgramTestMesin {
protected:
    void SetUp() override;
    virtual void isiBuku() {}
};

// The visible window of its own of that class (a dialog a screen opened), or
// nullptr.
template <class T>
T* jendelaTerbuka()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}
