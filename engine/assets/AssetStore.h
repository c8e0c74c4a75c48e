#pragma once
// The asset store, addressed by name (a file's name without folder and extension):
//   text assets    tables/, maps/, text/      any extension        LoadText
//   asset records  records/                   .json                LoadRecord
//   templates      templates/ (any depth)     .json                LoadTemplate, Instantiate
//   sprites        art/                       .png + .json atlas   LoadSprite, LoadSpriteSheet (through a
//                                                                  SpriteSource that the renderer sets)
// Asynchronous loads call back on a later frame, on the main thread. A missing name logs one error line and
// never calls back.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetSource.h"
#include "engine/core/Template.h"

namespace fg {

class ComponentRegistry;
class FrameLoop;
class GameObject;
class Scene;
struct Sprite;

// Finds sprites by name; the renderer's sprite store implements it.
class SpriteSource {
  public:
    virtual ~SpriteSource() = default;
    virtual const Sprite* FindSprite(const std::string& name) = 0;
    // The sprites of one sheet in atlas order; empty when there is no such sheet.
    virtual std::vector<const Sprite*> FindSheet(const std::string& name) = 0;
};

class AssetStore {
  public:
    enum class Kind { Text, Record, Template, Art };

    // With a loop, async callbacks run at the start of the next frame; without one, on FlushPending().
    AssetStore(std::unique_ptr<AssetSource> source, const ComponentRegistry& registry,
               FrameLoop* loop = nullptr);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // Re-reads the file list.
    void Rescan();
    bool Has(Kind kind, const std::string& name) const;
    // The file behind a name, relative to the root.
    std::optional<std::string> PathOf(Kind kind, const std::string& name) const;
    std::vector<std::string> Names(Kind kind) const;
    const AssetSource& Source() const { return *source_; }

    // Immediate forms; a missing name logs one error line and gives nothing.
    std::optional<std::string> Text(const std::string& name);
    const nlohmann::ordered_json* Record(const std::string& name);
    const Template* GetTemplate(const std::string& name);
    GameObject* Instantiate(const std::string& name, Scene& scene, GameObject* parent = nullptr,
                            bool worldPositionStays = false);
    // Reads any file under the root (sprites' pixels and atlases).
    std::optional<std::string> ReadFile(const std::string& relativePath) const {
        return source_->Read(relativePath);
    }

    // Asynchronous forms.
    void LoadText(const std::string& name, std::function<void(const std::string&)> done);
    void LoadRecord(const std::string& name, std::function<void(const nlohmann::ordered_json&)> done);
    void LoadTemplate(const std::string& name, std::function<void(const Template&)> done);
    void InstantiateAsync(const std::string& name, Scene& scene, GameObject* parent,
                          std::function<void(GameObject*)> done);
    void LoadSprite(const std::string& name, std::function<void(const Sprite*)> done);
    void LoadSpriteSheet(const std::string& name,
                         std::function<void(const std::vector<const Sprite*>&)> done);

    // Drops the parsed copy; the next load reads the file again.
    void Release(const std::string& name);

    void SetSpriteSource(SpriteSource* sprites) { sprites_ = sprites; }
    SpriteSource* Sprites() const { return sprites_; }

    // Runs the callbacks of every load requested before this call.
    void FlushPending();
    size_t PendingCount() const { return pending_.size(); }

  private:
    void Later(std::function<void()> fn);
    static const char* KindName(Kind kind);

    std::unique_ptr<AssetSource> source_;
    const ComponentRegistry& registry_;
    FrameLoop* loop_;
    int hook_ = 0;
    std::map<Kind, std::unordered_map<std::string, std::string>> index_;
    std::unordered_map<std::string, std::unique_ptr<nlohmann::ordered_json>> records_;
    std::unordered_map<std::string, std::unique_ptr<Template>> templates_;
    std::vector<std::function<void()>> pending_;
    std::set<std::string> building_;  // templates being parsed (copies of copies)
    SpriteSource* sprites_ = nullptr;
};

}  // namespace fg
