#include "platform/Registry.h"

#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

struct State {
    QString fileOverride;
    std::optional<QString> country;
    bool recording = false;
    QStringList writes;
};

State& state()
{
    static State s;
    return s;
}

QString rootName(qint32 rootKey)
{
    switch (static_cast<quint32>(rootKey)) {
    case 0x80000000u: return QStringLiteral("HKEY_CLASSES_ROOT");
    case 0x80000001u: return QStringLiteral("HKEY_CURRENT_USER");
    case 0x80000002u: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case 0x80000003u: return QStringLiteral("HKEY_USERS");
    default: return QStringLiteral("ROOT_%1").arg(static_cast<quint32>(rootKey), 8, 16, QLatin1Char('0'));
    }
}

// QSettings separates groups with "/"; registry paths use "\". A value name
// holding either would land in another key, so it is refused.
std::optional<QString> settingsKey(qint32 rootKey, const QString& keyPath, const QString& valueName)
{
    if (valueName.contains(QLatin1Char('/')) || valueName.contains(QLatin1Char('\\')))
        return std::nullopt;
    QStringList parts{rootName(rootKey)};
    const QStringList pathParts = QString(keyPath).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    parts += pathParts;
    parts << (valueName.isEmpty() ? QStringLiteral("@") : valueName);  // "@": the key's default value
    return parts.join(QLatin1Char('/'));
}

}  // namespace

QString registryFilePath()
{
    if (!state().fileOverride.isEmpty())
        return state().fileOverride;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Tulmira/registry.ini"));
}

void setRegistryFileForTesting(const QString& path) { state().fileOverride = path; }

bool writeRegistry(qint32 rootKey, const QString& keyPath, const QString& valueName, const QString& value)
{
    const auto key = settingsKey(rootKey, keyPath, valueName);
    if (!key)
        return false;
    if (state().recording)
        state().writes << rootName(rootKey) + QLatin1Char('\\') + keyPath + QLatin1Char('\\') + valueName +
                              QLatin1Char('=') + value;
    QSettings store(registryFilePath(), QSettings::IniFormat);
    store.setValue(*key, value);
    store.sync();
    return store.status() == QSettings::NoError;
}

QString readRegistry(qint32 rootKey, const QString& keyPath, const QString& valueName, bool* found)
{
    const auto key = settingsKey(rootKey, keyPath, valueName);
    QSettings store(registryFilePath(), QSettings::IniFormat);
    const bool there = key && store.contains(*key);
    if (found)
        *found = there;
    return there ? store.value(*key).toString() : QString();
}

QString userCountryEnglishName()
{
    if (state().country)
        return *state().country;
    const QLocale::Territory territory = QLocale::system().territory();
    if (territory == QLocale::AnyTerritory)
        return QString();
    return QLocale::territoryToString(territory);
}

void setUserCountryForTesting(std::optional<QString> country) { state().country = std::move(country); }

void RegistryRecorder::enable()
{
    state().recording = true;
    state().writes.clear();
}

void RegistryRecorder::disable()
{
    state().recording = false;
    state().writes.clear();
}

bool RegistryRecorder::enabled() { return state().recording; }
const QStringList& RegistryRecorder::writes() { return state().writes; }
void RegistryRecorder::clear() { state().writes.clear(); }

}  // namespace platform
