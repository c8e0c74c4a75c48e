#pragma once
// Finding the asset folder at start. Tried in order, the first holding an asset index wins:
//   1. the asset_dir setting, when it is set;
//   2. `assets` next to the program (the build tree, a portable copy; the app package on Android);
//   3. the installed share folder, found from the program's folder (`<prefix>/games/ferngrit` ->
//      `<prefix>/share/games/ferngrit/assets`), so an installed tree may be moved or staged anywhere.
#include <optional>
#include <string>
#include <vector>

namespace fg {

struct AssetRootCandidate {
    std::string root;
    std::string what;  // for log lines: "the asset_dir setting", ...
};

// `programDir` as platform::ProgramDir gives it (empty: the app package's own assets).
std::vector<AssetRootCandidate> AssetRootCandidates(const std::string& programDir,
                                                    const std::string& setting);

// The first candidate with a readable index that lists, and holds, every file of `required` (the files
// the program cannot start without). A set asset_dir without them gets an error line; when none has
// them, one error line names every place tried (also put in `problem` when given) and nothing is returned.
std::optional<std::string> FindAssetRoot(const std::vector<AssetRootCandidate>& candidates,
                                         const std::vector<std::string>& required = {},
                                         std::string* problem = nullptr);

}  // namespace fg
