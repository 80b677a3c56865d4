/*
 * Gives each test a database of its own on a shared PostgreSQL server. All administration goes
 * through one maintenance connection per test program, and a ready database is copied from a
 * template that is built once and found again by a fingerprint of the schema. Names made here
 * start with "uji_", and the dropping function acts on that form alone, so it leaves the template
 * and the maintenance database in place.
 */
#include "support/ServerUji.h"

#include "core/Global.h"
#include "core/Skema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

db::Connection& pemeliharaan()
{
    // Opened at the first call and kept until the program ends. If connecting throws, the static
    // stays unset and the next call tries again.
    static db::Connection c = db::Connection::connect(AlamatServerUji(), QString());
    return c;
}

// The repaired database new books are copied from, named after the schema
// it holds, so a changed schema never meets an old copy. Made once per
// server, under a lock, as test programs start side by side.
QString templat()
{
    static QString nama;
    if (!nama.isEmpty())
        return nama;
    // The form of the indexes the repair makes, changed with it.
    QByteArray sidik = "filter(kolom,rowid) cari(gin_trgm);";
    QStringList tabel = TabelRepair();
    tabel << QStringLiteral("Pengaturan");
    for (const QString& t : tabel) {
        // Name, type and key mark of each column go into the fingerprint, so changing any of them
        // gives a template of another name.
        for (const KolomSkema& k : KolomTabel(t))
            sidik += (t + k.nama + k.tipe + (k.kunci ? QStringLiteral("*") : QString())).toUtf8() + ';';
        sidik += KolomFilter(t).join(QLatin1Char(',')).toUtf8() + '|';
        for (const QStringList& cari : KolomCari(t))
            sidik += cari.join(QLatin1Char(',')).toUtf8() + '/';
    }
    // Lower-case letters, digits and underscores only: the name is used without quotes in the
    // statements, which PostgreSQL folds to lower case, and compared as plain text with datname.
    const QString dicari =
        QStringLiteral("tulmira_mal_") +
        QString::fromLatin1(QCryptographicHash::hash(sidik, QCryptographicHash::Sha256).toHex().left(16));
    db::Connection& admin = pemeliharaan();
    // The lock belongs to the session, so it is taken and released on the same connection. A
    // second program waits here, and then finds the finished template by its count of 1.
    admin.scalar(QStringLiteral("SELECT pg_advisory_lock(4711)"));
    try {
        if (admin.scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"), {dicari}).toInt() == 0) {
            // Made under another name and renamed when whole: a run cut
            // short leaves no half-made copy behind that name.
            const QString baru = dicari + QStringLiteral("_baru");
            // Removes what a run that was cut short left under the working name; FORCE ends
            // sessions still in it.
            admin.execScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(baru));
            admin.execScript(QStringLiteral("CREATE DATABASE %1").arg(baru));
            // RepairTable() works on the global connection, so the globals point at the new
            // database for its run. They are put back before the rename, which PostgreSQL refuses
            // while a session is in the database.
            const db::Connection simpan = KoneksiDB;
            const QString lokasi = LokasiDB;
            LokasiDB = AlamatDatabaseUji(baru);
            KoneksiDB = db::Connection::connect(LokasiDB, QString());
            const bool ok = RepairTable();
            KoneksiDB = simpan;
            LokasiDB = lokasi;
            // A template left empty would fail every later test of the run
            // for another reason: it keeps its working name, to go next time.
            if (ok)
                admin.execScript(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(baru, dicari));
            else
                ADD_FAILURE() << "repairing the template database on the server failed";
        }
    } catch (const db::Error& e) {
        ADD_FAILURE() << "the server's template database: " << e.what();
    }
    admin.scalar(QStringLiteral("SELECT pg_advisory_unlock(4711)"));
    nama = dicari;
    return nama;
}

}  // namespace

QString AlamatServerUji() { return qEnvironmentVariable("TULMIRA_TEST_PG").trimmed(); }

db::Engine MesinUji()
{
    // Upper or lower case does not matter; unset or any other value means the file engine.
    return qEnvironmentVariable("TULMIRA_TEST_MESIN").compare(QLatin1String("server"), Qt::CaseInsensitive) == 0
               ? db::Engine::Server
               : db::Engine::File;
}

QString AlasanTanpaServer()
{
    return QStringLiteral("no test server: TULMIRA_TEST_PG is not set (scripts/test.sh starts one and sets it)");
}

QString AlamatDatabaseUji(const QString& nama)
{
    // scheme://authority[/database][?options]: the database is replaced.
    static const QRegularExpression bagian(QStringLiteral("^([a-z]+://[^/?]*)(/[^?]*)?(\\?.*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = bagian.match(AlamatServerUji());
    return m.captured(1) + QLatin1Char('/') + nama + m.captured(3);
}

namespace {

QString namaDatabaseBaru()
{
    // The process id keeps programs running side by side apart, the counter the databases within
    // one: process 812 makes uji_812_1, then uji_812_2.
    static int nomor = 0;
    return QStringLiteral("uji_%1_%2").arg(QCoreApplication::applicationPid()).arg(++nomor);
}

}  // namespace

QString BuatDatabaseServerUji(bool siap)
{
    const QString nama = namaDatabaseBaru();
    try {
        // A failure is reported to the running test, yet the address is still returned.
        pemeliharaan().execScript(siap ? QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nama, templat())
                                       : QStringLiteral("CREATE DATABASE %1").arg(nama));
    } catch (const db::Error& e) {
        ADD_FAILURE() << "cannot make a database on the test server: " << e.what();
    }
    return AlamatDatabaseUji(nama);
}

QString BuatDatabaseServerUjiLokal(const QString& lokal)
{
    const QString nama = namaDatabaseBaru();
    try {
        // PostgreSQL accepts an encoding or locale that differs from the template's only when
        // copying template0.
        pemeliharaan().execScript(
            QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' %2").arg(nama, lokal));
    } catch (const db::Error& e) {
        ADD_FAILURE() << "cannot make a database with " << lokal.toStdString() << " on the test server: " << e.what();
        return {};
    }
    return AlamatDatabaseUji(nama);
}

void HapusDatabaseServerUji(const QString& alamat)
{
    // An address whose database has another form of name is silently left alone.
    static const QRegularExpression nama(QStringLiteral("/(uji_[0-9_]+)(\\?|$)"));
    const QRegularExpressionMatch m = nama.match(alamat);
    if (!m.hasMatch())
        return;
    try {
        pemeliharaan().execScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m.captured(1)));
    } catch (const db::Error& e) {
        ADD_FAILURE() << "cannot drop a test database: " << e.what();
    }
}

// Errors are not caught here, so a refused statement throws db::Error to the test.
void PerintahServerUji(const QString& sql) { pemeliharaan().execScript(sql); }

std::string NamaMesin(const ::testing::TestParamInfo<db::Engine>& info)
{
    // GoogleTest allows only letters, digits and underscores in these names, and each must be
    // unique.
    return info.param == db::Engine::Server ? "Server" : "File";
}
