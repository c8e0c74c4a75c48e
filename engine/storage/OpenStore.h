#pragma once
// Opening the game's store, and where it lives by default.
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace fg {

// The store in `<dataDir>/ferngrit.db` (the folder is created when missing), held with a lock on
// `ferngrit.db.lock` while it is open. When another game holds that lock, or the file exists but cannot be
// written, it is opened read-only (ReadOnly() is true, one error line says so). A file there that is no
// store of ours (not a database, or another program's) is moved to `ferngrit.db.unreadable.<time>` and a
// new store started (KeptAside() names it). When nothing can be opened, one error line names the path and
// says that nothing will be kept, and an in-memory store is returned (Temporary()) so that the game still
// runs. Never returns null.
std::unique_ptr<KeyValueStore> OpenStore(const std::string& dataDir);

// The system's data folder of the game (platform::DataDir): on Linux `$XDG_DATA_HOME/ferngrit` when
// XDG_DATA_HOME is an absolute path, else `$HOME/.local/share/ferngrit` when HOME is set, else
// `./ferngrit-data`.
std::string DefaultDataDir();

}  // namespace fg
