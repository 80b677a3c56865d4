#pragma once
// The throwaway PostgreSQL server of the test command (scripts/test.sh sets
// TULMIRA_TEST_PG to its address, the maintenance database of a server
// reached through a Unix socket). Each test gets a database of its own, so
// tests still run side by side.

#include "platform/Db.h"

#include <QString>
#include <gtest/gtest.h>

// The server's address, or empty when the tests run without one.
QString AlamatServerUji();
// The engine the books of this run are on: the server when the test command
// runs a suite a second time for it (TULMIRA_TEST_MESIN=server, the CTest
// label "postgres"), else the file.
db::Engine MesinUji();
// Why the server cases are skipped when there is no server.
QString AlasanTanpaServer();
// The address of another database on the same server.
QString AlamatDatabaseUji(const QString& nama);

// A new database of this test: empty, or made from a repaired copy of every
// table (as "Repair Table" leaves a new book). Answers its address.
QString BuatDatabaseServerUji(bool siap);
// A new empty database of this test made from template0 with the locale
// options given ("LC_CTYPE 'C.UTF-8' LC_COLLATE 'C.UTF-8'"). Answers its
// address, empty when the server refused to make it.
QString BuatDatabaseServerUjiLokal(const QString& lokal);
// Drops a database this test made, also while something still holds it.
void HapusDatabaseServerUji(const QString& alamat);

// A statement on the maintenance database (roles, databases).
void PerintahServerUji(const QString& sql);

// Each engine once, named for the test's name ("/File", "/Server"); the
// server's cases carry the CTest label "postgres".
inline auto KeduaMesin() { return ::testing::Values(db::Engine::File, db::Engine::Server); }
std::string NamaMesin(const ::testing::TestParamInfo<db::Engine>& info);
