/*
 * Falls through three stores in turn, the writable file, the same file read-only and an empty one
 * in memory, gathering the reasons for a single error line.
 */
#include "engine/storage/OpenStore.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"

namespace fg {

std::unique_ptr<KeyValueStore> OpenStore(const std::string& dataDir) {
    const std::string path = (std::filesystem::path(dataDir) / "ferngrit.db").string();
    std::string why;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // A folder that already exists leaves `ec` clear, so this is a real failure and the writable
    // open is skipped.
    if (ec) {
        why = ec.message();
    } else if (auto store = SqliteStore::Open(path, &why)) {
        log::Info("storage: {}", path);
        return store;
    }
    // A folder or file that cannot be written still holds the player's saves: show them, keep nothing.
    if (std::filesystem::is_regular_file(path, ec)) {
        std::string readWhy;
        if (auto store = SqliteStore::OpenReadOnly(path, &readWhy)) {
            log::Error("storage: {} cannot be written ({}); opened read-only, progress will not be kept", path,
                       why);
            return store;
        }
        why += "; read-only: " + readWhy;
    }
    log::Error("storage: cannot open {} ({}); nothing will be kept after this run", path, why);
    // Starts empty and accepts writes, so ReadOnly() is false here although nothing outlives the
    // run.
    return std::make_unique<MemoryStore>();
}

std::string DefaultDataDir() {
    return platform::DataDir();
}

}  // namespace fg
