#include "shell/DaftarModul.h"

#include <QHash>

namespace {

QHash<QString, std::function<void()>>& daftar()
{
    static QHash<QString, std::function<void()>> d;
    return d;
}

}  // namespace

void DaftarLayarModul(const QString& idTombol, std::function<void()> buka)
{
    if (buka)
        daftar().insert(idTombol, std::move(buka));
    else
        daftar().remove(idTombol);
}

bool AdaLayarModul(const QString& idTombol)
{
    return daftar().contains(idTombol);
}

bool BukaLayarModul(const QString& idTombol)
{
    const auto it = daftar().constFind(idTombol);
    if (it == daftar().constEnd())
        return false;
    // A copy: the opener may register or remove modules itself.
    const std::function<void()> buka = it.value();
    buka();
    return true;
}
