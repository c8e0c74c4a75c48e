/*
 * Serves asset files from a directory on disk or from a list in memory, behind one interface. Both
 * take relative paths and answer a missing file with nullopt. The directory is consulted anew on
 * each call, so nothing is cached here.
 */
#include "engine/assets/AssetSource.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fg {

DirectorySource::DirectorySource(std::string root) : root_(std::move(root)) {}

std::vector<std::string> DirectorySource::List() const {
    std::vector<std::string> out;
    std::error_code ec;
    std::filesystem::path root(root_);
    if (!std::filesystem::is_directory(root, ec)) return out;
    // A failed step ends the walk instead of throwing, and the paths found so far are still
    // returned.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec))
            out.push_back(std::filesystem::relative(it->path(), root, ec).generic_string());
    }
    // Directory order is unspecified; sorting makes it stable, and with it the choice AssetStore
    // makes between two files of the same name.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> DirectorySource::Read(const std::string& relativePath) const {
    // Only paths inside the root: no absolute paths, no "..".
    std::filesystem::path rel(relativePath);
    if (rel.is_absolute()) return std::nullopt;
    // Whole path parts are compared, so "a..b" passes while "maps/../x" is refused.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::ifstream in(std::filesystem::path(root_) / rel, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file gives an empty string, not nullopt.
    ss << in.rdbuf();
    return ss.str();
}

void MemorySource::Put(std::string relativePath, std::string content) {
    // Replacing in place keeps each path unique and its position in List unchanged.
    for (auto& f : files_) {
        if (f.first == relativePath) {
            f.second = std::move(content);
            return;
        }
    }
    files_.emplace_back(std::move(relativePath), std::move(content));
}

std::vector<std::string> MemorySource::List() const {
    std::vector<std::string> out;
    for (const auto& f : files_) out.push_back(f.first);
    return out;
}

std::optional<std::string> MemorySource::Read(const std::string& relativePath) const {
    for (const auto& f : files_)
        if (f.first == relativePath) return f.second;
    return std::nullopt;
}

}  // namespace fg
