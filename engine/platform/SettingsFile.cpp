/*
 * Chooses which settings.ini to read and, when only the old folder has one, copies it to the
 * config folder first. Filesystem errors are collected in an error_code, so a failed copy falls
 * back to the old path.
 */
#include "engine/platform/SettingsFile.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/Log.h"

namespace fg {

std::string LocateSettingsFile(const std::string& configDir, const std::string& oldDir) {
    namespace fs = std::filesystem;
    const fs::path current = fs::path(configDir) / "settings.ini";
    const fs::path old = fs::path(oldDir) / "settings.ini";
    std::error_code ec;
    // Nothing is copied when the new file exists, no old folder is given, both names lead to the
    // same folder, or the old path is no regular file.
    if (fs::exists(current, ec) || oldDir.empty() ||
        fs::equivalent(current.parent_path(), old.parent_path(), ec) || !fs::is_regular_file(old, ec))
        return current.string();

    // Copied through a temporary name, so a half-written file never takes the new place.
    const fs::path partial = fs::path(configDir) / "settings.ini.partial";
    fs::create_directories(configDir, ec);
    // Each step runs only if the one before succeeded.
    if (!ec) fs::copy_file(old, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(partial, current, ec);
    if (ec) {
        fs::remove(partial, ec);
        log::Info("settings: reading {}; settings now belong in {} (it could not be copied there)",
                  old.string(), current.string());
        return old.string();
    }
    log::Info("settings: copied {} to {}, where settings now belong; the old file is no longer read",
              old.string(), current.string());
    return current.string();
}

}  // namespace fg
