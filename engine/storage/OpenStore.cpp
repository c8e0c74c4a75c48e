#include "engine/storage/OpenStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

// An exclusive lock on `<dataDir>/ferngrit.db.lock`, held while the store is open: a second game on the
// same folder sees it taken. -1 when it is taken; -2 when no lock file can be made (a read-only folder).
int LockDataDir(const fs::path& lockPath) {
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -2;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    close(fd);
    return -1;
}

// Moves the file (and its journal files) to `<file>.unreadable.<time>`; the new name, or empty on failure.
std::string KeepAside(const std::string& path) {
    std::string stamp = NowLocalText();
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    std::string aside = path + ".unreadable." + stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = path + ".unreadable." + stamp + "." + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) return {};
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        std::error_code sideEc;
        if (fs::exists(path + side, sideEc)) fs::rename(path + side, aside + side, sideEc);
    }
    return aside;
}

std::unique_ptr<KeyValueStore> Temporary(const std::string& path, const std::string& why) {
    log::Error("storage: cannot open {} ({}); nothing will be kept after this run", path, why);
    auto store = std::make_unique<MemoryStore>();
    store->MarkTemporary();
    return store;
}

}  // namespace

std::unique_ptr<KeyValueStore> OpenStore(const std::string& dataDir) {
    const std::string path = (fs::path(dataDir) / "ferngrit.db").string();
    std::string why;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return Temporary(path, ec.message());

    int lock = LockDataDir(fs::path(dataDir) / "ferngrit.db.lock");
    if (lock == -1) {
        // Another game plays from this folder: its saves would be overwritten by ours and ours by its.
        std::string readWhy;
        if (auto store = SqliteStore::OpenReadOnly(path, &readWhy)) {
            log::Error("storage: another game is using {}; opened read-only, progress will not be kept",
                       path);
            store->MarkInUseElsewhere();
            return store;
        }
        return Temporary(path, "another game is using it; read-only: " + readWhy);
    }
    bool notOurs = false;
    auto store = SqliteStore::Open(path, &why, &notOurs);
    if (!store && notOurs) {
        // Not a store of ours (another file, another program's database): keep it as it is and start anew.
        std::string aside = KeepAside(path);
        if (!aside.empty()) {
            log::Error("storage: {} is not a save of this game ({}); kept as {} and a new save started", path,
                       why, aside);
            store = SqliteStore::Open(path, &why);
            if (store) store->NoteKeptAside(aside);
        } else {
            why += "; it could not be moved aside";
        }
    }
    if (store) {
        if (lock >= 0) store->HoldLock(lock);
        log::Info("storage: {}", path);
        return store;
    }
    if (lock >= 0) close(lock);
    // A folder or file that cannot be written still holds the player's saves: show them, keep nothing.
    if (!notOurs && fs::is_regular_file(path, ec)) {
        std::string readWhy;
        if (auto readOnly = SqliteStore::OpenReadOnly(path, &readWhy)) {
            log::Error("storage: {} cannot be written ({}); opened read-only, progress will not be kept",
                       path, why);
            return readOnly;
        }
        why += "; read-only: " + readWhy;
    }
    return Temporary(path, why);
}

std::string DefaultDataDir() {
    return platform::DataDir();
}

}  // namespace fg
