// Makes the ready empty database beside the program for a first run:
// "Tulmira.accdb" with every table, and database.ini naming it. An existing
// database is never touched, nor an existing database.ini, so later runs keep
// the user's data and choice.

#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/KunciDatabase.h"
#include "core/Skema.h"
#include "platform/Db.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString file = platform::besideProgram(QStringLiteral("Tulmira.accdb"));

    if (!QFile::exists(file)) {
        try {
            // A name not ending in "mdb" opens with the second key.
            KoneksiDB = db::Connection::create(file, KataSandiDatabase(2));
        } catch (const db::Error& e) {
            std::fprintf(stderr, "Cannot create %s: %s\n", qPrintable(file), e.what());
            return 1;
        }
        LokasiDB = file;
        const bool ok = RepairTable();
        KoneksiDB = db::Connection();
        if (!ok) {
            // A half-made file would stop the next run from trying again.
            QFile::remove(file);
            std::fprintf(stderr, "Cannot create the tables of %s\n", qPrintable(file));
            return 1;
        }
        std::printf("Created %s\n", qPrintable(file));
    }

    if (!QFile::exists(platform::besideProgram(QStringLiteral("database.ini")))) {
        LokasiDB = file;
        SimpanLokasiDatabase();
        std::printf("Wrote database.ini naming %s\n", qPrintable(file));
    }
    return 0;
}
