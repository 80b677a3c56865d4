#pragma once
// A test of the database layer run on each engine: a new file in a folder of
// its own, or a new empty database of this test on the test server (skipped
// without one), dropped after the test.

#include "platform/Db.h"
#include "support/ServerUji.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class DbKeduaMesinTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override
    {
        if (GetParam() == db::Engine::Server) {
            if (AlamatServerUji().isEmpty())
                GTEST_SKIP() << AlasanTanpaServer().toStdString();
            alamat_ = BuatDatabaseServerUji(false);
        } else {
            alamat_ = QDir(dir.path()).filePath("a.db");
            db::Connection::create(alamat_, "k");
        }
    }
    void TearDown() override
    {
        db::Connection::setFailureHook({});
        if (GetParam() == db::Engine::Server && !alamat_.isEmpty())
            HapusDatabaseServerUji(alamat_);
    }
    // One more connection to the test's database, as another program has.
    // `batasMs`: the server connection's bound.
    db::Connection buka(int batasMs = db::kServerTimeoutMs) const
    {
        return GetParam() == db::Engine::Server ? db::Connection::connect(alamat_, QString(), batasMs)
                                                : db::Connection::open(alamat_, "k");
    }

    QTemporaryDir dir;
    QString alamat_;
};
