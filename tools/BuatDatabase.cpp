// Makes a database ready for the program.
//
//   BuatDatabase                 the empty book beside the program for a first
//                                run: "Tulmira.accdb" with every table, and
//                                database.ini naming it. An existing database
//                                or database.ini is never touched.
//   BuatDatabase URI             prepares the (empty) server database the
//                                PostgreSQL URI names: every table and column,
//                                as "Repair Table" makes them. A database
//                                whose locale folds letters beyond A-Z is
//                                refused, as is a copy to one.
//   BuatDatabase FILE URI        copies the whole book in FILE to that server
//                                database, in one transaction; a database that
//                                holds rows already is refused.
//
// The URI holds no password: it comes from PasswordServer in kunci.ini beside
// the program, or from libpq's own password file.

#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/KunciDatabase.h"
#include "core/SalinBuku.h"
#include "core/Skema.h"
#include "platform/Db.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

int bukuPertama()
{
    const QString file = platform::besideProgram(QStringLiteral("Tulmira.accdb"));
    if (!QFile::exists(file)) {
        try {
            // A name not ending in "mdb" opens with the second key.
            KoneksiDB = db::Connection::create(file, KataSandiDatabase(2));
        } catch (const db::Error& e) {
            std::fprintf(stderr, "Database %s tidak dapat dibuat: %s\n", qPrintable(file), e.what());
            return 1;
        }
        LokasiDB = file;
        const bool ok = RepairTable();
        KoneksiDB = db::Connection();
        if (!ok) {
            // A half-made file would stop the next run from trying again.
            QFile::remove(file);
            std::fprintf(stderr, "Tabel-tabel %s tidak dapat dibuat\n", qPrintable(file));
            return 1;
        }
        std::printf("Database dibuat: %s\n", qPrintable(file));
    }

    if (!QFile::exists(platform::besideProgram(QStringLiteral("database.ini")))) {
        LokasiDB = file;
        SimpanLokasiDatabase();
        std::printf("database.ini ditulis, menunjuk %s\n", qPrintable(file));
    }
    return 0;
}

// KoneksiDB on the server the URI names, as the program connects to it.
bool bukaServer(const QString& uri)
{
    if (!db::isServerUri(uri)) {
        std::fprintf(stderr, "Bukan alamat server PostgreSQL (postgresql://...): %s\n", qPrintable(uri));
        return false;
    }
    LokasiDB = uri;
    if (!Koneksi()) {
        std::fprintf(stderr, "%s\n", qPrintable(PesanServerGagal()));
        return false;
    }
    return true;
}

int siapkanServer(const QString& uri)
{
    if (!bukaServer(uri))
        return 1;
    QString alasan;
    if (!RepairTable(&alasan)) {
        if (!alasan.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(alasan));
        else
            std::fprintf(stderr, "Tabel-tabel %s tidak dapat dibuat (%s)\n", qPrintable(uri), qPrintable(strSQL));
        return 1;
    }
    if (!alasan.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(alasan));
    std::printf("Database server disiapkan: %s\n", qPrintable(uri));
    return 0;
}

int salin(const QString& file, const QString& uri)
{
    // Opened as the program opens it: the key follows the file's name.
    LokasiDB = file;
    if (!QFile::exists(file) || !Koneksi()) {
        std::fprintf(stderr, "Buku %s tidak dapat dibuka\n", qPrintable(file));
        return 1;
    }
    const db::Connection buku = KoneksiDB;
    if (!bukaServer(uri))
        return 1;
    const HasilSalin hasil = SalinBuku(buku);
    std::fprintf(hasil.berhasil ? stdout : stderr, "%s\n", qPrintable(hasil.pesan));
    return hasil.berhasil ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arg = app.arguments().mid(1);
    switch (arg.size()) {
    case 0:
        return bukuPertama();
    case 1:
        return siapkanServer(arg[0]);
    case 2:
        return salin(arg[0], arg[1]);
    default:
        std::fprintf(stderr, "Usage: BuatDatabase [FILE] [postgresql://user@host:port/database]\n");
        return 2;
    }
}
