#pragma once
// Inside the file engine: what the engine-neutral connection (Db.cpp) needs
// of the SQLCipher file (DbFile.cpp).

#include "platform/DbEngine.h"

#include <memory>

namespace db::file {

// Opens the encrypted file at `path` with `key`, or makes it when `create`
// (it must not exist yet).
std::shared_ptr<Handle> openHandle(const QString& path, const QString& key, bool create);

}  // namespace db::file
