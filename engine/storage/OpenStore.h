#pragma once
// Opening the game's store, and where it lives by default.
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace fg {

// The store in `<dataDir>/ferngrit.db` (the folder is created when missing). When it exists but cannot be
// written, it is opened read-only (ReadOnly() is true, one error line says so). When it cannot be opened,
// one error line names the path and says that nothing will be kept, and an in-memory store is returned
// instead so that the game still runs. Never returns null.
std::unique_ptr<KeyValueStore> OpenStore(const std::string& dataDir);

// The system's data folder of the game (platform::DataDir): on Linux `$XDG_DATA_HOME/ferngrit` when
// XDG_DATA_HOME is an absolute path, else `$HOME/.local/share/ferngrit` when HOME is set, else
// `./ferngrit-data`.
std::string DefaultDataDir();

}  // namespace fg
