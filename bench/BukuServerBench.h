#pragma once
// The benchmarks' books on the throwaway server (TULMIRA_BENCH_PG): a
// statement on its maintenance database, and the file's book of a size
// copied there once per run, as the tool copies a book.

#include "BenchSupport.h"
#include "core/SalinBuku.h"

#include <QElapsedTimer>

#include <libpq-fe.h>

#include <cstdio>
#include <memory>

using Pg = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Hasil = std::unique_ptr<PGresult, decltype(&PQclear)>;

// A connection to `alamat`; ends the run when the server cannot be reached.
inline Pg sambung(const QString& alamat)
{
    Pg c(PQconnectdb(alamat.toUtf8().constData()), &PQfinish);
    if (PQstatus(c.get()) != CONNECTION_OK)
        qFatal("cannot reach the benchmark server: %s", PQerrorMessage(c.get()));
    return c;
}

// Runs `sql` on `c` and answers its result; ends the run when it fails.
inline Hasil perintah(PGconn* c, const char* sql)
{
    Hasil r(PQexec(c, sql), &PQclear);
    const ExecStatusType s = PQresultStatus(r.get());
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        qFatal("statement failed: %s (%s)", PQerrorMessage(c), sql);
    return r;
}

// Runs `sql` on a connection of its own to the database at `alamat` (the
// server's maintenance database unless named).
inline void perintahAdmin(const QString& sql, const QString& alamat = alamatServer())
{
    perintah(sambung(alamat).get(), sql.toUtf8().constData());
}

// The book of size n in the server's database `awalan`_n, copied from the
// file's book the first time in the run, opened as KoneksiDB and named in
// database.ini. Answers its address.
inline QString bukaBukuDiServer(int n, const QString& awalan)
{
    static QHash<QString, QString> disalin;
    const QString nama = QStringLiteral("%1_%2").arg(awalan).arg(n);
    if (!disalin.contains(nama)) {
        bukaBukuBench(n);
        const db::Connection file = KoneksiDB;
        perintahAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nama));
        perintahAdmin(QStringLiteral("CREATE DATABASE %1").arg(nama));
        LokasiDB = alamatDatabase(nama);
        if (!Koneksi())
            qFatal("cannot open the benchmark book on the server");
        QElapsedTimer jam;
        jam.start();
        const HasilSalin h = SalinBuku(file);
        if (!h.berhasil)
            qFatal("copying the book to the server failed: %s", qPrintable(h.pesan));
        fprintf(stderr, "copied the book of %d rows per table (%lld rows) to the server in %.1f s\n", n,
                static_cast<long long>(h.baris), jam.elapsed() / 1000.0);
        // The server's own sweep of fresh rows (autovacuum, a minute or so
        // after a copy) and the checkpoint after it would otherwise land in
        // some cases' halves and not in others'; they are done here, before
        // any timing. The copy's statistics are the copy's own: not redone.
        perintahAdmin(QStringLiteral("VACUUM"), LokasiDB);
        perintahAdmin(QStringLiteral("CHECKPOINT"));
        disalin.insert(nama, LokasiDB);
    }
    LokasiDB = disalin.value(nama);
    SimpanLokasiDatabase();
    if (!Koneksi())
        qFatal("cannot open the benchmark book on the server");
    return LokasiDB;
}
