#pragma once
// What every benchmark program shares: a program folder of its own, a fresh
// repaired database opened as KoneksiDB, and the body of main().

#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/KunciDatabase.h"
#include "core/Skema.h"
#include "platform/Clock.h"
#include "platform/Db.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>
#include <benchmark/benchmark.h>

inline QTemporaryDir& folderBench()
{
    static QTemporaryDir dir;
    return dir;
}

// A new key-protected database beside the program, repaired, named in
// database.ini and opened as KoneksiDB. Answers its path.
inline QString databaseBaru(const QString& nama)
{
    const QString path = QDir(folderBench().path()).filePath(nama);
    QFile::remove(path);
    KoneksiDB = db::Connection::create(path, KataSandiDatabase(2));
    LokasiDB = path;
    SimpanLokasiDatabase();
    if (!RepairTable())
        qFatal("repairing the benchmark database failed");
    return path;
}

// A receipt of 125,000 into cash account KAS0 from contact KON1, numbered
// `faktur`, as its dialog hands it to the save.
inline QVariantMap barisPenerimaanBench(const QString& faktur)
{
    return {{QStringLiteral("Faktur"), faktur},
            {QStringLiteral("Tanggal"), platform::today()},
            {QStringLiteral("Keterangan"), QStringLiteral("Setoran")},
            {QStringLiteral("Jumlah"), QStringLiteral("125000")},
            {QStringLiteral("AkunKontakKode"), QStringLiteral("KON1")},
            {QStringLiteral("AkunKontakNama"), QStringLiteral("Kontak 1")},
            {QStringLiteral("AkunKasKode"), QStringLiteral("KAS0")},
            {QStringLiteral("AkunKasNama"), QStringLiteral("Kas 0")}};
}

inline int jalankanBenchmark(int argc, char** argv, void (*siapkan)() = nullptr)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setProgramFolderForTesting(folderBench().path());
    if (siapkan)
        siapkan();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
