#pragma once
// Where asset files come from: a folder on desktop, an APK's assets on Android later.
#include <optional>
#include <string>
#include <vector>

namespace fg {

class AssetSource {
  public:
    virtual ~AssetSource() = default;
    // Every file, as a path relative to the asset root with '/' separators.
    virtual std::vector<std::string> List() const = 0;
    virtual std::optional<std::string> Read(const std::string& relativePath) const = 0;
    // A readable description of the root, for log lines.
    virtual std::string Describe() const = 0;
};

// Files under a directory of the file system.
class DirectorySource : public AssetSource {
  public:
    explicit DirectorySource(std::string root);
    std::vector<std::string> List() const override;
    std::optional<std::string> Read(const std::string& relativePath) const override;
    std::string Describe() const override { return root_; }
    const std::string& Root() const { return root_; }

  private:
    std::string root_;
};

// Files held in memory (unit tests).
class MemorySource : public AssetSource {
  public:
    void Put(std::string relativePath, std::string content);
    std::vector<std::string> List() const override;
    std::optional<std::string> Read(const std::string& relativePath) const override;
    std::string Describe() const override { return "memory"; }

  private:
    std::vector<std::pair<std::string, std::string>> files_;
};

}  // namespace fg
