/*
 * Turns asset names into files and keeps parsed records and templates for reuse. A scan fills one
 * name table per kind; lookups go through it to the source, and parsed results stay cached until
 * released. Deferred loads do their lookup at once, so a missing name is reported at the request,
 * then queue a closure that the frame loop's input phase or a direct flush runs later. Template
 * loading is recursive, because one template can copy another, and a shared set of names in
 * progress stops cycles.
 */
#include "engine/assets/AssetStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/time/FrameLoop.h"

namespace fg {
namespace {

// The name used for lookups. The last dot cuts, so "maps/town.v2.txt" gives "town.v2"; a leading
// dot belongs to the name, so ".keep" stays whole.
std::string Stem(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

// The result includes the dot. A dot in a folder name does not count: "maps.old/town" gives "".
std::string Extension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot);
}

// A file directly in the root gives "", which matches no kind in Rescan and so stays out of the
// index.
std::string TopFolder(const std::string& path) {
    size_t slash = path.find('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

AssetStore::AssetStore(std::unique_ptr<AssetSource> source, const ComponentRegistry& registry,
                       FrameLoop* loop)
    : source_(std::move(source)), registry_(registry), loop_(loop) {
    // The hook captures this store, so the destructor has to remove it, and the loop must outlive
    // the store.
    if (loop_) hook_ = loop_->Add(Phase::Input, [this](const FrameTime&) { FlushPending(); });
    Rescan();
}

AssetStore::~AssetStore() {
    if (loop_) loop_->Remove(hook_);
}

const char* AssetStore::KindName(Kind kind) {
    switch (kind) {
        case Kind::Text:
            return "text";
        case Kind::Record:
            return "record";
        case Kind::Template:
            return "template";
        case Kind::Art:
            return "art";
    }
    return "?";
}

// Rebuilds the names only. Parsed records and templates stay cached, so a changed file of those
// kinds shows up after Release.
void AssetStore::Rescan() {
    index_.clear();
    for (const auto& path : source_->List()) {
        std::string top = TopFolder(path);
        std::string ext = Extension(path);
        if (ext == ".md") continue;  // notes for people, not assets
        Kind kind;
        if (top == "tables" || top == "maps" || top == "text")
            kind = Kind::Text;
        else if (top == "records" && ext == ".json")
            kind = Kind::Record;
        else if (top == "templates" && ext == ".json")
            kind = Kind::Template;
        else if (top == "art" && ext == ".json")
            kind = Kind::Art;
        else
            continue;
        auto& names = index_[kind];
        std::string name = Stem(path);
        // Names are unique within a kind, not across kinds: maps/town.txt and text/town.txt clash,
        // while records/town.json may share the name. emplace leaves the first path in place, so
        // the order of List() decides which file wins.
        auto [it, fresh] = names.emplace(name, path);
        if (!fresh)
            log::Error("asset name '{}' is used twice: {} and {} (the first is kept)", name, it->second,
                       path);
    }
}

bool AssetStore::Has(Kind kind, const std::string& name) const {
    auto it = index_.find(kind);
    return it != index_.end() && it->second.count(name) != 0;
}

std::optional<std::string> AssetStore::PathOf(Kind kind, const std::string& name) const {
    auto it = index_.find(kind);
    if (it == index_.end()) return std::nullopt;
    auto f = it->second.find(name);
    if (f == it->second.end()) return std::nullopt;
    return f->second;
}

std::vector<std::string> AssetStore::Names(Kind kind) const {
    std::vector<std::string> out;
    auto it = index_.find(kind);
    if (it == index_.end()) return out;
    for (const auto& [name, path] : it->second) out.push_back(name);
    // The hash map has no useful order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Reads the file again on each call; texts are not cached as records are.
std::optional<std::string> AssetStore::Text(const std::string& name) {
    auto path = PathOf(Kind::Text, name);
    if (!path) {
        log::Error("asset not found: text '{}'", name);
        return std::nullopt;
    }
    auto text = source_->Read(*path);
    if (!text) log::Error("asset unreadable: text '{}' ({})", name, *path);
    return text;
}

// The store owns the result, which stays valid until Release(name) or the store's end; the
// unique_ptr keeps its address steady while the map grows. Failures are not cached, so the next
// call tries the file again.
const nlohmann::ordered_json* AssetStore::Record(const std::string& name) {
    if (auto it = records_.find(name); it != records_.end()) return it->second.get();
    auto path = PathOf(Kind::Record, name);
    if (!path) {
        log::Error("asset not found: record '{}'", name);
        return nullptr;
    }
    auto text = source_->Read(*path);
    if (!text) {
        log::Error("asset unreadable: record '{}' ({})", name, *path);
        return nullptr;
    }
    auto j = ParseJson<nlohmann::ordered_json>(*text, "record '" + name + "'");
    if (j.is_discarded()) {
        log::Error("{}: not valid JSON", *path);
        return nullptr;
    }
    auto& slot = records_[name];
    slot = std::make_unique<nlohmann::ordered_json>(std::move(j));
    return slot.get();
}

// Calls itself through the lambda below when a template copies another. If A copies B and B copies
// A, building_ holds A, then A and B; the second request for A finds no cached copy, fails to
// insert its name and gives null, which ends the recursion.
const Template* AssetStore::GetTemplate(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    auto path = PathOf(Kind::Template, name);
    if (!path) {
        log::Error("asset not found: template '{}'", name);
        return nullptr;
    }
    auto text = source_->Read(*path);
    if (!text) {
        log::Error("asset unreadable: template '{}' ({})", name, *path);
        return nullptr;
    }
    // Objects that copy another template find it here; a template that (indirectly) copies itself is refused.
    if (!building_.insert(name).second) {
        log::Error("{}: the template copies itself", *path);
        return nullptr;
    }
    auto t =
        Template::FromText(*text, *path, registry_, [this](const std::string& other) -> const GameObject* {
            const Template* base = GetTemplate(other);
            return base ? &base->Prototype() : nullptr;
        });
    // Done on failure too: a name left behind would make the next attempt look like a self-copy.
    building_.erase(name);
    if (!t) return nullptr;
    // The entry is made after a successful parse, so the cache lookup at the top cannot find an
    // unfinished template.
    auto& slot = templates_[name];
    slot = std::move(t);
    return slot.get();
}

GameObject* AssetStore::Instantiate(const std::string& name, Scene& scene, GameObject* parent,
                                    bool worldPositionStays) {
    const Template* t = GetTemplate(name);
    if (!t) return nullptr;
    return scene.Instantiate(t->Prototype(), parent, worldPositionStays);
}

void AssetStore::Later(std::function<void()> fn) {
    pending_.push_back(std::move(fn));
}

void AssetStore::LoadText(const std::string& name, std::function<void(const std::string&)> done) {
    auto text = Text(name);
    if (!text) return;
    // The text itself travels in the closure, so the callback gets the content as it was at the
    // request.
    Later([done = std::move(done), t = std::move(*text)] { done(t); });
}

void AssetStore::LoadRecord(const std::string& name,
                            std::function<void(const nlohmann::ordered_json&)> done) {
    if (!Record(name)) return;
    // Captures the name, not the pointer: a Release before the flush would free the record. The
    // second lookup normally hits the cache, or else reads the file again.
    Later([this, name, done = std::move(done)] {
        if (const auto* r = Record(name)) done(*r);
    });
}

void AssetStore::LoadTemplate(const std::string& name, std::function<void(const Template&)> done) {
    if (!GetTemplate(name)) return;
    // Looked up again by name for the same reason as in LoadRecord.
    Later([this, name, done = std::move(done)] {
        if (const auto* t = GetTemplate(name)) done(*t);
    });
}

// Parses the template now and creates the object at the flush. The scene is captured by reference,
// so it must still exist then.
void AssetStore::InstantiateAsync(const std::string& name, Scene& scene, GameObject* parent,
                                  std::function<void(GameObject*)> done) {
    if (!GetTemplate(name)) return;
    // The parent may go while the load waits: it tells us when it is freed.
    auto parentAlive = std::make_shared<bool>(true);
    if (parent != nullptr) parent->OnDestroyed([parentAlive] { *parentAlive = false; });
    Later([this, name, &scene, parent, parentAlive, done = std::move(done)] {
        // The flag is tested first, so a freed parent is not touched; the second test catches one
        // that still exists but is marked for destruction. Either way nothing is created and done
        // is not called.
        if (parent != nullptr && (!*parentAlive || parent->IsDestroyPending())) return;
        GameObject* o = Instantiate(name, scene, parent);
        if (o && done) done(o);
    });
}

void AssetStore::LoadSprite(const std::string& name, std::function<void(const Sprite*)> done) {
    const Sprite* s = sprites_ ? sprites_->FindSprite(name) : nullptr;
    if (!s) {
        log::Error("asset not found: sprite '{}'", name);
        return;
    }
    // Keeps the pointer found at the request, with no second lookup, so the sprite has to stay
    // loaded until the flush.
    Later([s, done = std::move(done)] { done(s); });
}

void AssetStore::LoadSpriteSheet(const std::string& name,
                                 std::function<void(const std::vector<const Sprite*>&)> done) {
    auto sheet = sprites_ ? sprites_->FindSheet(name) : std::vector<const Sprite*>{};
    if (sheet.empty()) {
        log::Error("asset not found: sprite sheet '{}'", name);
        return;
    }
    Later([sheet = std::move(sheet), done = std::move(done)] { done(sheet); });
}

// Frees the record and the template of this name, so pointers to them end here. The index keeps
// the name, and an unknown name does nothing.
void AssetStore::Release(const std::string& name) {
    records_.erase(name);
    templates_.erase(name);
}

void AssetStore::FlushPending() {
    if (pending_.empty()) return;
    // Callbacks may request more loads, which would grow the vector being walked. Taking the batch
    // out first sends those requests to pending_, where they wait for the next flush.
    auto batch = std::move(pending_);
    pending_.clear();
    for (auto& fn : batch) fn();
}

}  // namespace fg
