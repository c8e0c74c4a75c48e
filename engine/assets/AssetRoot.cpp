/*
 * Builds an ordered list of folders that may hold the assets, then picks the first one that proves
 * usable. A place counts when its index can be read and each required file is both listed and
 * readable, so a partly copied folder is passed over. The two steps share one label, which marks
 * the configured folder. An empty root is a real place, the app package, and not a failure.
 */
#include "engine/assets/AssetRoot.h"

#include <filesystem>
#include <set>
#include <sstream>

#include "engine/assets/RwFileSource.h"
#include "engine/platform/Log.h"

#ifndef FERNGRIT_SHARE_FROM_PROGRAM
#define FERNGRIT_SHARE_FROM_PROGRAM "../share/games/ferngrit"
#endif

namespace fg {
namespace {

// FindAssetRoot compares this text by content to recognise the configured folder, so no other
// candidate may carry it.
constexpr const char* kSettingWhat = "the asset_dir setting";

// An empty dir adds no slash, which keeps package paths relative: "" and "a.json" give "a.json",
// not "/a.json".
std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

std::vector<AssetRootCandidate> AssetRootCandidates(const std::string& programDir,
                                                    const std::string& setting) {
    std::vector<AssetRootCandidate> out;
    if (!setting.empty()) out.push_back({setting, kSettingWhat});
    if (programDir.empty()) {
        out.push_back({"", "the app package"});
    } else {
        out.push_back({Join(programDir, "assets"), "next to the program"});
        // Normalising folds the "..": with the default macro, /usr/games gives
        // /usr/share/games/ferngrit/assets.
        const auto share =
            std::filesystem::path(Join(Join(programDir, FERNGRIT_SHARE_FROM_PROGRAM), "assets"));
        out.push_back({share.lexically_normal().string(), "the installed share folder"});
    }
    return out;
}

std::optional<std::string> FindAssetRoot(const std::vector<AssetRootCandidate>& candidates,
                                         const std::vector<std::string>& required, std::string* problem) {
    std::string tried;
    for (const AssetRootCandidate& c : candidates) {
        auto index = RwFileSource::ReadFile(Join(c.root, kAssetIndexName));
        std::string missing;
        if (index) {
            std::set<std::string> listed;
            std::istringstream lines(*index);
            for (std::string line; std::getline(lines, line);) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                listed.insert(line);
            }
            // A listed file is also read, because an index can name a file that was not copied.
            // With nothing required, a readable index is enough.
            for (const std::string& file : required)
                if (!listed.contains(file) || !RwFileSource::ReadFile(Join(c.root, file)))
                    missing += (missing.empty() ? "" : ", ") + file;
        }
        if (index && missing.empty()) {
            log::Info("assets: {} ({})", c.root.empty() ? "(app package)" : c.root, c.what);
            return c.root;
        }
        if (c.what == kSettingWhat) {
            if (!index)
                log::Error("assets: asset_dir {} holds no {}; looking elsewhere", c.root, kAssetIndexName);
            else
                log::Error("assets: asset_dir {} lacks what the game needs ({}); looking elsewhere", c.root,
                           missing);
        }
        if (!tried.empty()) tried += ", ";
        tried += (c.root.empty() ? std::string("(app package)") : c.root) + " (" + c.what + ")";
    }
    std::string line = fmt::format(
        "assets: no asset folder found (looked in {}); reinstall the game or set asset_dir", tried);
    log::Error(line);
    // Moved last, since the log call above still needs the text.
    if (problem != nullptr) *problem = std::move(line);
    return std::nullopt;
}

}  // namespace fg
