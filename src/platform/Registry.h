#pragma once
// Registry values under a root key, and the user's country. The values live
// in the program's own INI store in the user's configuration folder, with the
// same key paths and value names; the desktop's settings are never touched.
// Tests point the store at a file of their own, fix the country, and can keep
// every write in order.

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The current user's root key, the only one the program uses.
inline constexpr qint32 kRootCurrentUser = static_cast<qint32>(0x80000001u);

// Sets the named string value of the key path ("Control Panel\International")
// under the root key, creating the key. Answers false when the store could not
// be written.
bool writeRegistry(qint32 rootKey, const QString& keyPath, const QString& valueName, const QString& value);
// One value of writeRegistryValues().
struct RegistryValue {
    QString keyPath;
    QString valueName;
    QString value;
};
// Sets several values under the root key in order, with one write of the
// store to disk. Answers false when a name is refused (nothing is written
// then) or the store could not be written.
bool writeRegistryValues(qint32 rootKey, const QList<RegistryValue>& values);
// The named value; the empty text when it is not there (*found says which).
QString readRegistry(qint32 rootKey, const QString& keyPath, const QString& valueName, bool* found = nullptr);

// The store's file.
QString registryFilePath();
// An empty path gives the default file back.
void setRegistryFileForTesting(const QString& path);

// The English name of the user's country from the desktop's locale ("United
// States" for en_US); the empty text when the locale names no country.
QString userCountryEnglishName();
// std::nullopt gives the desktop's country back.
void setUserCountryForTesting(std::optional<QString> country);

// Keeps every write, in order, as "<root>\<key path>\<value name>=<value>".
// Writes still reach the store.
class RegistryRecorder {
public:
    static void enable();
    static void disable();
    static bool enabled();
    static const QStringList& writes();
    // How many times the store was written to disk since enable() or clear().
    static int syncs();
    static void clear();
};

}  // namespace platform
