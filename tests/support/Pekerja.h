#pragma once
// A test may start its own program again as a second process ("a second
// computer"): the program runs a worker registered under a name instead of
// its tests, with the arguments it was given, and ends with its answer.

#include <QStringList>

#include <functional>

using FungsiPekerja = std::function<int(const QStringList& argumen)>;

// Registers a worker; answers true, for a static initialiser.
bool DaftarPekerja(const char* nama, FungsiPekerja fungsi);
// The program's arguments name a worker ("--pekerja NAME ARG..."): runs it
// and answers its result in *hasil. False: an ordinary test run.
bool JalankanPekerja(const QStringList& argumen, int* hasil);
// The arguments that start worker `nama` in another process of this program.
QStringList ArgumenPekerja(const QString& nama, const QStringList& argumen);
// For a worker: opens the books the database.ini of program folder `folder`
// names, message boxes recorded instead of shown. False, the path told on
// stderr, when they cannot be opened.
bool BukaBukuPekerja(const QString& folder);
