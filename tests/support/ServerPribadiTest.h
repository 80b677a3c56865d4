#pragma once
// A test whose books are on a PostgreSQL server of its own, started for it,
// that gives up waiting on the server after kBatasMs (BatasWaktu=2 in
// kunci.ini). Skipped where the PostgreSQL programs are missing: a fixture's
// own SetUp returns at once when IsSkipped() or HasFatalFailure().

#include "core/Berkas.h"
#include "support/ProgramTest.h"
#include "support/ServerPribadi.h"

#include <memory>

inline constexpr int kBatasMs = 2000;

class ServerPribadiTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (!ServerPribadi::adaProgram())
            GTEST_SKIP() << "no PostgreSQL programs";
        server = std::make_unique<ServerPribadi>(lewatTcp());
        ASSERT_TRUE(server->jalan()) << server->galat().toStdString();
        ASSERT_TRUE(TulisFile(path("kunci.ini"), "[Database]\nBatasWaktu=2\n"));
        ASSERT_FALSE(server->buatBuku().isEmpty()) << server->galat().toStdString();
        siapkanBuku();
    }

    // What a test needs once the books on its server are ready (rows,
    // settings, a relay): not run when the test is skipped or failed
    // before.
    virtual void siapkanBuku() {}

    // Whether the server also listens on 127.0.0.1 (ServerPribadi(true)).
    virtual bool lewatTcp() const { return false; }

    std::unique_ptr<ServerPribadi> server;
};
