/*
 * Keeps two lists for the life of the program: the registered modules and the openers by button
 * id. DaftarModul fills both for a module with a button and a list screen, while DaftarLayarModul
 * sets an opener alone. The ribbon and rights lists are sorted afresh from the modules on each
 * call.
 */
#include "shell/DaftarModul.h"

#include "shell/Jendela.h"

#include <QHash>

#include <algorithm>

namespace {

// A local static is built on first use, so registering works however early it happens.
QHash<QString, std::function<void()>>& pembuka()
{
    static QHash<QString, std::function<void()>> d;
    return d;
}

QVector<ModulShell>& modul()
{
    static QVector<ModulShell> d;
    return d;
}

// The modules that have a place `tempat` gives (none: not among them),
// ordered by it.
QVector<ModulShell> terurut(const std::function<std::optional<int>(const ModulShell&)>& tempat)
{
    // Holds pointers into the registry, so `tempat` must not register a module during the walk.
    QVector<std::pair<int, const ModulShell*>> ada;
    for (const ModulShell& m : std::as_const(modul())) {
        if (const std::optional<int> t = tempat(m))
            ada.push_back({*t, &m});
    }
    // Modules that state the same place keep the order they were registered in.
    std::stable_sort(ada.begin(), ada.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QVector<ModulShell> hasil;
    for (const auto& [t, m] : std::as_const(ada))
        hasil << *m;
    return hasil;
}

}  // namespace

void DaftarModul(ModulShell baru)
{
    if (baru.pita && baru.layar) {
        // The opener takes its own copy of `layar`, because `baru` is moved into the list below.
        DaftarLayarModul(baru.nama, [layar = baru.layar] { jendela::bukaLayar(*layar.jenis, layar.buat); });
    }
    // A name already registered is replaced where it stands, so it keeps its position in
    // SemuaModulShell.
    auto it = std::find_if(modul().begin(), modul().end(), [&](const ModulShell& m) { return m.nama == baru.nama; });
    if (it != modul().end())
        *it = std::move(baru);
    else
        modul() << std::move(baru);
}

QVector<ModulShell> SemuaModulShell() { return modul(); }

QVector<ModulShell> ModulPita()
{
    return terurut([](const ModulShell& m) { return m.pita ? std::optional<int>(m.pita->urut) : std::nullopt; });
}

QVector<ModulShell> ModulHak()
{
    return terurut([](const ModulShell& m) { return m.hak ? std::optional<int>(m.hak->urut) : std::nullopt; });
}

void DaftarLayarModul(const QString& idTombol, std::function<void()> buka)
{
    if (buka)
        pembuka().insert(idTombol, std::move(buka));
    else
        pembuka().remove(idTombol);
}

bool AdaLayarModul(const QString& idTombol)
{
    return pembuka().contains(idTombol);
}

bool BukaLayarModul(const QString& idTombol)
{
    const auto it = pembuka().constFind(idTombol);
    if (it == pembuka().constEnd())
        return false;
    // A copy: the opener may register or remove modules itself.
    const std::function<void()> buka = it.value();
    buka();
    return true;
}
