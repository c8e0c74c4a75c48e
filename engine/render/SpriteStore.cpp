/*
 * Loads sprite atlases and answers lookups by sprite name or by sheet. LoadAll finds the files and
 * passes their contents to LoadSheet, which checks the JSON and builds sprites; these and the
 * sprites from AddSheet all end in Add, where duplicates are refused and pixels inspected. The
 * lookups hand out pointers into sprites_, which stay valid as long as the store does because
 * entries are not removed. Bad input is logged and skipped, so one broken atlas or sprite does not
 * stop the others.
 */
#include "engine/render/SpriteStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonParse.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"

namespace fg {
namespace {

// The count must match exactly, which lets callers index the elements without further checks.
bool Numbers(const nlohmann::json& j, size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    return true;
}

}  // namespace

int SpriteStore::LoadAll(AssetStore& assets) {
    int sheets = 0;
    for (const std::string& name : assets.Names(AssetStore::Kind::Art)) {
        auto path = assets.PathOf(AssetStore::Kind::Art, name);
        auto text = path ? assets.ReadFile(*path) : std::nullopt;
        if (!text) {
            log::Error("atlas '{}': unreadable", name);
            continue;
        }
        // Parsed here just to learn the image's name; LoadSheet parses the text again because it
        // can also be called on its own.
        auto j = ParseJson(*text, "atlas '" + name + "'");
        if (j.is_discarded() || !j.is_object()) {
            log::Error("{}: not a JSON object", *path);
            continue;
        }
        std::string image = name + ".png";
        if (j.contains("image") && j["image"].is_string()) image = j["image"].get<std::string>();
        // The image is looked for beside its atlas: "art/ui/bar.json" with image "b.png" gives
        // "art/ui/b.png". A path without a slash gives the image name alone.
        size_t slash = path->find_last_of('/');
        std::string imagePath =
            (slash == std::string::npos ? std::string() : path->substr(0, slash + 1)) + image;
        std::string bytes;
        // Without graphics the image is not read at all. A missing image leaves the bytes empty,
        // and the sheet still loads with texture -1, so lookups by name keep working.
        if (graphics_ != nullptr) {
            auto png = assets.ReadFile(imagePath);
            if (!png) {
                log::Error("{}: image '{}' not found", *path, imagePath);
            } else {
                bytes = std::move(*png);
            }
        }
        if (LoadSheet(name, *text, bytes)) ++sheets;
    }
    return sheets;
}

bool SpriteStore::LoadSheet(const std::string& sheet, const std::string& atlasJson,
                            const std::string& imageBytes) {
    std::string where = "art/" + sheet + ".json";
    auto j = ParseJson(atlasJson, where);
    if (j.is_discarded() || !j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
        log::Error("{}: expected an object with a 'sprites' list", where);
        return false;
    }
    float ppu = 32;
    // A bad value is logged and 32 stays in force; zero is refused because sizes are divided by
    // this number.
    if (j.contains("pixelsPerUnit")) {
        if (j["pixelsPerUnit"].is_number() && j["pixelsPerUnit"].get<float>() > 0) {
            ppu = j["pixelsPerUnit"].get<float>();
        } else {
            log::Error("{}: 'pixelsPerUnit' must be a positive number", where);
        }
    }
    // A package's sprites are found only through their sheet, so packages may share sprite names.
    bool package = j.contains("package") && j["package"].is_boolean() && j["package"].get<bool>();
    int texture = -1;
    // All sprites of the sheet share this one texture, so it is loaded once before the loop.
    if (graphics_ != nullptr && !imageBytes.empty()) texture = graphics_->LoadTexture(imageBytes, sheet);
    sheets_[sheet];  // an atlas with no usable sprite is still a sheet
    for (const auto& e : j["sprites"]) {
        // A malformed entry costs that sprite alone; the loop goes on with the next.
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("rect") ||
            !Numbers(e["rect"], 4)) {
            log::Error("{}: a sprite needs a 'name' and a 'rect' [x, y, w, h]: {}", where, e.dump());
            continue;
        }
        Sprite s;
        s.name = e["name"].get<std::string>();
        s.texture = texture;
        const auto& r = e["rect"];
        s.x = r[0].get<int>();
        s.y = r[1].get<int>();
        s.w = r[2].get<int>();
        s.h = r[3].get<int>();
        s.pixelsPerUnit = ppu;
        // The pivot is optional, and a malformed one keeps the sprite's default, the middle of the
        // rectangle.
        if (e.contains("pivot")) {
            if (Numbers(e["pivot"], 2)) {
                s.pivot = {e["pivot"][0].get<float>(), e["pivot"][1].get<float>()};
            } else {
                log::Error("{}: sprite '{}': 'pivot' must be [x, y]", where, s.name);
            }
        }
        if (e.contains("border")) {
            if (Numbers(e["border"], 4)) {
                const auto& b = e["border"];
                s.borderLeft = b[0].get<int>();
                s.borderRight = b[1].get<int>();
                s.borderTop = b[2].get<int>();
                s.borderBottom = b[3].get<int>();
            } else {
                log::Error("{}: sprite '{}': 'border' must be [left, right, top, bottom]", where, s.name);
            }
        }
        Add(sheet, std::move(s), where, package);
    }
    return true;
}

// The sprites bring their own texture index. They are added as ordinary sprites, so their names
// must be free across all sheets that are not packages.
void SpriteStore::AddSheet(const std::string& sheet, const std::vector<Sprite>& sprites) {
    sheets_[sheet];
    for (const Sprite& s : sprites) Add(sheet, s, "sheet '" + sheet + "'");
}

// Takes the sprite by value so that it can be inspected and then moved into the store. A refused
// duplicate enters neither the name table nor its sheet's list.
void SpriteStore::Add(const std::string& sheet, Sprite sprite, const std::string& where, bool package) {
    if (!package && byName_.count(sprite.name)) {
        log::Error("{}: sprite name '{}' is already used (the first is kept)", where, sprite.name);
        return;
    }
    // Inspection has to come before the sprite is stored, since it writes to the sprite and the
    // tables hold const pointers.
    if (graphics_ != nullptr) graphics_->Inspect(sprite);
    sprites_.push_back(std::move(sprite));
    // The address is taken after the push; a deque does not move its elements when it grows at the
    // end, so earlier pointers hold as well.
    const Sprite* s = &sprites_.back();
    // Package sprites stay out of the name table, so FindSprite cannot reach them and SpriteCount
    // does not include them.
    if (!package) byName_[s->name] = s;
    sheets_[sheet].push_back(s);
}

const Sprite* SpriteStore::FindSprite(const std::string& name) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// Returns a copy of the list, in the order the sprites were added. An unknown sheet and a sheet
// without usable sprites both give an empty list.
std::vector<const Sprite*> SpriteStore::FindSheet(const std::string& name) {
    auto it = sheets_.find(name);
    return it == sheets_.end() ? std::vector<const Sprite*>{} : it->second;
}

}  // namespace fg
