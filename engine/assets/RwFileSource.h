#pragma once
// Asset files read through SDL's file layer (SDL_RWFromFile), which reads files on desktop and the APK's
// assets on Android. An APK's folders cannot be listed, so the file list comes from the asset index that
// the build writes at the root: one path per line, relative to the root, '/' between folders.
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetSource.h"

namespace fg {

// Name of the index file at the root of every asset folder.
inline constexpr const char* kAssetIndexName = "asset-index.txt";

class RwFileSource : public AssetSource {
  public:
    // `root` is a folder ("" for the APK's assets on Android). The index is read at once; without one the
    // source lists nothing (one error line).
    explicit RwFileSource(std::string root);

    // The index was read.
    bool HasIndex() const { return hasIndex_; }
    std::vector<std::string> List() const override { return files_; }
    // Paths inside the root only: absolute paths and ".." are refused.
    std::optional<std::string> Read(const std::string& relativePath) const override;
    std::string Describe() const override { return root_.empty() ? "(app assets)" : root_; }
    const std::string& Root() const { return root_; }

    // Reads a whole file through SDL_RWFromFile; nothing when it cannot be opened or read.
    static std::optional<std::string> ReadFile(const std::string& path);
    // The paths of an index text, in its order (blank lines skipped, "\r\n" accepted).
    static std::vector<std::string> ParseIndex(const std::string& text);

  private:
    std::string PathOf(const std::string& relativePath) const;

    std::string root_;
    std::vector<std::string> files_;
    bool hasIndex_ = false;
};

}  // namespace fg
