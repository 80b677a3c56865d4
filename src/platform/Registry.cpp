/*
 * Keeps registry-style values in an INI file and tells the user's country. settingsKey() folds
 * root key, key path and value name into one slash-separated key, and reading and writing share
 * it, so a value is found again where it was put. The test overrides, the recorded writes and the
 * sync count sit in one State object. Reads and writes open the store anew through
 * registryFilePath(), so a changed override takes effect at the next call.
 */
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
    int syncs = 0;
};

State& state()
{
    static State s;
    return s;
}

QString rootName(qint32 rootKey)
{
    // Root keys are signed and have the top bit set, so they arrive negative; as unsigned numbers
    // they match the labels below.
    switch (static_cast<quint32>(rootKey)) {
    case 0x80000000u: return QStringLiteral("HKEY_CLASSES_ROOT");
    case 0x80000001u: return QStringLiteral("HKEY_CURRENT_USER");
    case 0x80000002u: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case 0x80000003u: return QStringLiteral("HKEY_USERS");
    // Eight hexadecimal digits, padded with zeros: root 5 gives "ROOT_00000005".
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
    // Both slashes separate and empty parts drop out, so "\Control Panel\\International" and
    // "Control Panel/International" lead to the same key.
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
    return writeRegistryValues(rootKey, {{keyPath, valueName, value}});
}

bool writeRegistryValues(qint32 rootKey, const QList<RegistryValue>& values)
{
    // All keys are built before anything is recorded or stored, so one refused name leaves both
    // the record and the store as they were.
    QStringList keys;
    for (const RegistryValue& v : values) {
        const auto key = settingsKey(rootKey, v.keyPath, v.valueName);
        if (!key)
            return false;
        keys << *key;
    }
    if (state().recording) {
        // The record takes the key path as the caller spelled it, not the folded key, and is made
        // before the outcome of the write is known.
        for (const RegistryValue& v : values)
            state().writes << rootName(rootKey) + QLatin1Char('\\') + v.keyPath + QLatin1Char('\\') + v.valueName +
                                  QLatin1Char('=') + v.value;
    }
    // The store is read once and written back once, whatever the number of
    // values: each sync is a disk write.
    QSettings store(registryFilePath(), QSettings::IniFormat);
    for (int i = 0; i < values.size(); ++i)
        store.setValue(keys[i], values[i].value);
    store.sync();
    // Counts attempts, with or without recording, and also when the status below reports an error.
    ++state().syncs;
    return store.status() == QSettings::NoError;
}

QString readRegistry(qint32 rootKey, const QString& keyPath, const QString& valueName, bool* found)
{
    const auto key = settingsKey(rootKey, keyPath, valueName);
    QSettings store(registryFilePath(), QSettings::IniFormat);
    // A refused name has no key and so reads as not there.
    const bool there = key && store.contains(*key);
    if (found)
        *found = there;
    return there ? store.value(*key).toString() : QString();
}

QString userCountryEnglishName()
{
    // Tested for presence, not content: an empty text set as the country is answered as it is,
    // unlike the empty file override.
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
    state().syncs = 0;
}

void RegistryRecorder::disable()
{
    // The sync count stays readable after this; enable() and clear() set it back to zero.
    state().recording = false;
    state().writes.clear();
}

bool RegistryRecorder::enabled() { return state().recording; }
const QStringList& RegistryRecorder::writes() { return state().writes; }
int RegistryRecorder::syncs() { return state().syncs; }
void RegistryRecorder::clear()
{
    state().writes.clear();
    state().syncs = 0;
}

}  // namespace platform
