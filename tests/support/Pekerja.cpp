/*
 * Keeps a table of functions by name; when the program's arguments carry the mark and a name, the
 * matching function runs and its result goes back to the caller.
 */
#include "support/Pekerja.h"

#include "core/Global.h"
#include "core/Koneksi.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include <QHash>
#include <QString>

#include <cstdio>

namespace {

QHash<QString, FungsiPekerja>& daftar()
{
    // Built at the first call, so a static initialiser in another source file can register
    // whatever the order of initialisation.
    static QHash<QString, FungsiPekerja> semua;
    return semua;
}

const QString kTanda = QStringLiteral("--pekerja");

}  // namespace

bool DaftarPekerja(const char* nama, FungsiPekerja fungsi)
{
    daftar().insert(QString::fromLatin1(nama), std::move(fungsi));
    return true;
}

bool JalankanPekerja(const QStringList& argumen, int* hasil)
{
    if (argumen.size() < 3 || argumen[1] != kTanda)
        return false;
    // An unknown name still counts as handled, with result 2, so a mistyped worker does not become
    // a test run.
    const auto it = daftar().constFind(argumen[2]);
    *hasil = it == daftar().cend() ? 2 : (*it)(argumen.mid(3));
    return true;
}

QStringList ArgumenPekerja(const QString& nama, const QStringList& argumen)
{
    return QStringList{kTanda, nama} + argumen;
}

bool BukaBukuPekerja(const QString& folder)
{
    platform::setProgramFolderForTesting(folder);
    platform::MessageScript::enable();
    BacaLokasiDatabase();
    if (!Koneksi()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(LokasiDB));
        return false;
    }
    return true;
}
