#include "support/Pekerja.h"

#include <QHash>
#include <QString>

namespace {

QHash<QString, FungsiPekerja>& daftar()
{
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
    const auto it = daftar().constFind(argumen[2]);
    *hasil = it == daftar().cend() ? 2 : (*it)(argumen.mid(3));
    return true;
}

QStringList ArgumenPekerja(const QString& nama, const QStringList& argumen)
{
    return QStringList{kTanda, nama} + argumen;
}
