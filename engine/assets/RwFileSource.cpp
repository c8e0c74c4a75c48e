/*
 * Reads assets through SDL's file layer and takes the list of files from an index file in the root
 * instead of walking folders. The constructor loads that index once; reads go straight to the path
 * and do not check it against the list.
 */
#include "engine/assets/RwFileSource.h"

#include <SDL.h>

#include <filesystem>

#include "engine/platform/Log.h"

namespace fg {

// Trailing slashes go because PathOf adds its own, but a lone "/" is kept, since an empty root
// means no prefix at all.
RwFileSource::RwFileSource(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    auto index = ReadFile(PathOf(kAssetIndexName));
    if (!index) {
        log::Error("assets: no {} in {}: no assets can be found", kAssetIndexName, Describe());
        return;
    }
    hasIndex_ = true;
    files_ = ParseIndex(*index);
}

std::string RwFileSource::PathOf(const std::string& relativePath) const {
    return root_.empty() ? relativePath : root_ + "/" + relativePath;
}

std::optional<std::string> RwFileSource::Read(const std::string& relativePath) const {
    std::filesystem::path rel(relativePath);
    if (relativePath.empty() || rel.is_absolute()) return std::nullopt;
    // Any ".." part is refused, even where the path would end up inside the root.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return ReadFile(PathOf(relativePath));
}

std::optional<std::string> RwFileSource::ReadFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) return std::nullopt;
    std::string bytes;
    // A negative size means unknown. It only turns off the reserve and the length check below; the
    // loop reads until nothing more comes.
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
    char buffer[64 * 1024];
    bool failed = false;
    for (;;) {
        // A file of 100,000 bytes arrives as 65,536, then 34,464, then 0, and the total matches
        // the size.
        size_t got = SDL_RWread(rw, buffer, 1, sizeof buffer);
        if (got == 0) {
            // SDL 2 reports a read error only through SDL_GetError; a short file ends the same way, so
            // compare with the size when it is known.
            failed = size >= 0 && static_cast<Sint64>(bytes.size()) != size;
            break;
        }
        bytes.append(buffer, got);
    }
    SDL_RWclose(rw);
    if (failed) return std::nullopt;
    return bytes;
}

std::vector<std::string> RwFileSource::ParseIndex(const std::string& text) {
    std::vector<std::string> files;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line needs no newline: "a\r\n\nb" gives "a" and "b", with the carriage return
        // and the blank line dropped.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) files.push_back(std::move(line));
        start = end + 1;
    }
    return files;
}

}  // namespace fg
