// The templates and animation clips: every name they use exists, the pooled kinds are all there, and the
// hero's figure and numbers are the ones the level checker assumes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderComponents.h"
#include "game/config/AssetRecordConfigs.h"
#include "game/config/GameLayers.h"
#include "game/config/HeroMotion.h"
#include "tests/game/content/ContentFiles.h"

namespace ferngrit::content::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The world's template files by asset name (the file name without ".json"); screens live elsewhere.
std::map<std::string, Json> Templates() {
    // Keyed by file stem alone, so two files with the same name in different folders would share
    // one entry and only the one visited last would be tested. The paths handed to AssetJson are
    // made relative to AssetDir() first.
    std::map<std::string, Json> out;
    for (const char* folder : {"blocks", "items", "world", "creatures"})
        for (const auto& e : fs::recursive_directory_iterator(AssetDir() + "/templates/" + folder))
            if (e.path().extension() == ".json")
                out[e.path().stem().string()] = AssetJson(fs::relative(e.path(), AssetDir()).string());
    return out;
}

// The clips under text/anim, keyed by file stem as Templates() does. A template's Animator refers
// to a clip by this stem, while the clip's own "name" field is the state it plays; the tests below
// use both, so keep them apart.
std::map<std::string, Json> Clips() {
    std::map<std::string, Json> out;
    for (const auto& e : fs::recursive_directory_iterator(AssetDir() + "/text/anim"))
        if (e.path().extension() == ".json")
            out[e.path().stem().string()] = AssetJson(fs::relative(e.path(), AssetDir()).string());
    return out;
}

// Merges the "sprites" rows of the JSON files directly inside art into one set, so a sprite is
// found whichever file lists it. Subfolders are not visited.
std::set<std::string> SpriteNames() {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(AssetDir() + "/art"))
        if (e.path().extension() == ".json")
            for (const auto& s : AssetRows("art/" + e.path().filename().string(), "sprites"))
                names.insert(s.value("name", ""));
    return names;
}

// The member array of an object, or an empty one; a reference into the object itself.
const Json& Members(const Json& object, const char* name) {
    // Static, because the function returns a reference that must outlive the call. A missing
    // member and one that is not an array both end up here, so callers can loop without checking
    // first.
    static const Json kEmpty = Json::array();
    auto it = object.find(name);
    return it != object.end() && it->is_array() ? *it : kEmpty;
}

// Visits the object first and then its children, depth first. The path grows by one name per
// level, as in "tree/Sprite", and a child without a name appears as "GameObject"; the tests use
// the path only in failure messages.
void Walk(const Json& object, const std::string& path,
          const std::function<void(const Json&, const std::string&)>& visit) {
    visit(object, path);
    for (const auto& child : Members(object, "children"))
        Walk(child, path + "/" + child.value("name", "GameObject"), visit);
}

// Looks at the object's own components, not those of its children, and returns the first whose
// type matches exactly, or null. The pointer leads into the JSON passed in, so that JSON must stay
// alive and unchanged while it is used.
const Json* Component(const Json& object, const std::string& type) {
    for (const auto& c : Members(object, "components"))
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Resolves a slash-separated path one level at a time and returns null as soon as a level is
// missing. For "Root/Visual" the first slash is at 4, so "Root" is looked up and start becomes 5;
// the second search finds no slash, "Visual" is looked up and the loop ends. An empty path skips
// the loop and gives the object itself.
const Json* Child(const Json& object, const std::string& path) {
    const Json* at = &object;
    size_t start = 0;
    while (start <= path.size() && !path.empty()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Json* next = nullptr;
        // The loop does not stop at a match, so among siblings of the same name the last one is
        // taken.
        for (const auto& c : Members(*at, "children"))
            if (c.value("name", "") == name) next = &c;
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

// The two sets are kept apart for a reason: the first test accepts a type from either, but only
// names in kGameComponents may be reported as unknown by the engine's registry or count as a pool
// template's game component. A new component type has to be added to the right one.
const std::set<std::string> kEngineComponents = {"SpriteRenderer", "Animator",       "RigidBody",
                                                 "BoxCollider",    "CircleCollider", "PolygonCollider",
                                                 "ParticleBurst"};
const std::set<std::string> kGameComponents = {"BaseBlock",  "Block_Harm",  "Block_Random",   "Block_TNT",
                                               "Block_Tips", "BaseItem",    "BlockObject",    "Player",
                                               "Enemy",      "Enemy_Burst", "NeutralOrganism"};

TEST(Templates, UseOnlyKnownComponentsLayersSpritesAndClips) {
    // "Default" is put in by hand, so templates may name it whether or not kGameLayers lists it.
    std::set<std::string> layers = {"Default"};
    for (const auto& [i, name] : kGameLayers) layers.insert(std::string(name));
    auto sprites = SpriteNames();
    auto clips = Clips();
    auto templates = Templates();
    ASSERT_FALSE(templates.empty());
    for (const auto& [name, root] : templates) {
        Walk(root, name, [&](const Json& o, const std::string& where) {
            if (o.contains("layer")) {
                EXPECT_TRUE(layers.count(o.value("layer", ""))) << where;
            }
            for (const auto& c : Members(o, "components")) {
                std::string type = c.value("type", "");
                EXPECT_TRUE(kEngineComponents.count(type) || kGameComponents.count(type))
                    << where << ": " << type;
                for (const auto& [field, value] : c.items()) {
                    // Layer masks are recognised by field name and shape rather than by component
                    // type: a field with "Layer" or "layer" in its name that holds an array is
                    // read as a list of layer names. Fields of that name holding a single value
                    // are passed over.
                    bool mask =
                        field.find("Layer") != std::string::npos || field.find("layer") != std::string::npos;
                    if (!mask || !value.is_array()) continue;
                    for (const auto& l : value)
                        EXPECT_TRUE(layers.count(l.get<std::string>())) << where << "." << field;
                }
                // A renderer or burst without a "sprite" field is accepted; only a name that is
                // given has to exist.
                if ((type == "SpriteRenderer" || type == "ParticleBurst") && c.contains("sprite")) {
                    EXPECT_TRUE(sprites.count(c.value("sprite", "")))
                        << where << ": sprite " << c.value("sprite", "");
                }
                if (type != "Animator") continue;
                {
                    for (const auto& clip : c.value("clips", Json::array())) {
                        std::string clipName = clip.get<std::string>();
                        // A failed ASSERT leaves only this lambda, so the rest of this object is
                        // skipped while Walk carries on with its children. It also guards the
                        // clips[clipName] lookup below, which would otherwise insert an empty
                        // clip.
                        ASSERT_TRUE(clips.count(clipName)) << where << ": clip " << clipName;
                        for (const auto& track : clips[clipName]["tracks"]) {
                            std::string path = track.value("path", "");
                            // Track paths are relative to the object that carries the Animator,
                            // and an empty path means that object itself.
                            const Json* part = path.empty() ? &o : Child(o, path);
                            ASSERT_NE(part, nullptr)
                                << clipName << ": no part " << path << " under " << where;
                            bool drawsPart = false;
                            // One key that sets a sprite or a color is enough to require a
                            // SpriteRenderer on the part. Tracks without such keys may target a
                            // plain object.
                            for (const auto& k : track["keys"])
                                drawsPart = drawsPart || k.contains("sprite") || k.contains("color");
                            if (drawsPart) {
                                EXPECT_TRUE(Component(*part, "SpriteRenderer")) << clipName << ": " << path;
                            }
                        }
                    }
                }
            }
        });
    }
}

// Parses the templates with the real Template::FromJson while only render and physics components
// are registered, then sorts the logged errors: a complaint about a known game component is
// expected, anything else fails.
TEST(Templates, TheEngineReadsEveryFieldItKnows) {
    // Game components come later; until then they are the only thing the engine may complain about.
    NameGameLayers();
    fg::ComponentRegistry registry;
    fg::RegisterRenderComponents(registry);
    fg::RegisterPhysicsComponents(registry);
    fg::log::SetConsole(false);
    for (const auto& [name, json] : Templates()) {
        // Created anew for each template, so the errors read below belong to this one alone.
        fg::log::Capture capture;
        auto t = fg::Template::FromJson(json, name + ".json", registry);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->Prototype().name(), json.value("name", "")) << name;
        for (const auto& e : capture.Errors()) {
            bool gameComponent = false;
            // The name is matched together with its quotes, so the entry 'Enemy' does not excuse
            // an error about a longer name such as 'Enemy_Burst'; that one needs its own entry.
            for (const auto& g : kGameComponents)
                gameComponent = gameComponent || e.find("unknown component '" + g + "'") != std::string::npos;
            EXPECT_TRUE(gameComponent) << e;
        }
    }
    fg::log::SetConsole(true);
}

// Goes from the pool records to the templates: each record names a template and a poolType, and
// the template's game component has to carry the same poolType. A template that no record mentions
// is not noticed here.
TEST(Templates, EveryPoolKindHasItsTemplate) {
    auto templates = Templates();
    auto pools = ParsePoolObjectAssetConfigs(AssetText("records/PoolObjectAssetConfigs.json"));
    ASSERT_TRUE(pools);
    int melee = 0, burst = 0;
    for (const auto& entry : pools->poolObjects) {
        ASSERT_TRUE(templates.count(entry.template_)) << entry.template_;
        const Json& t = templates[entry.template_];
        EXPECT_EQ(t.value("name", ""), entry.template_);
        const Json* game = nullptr;
        // With several game components on the root, the last one listed is the one compared.
        for (const auto& c : t["components"])
            if (kGameComponents.count(c.value("type", ""))) game = &c;
        ASSERT_NE(game, nullptr) << entry.template_;
        EXPECT_EQ(game->value("poolType", ""), entry.poolType) << entry.template_;
        // The comparison yields 0 or 1, so these sums count the pooled templates of each enemy
        // kind for the minimum checks at the end.
        melee += game->value("type", "") == "Enemy";
        burst += game->value("type", "") == "Enemy_Burst";
        // rfind with position 0 tests for a prefix. "BaseBlock" does not start with "Block", so it
        // has to be named separately.
        if (entry.poolType.rfind("Block", 0) == 0 || entry.poolType == "BaseBlock") {
            const Json* sprite = Child(t, "Sprite");
            ASSERT_NE(sprite, nullptr) << entry.template_;
            EXPECT_TRUE(Component(*sprite, "SpriteRenderer"));
            const Json* box = Component(t, "BoxCollider");
            ASSERT_NE(box, nullptr) << entry.template_;
            EXPECT_EQ((*box)["size"], Json::array({1, 1})) << entry.template_;
            // The collider kind follows the item: solid blocks collide, the others are triggers.
            int collider = ItemRow(game->value("itemID", -1)).value("IsCollider", -1);
            // IsCollider 0 demands a trigger and 1 a solid box. A row without the field reads as
            // -1, which also demands a solid box, as does a template that leaves out isTrigger
            // when compared with 1.
            EXPECT_EQ(box->value("isTrigger", false), collider == 0) << entry.template_;
        }
    }
    EXPECT_GE(melee, 1);
    EXPECT_GE(burst, 1);
}

// Ties the numbers in the Player template to the constants in HeroMotion.h; changing either side
// alone fails here. The second half checks that the hero's figure and the separate "skin" figure
// both have the parts that get dressed.
TEST(Templates, TheHeroIsTheFigureTheLevelCheckerAssumes) {
    auto templates = Templates();
    ASSERT_TRUE(templates.count("Player"));
    const Json& hero = templates["Player"];
    const Json* player = Component(hero, "Player");
    const Json* body = Component(hero, "RigidBody");
    const Json* box = Component(hero, "BoxCollider");
    ASSERT_TRUE(player && body && box);
    // The jump speed reads the 3D gravity, so the height actually reached is jumpHeight / gravityScale.
    EXPECT_FLOAT_EQ(player->value("jumpHeight", 0.0f) / body->value("gravityScale", 1.0f), hero::kJumpHeight);
    EXPECT_FLOAT_EQ(player->value("maxRunSpeed", 0.0f), hero::kRunSpeed);
    // The key must match the template's spelling letter for letter, since a key that is not found
    // silently reads as 0.
    EXPECT_FLOAT_EQ(player->value("clickRaduis", 0.0f), hero::kClickRadius);
    EXPECT_FLOAT_EQ((*box)["size"][0].get<float>(), hero::kBodyWidth);
    EXPECT_FLOAT_EQ((*box)["size"][1].get<float>(), hero::kBodyHeight);

    for (const char* name : {"Player", "skin"}) {
        const Json& t = templates[name];
        // The figure sits one level deeper in "Player", under "Root", than in "skin", where it
        // hangs directly on the template's root. In both it must be the first child, because child
        // 0 is taken without looking at its name.
        const Json* root = std::string(name) == "Player" ? Child(t, "Root") : &t;
        ASSERT_NE(root, nullptr) << name;
        const Json& figure = root->at("children").at(0);
        EXPECT_TRUE(Component(figure, "Animator")) << name;
        std::set<std::string> renderers;
        Walk(figure, "", [&](const Json& o, const std::string&) {
            if (Component(o, "SpriteRenderer")) renderers.insert(o.value("name", ""));
        });
        EXPECT_TRUE(renderers.count("texture_head")) << name;
        EXPECT_TRUE(renderers.count("sword")) << name;
        // Every body-package sprite dresses at least one renderer (by being part of its name).
        for (const char* part : {"body", "arm", "leg"}) {
            bool dressed = false;
            // Plain substring match, so one renderer with "arm" anywhere in its name is enough for
            // that part.
            for (const auto& r : renderers) dressed = dressed || r.find(part) != std::string::npos;
            EXPECT_TRUE(dressed) << name << ": nothing for " << part;
        }
    }
}

TEST(Templates, EnemiesAreNamedAsTheMapCodeExpects) {
    for (const auto& [name, t] : Templates()) {
        bool enemy = Component(t, "Enemy") || Component(t, "Enemy_Burst");
        // The rule holds in both directions: a file name containing "Enemy" needs an enemy
        // component on its root, and a root with such a component needs "Enemy" in its file name.
        // The match is case-sensitive.
        EXPECT_EQ(name.find("Enemy") != std::string::npos, enemy) << name;
    }
}

TEST(Templates, TreesFitTheRoomASaplingChecks) {
    auto templates = Templates();
    struct Size {
        const char* name;
        int w, h;
    };
    // Width and height in blocks. For "tree", 4 by 3, a block centre may lie at most 1.5 to either
    // side, since 1.5 + 0.5 = 4 / 2, and between 0 and 2.5 in height.
    for (auto [name, w, h] : {Size{"tree", 4, 3}, Size{"tree 1", 8, 7}, Size{"tree 2", 4, 5}}) {
        ASSERT_TRUE(templates.count(name)) << name;
        const Json& t = templates[name];
        EXPECT_TRUE(Component(t, "BlockObject")) << name;
        // Without this check a tree with no blocks would pass, as the loop below would have
        // nothing to test.
        ASSERT_FALSE(t["children"].empty());
        for (const auto& block : t["children"]) {
            float x = block["position"][0].get<float>(), y = block["position"][1].get<float>();
            EXPECT_LE(std::abs(x) + 0.5f, w / 2.0f) << name;
            EXPECT_GE(y, 0.0f) << name;
            EXPECT_LE(y + 0.5f, float(h)) << name;
            EXPECT_TRUE(Component(block, "BaseBlock")) << name;
        }
    }
}

TEST(Clips, EveryStateTheCreaturesAndTheGuidePlay) {
    auto clips = Clips();
    std::map<std::string, std::set<std::string>> states;
    for (const auto& [asset, c] : clips) {
        // "anim_" takes five characters, so the figure runs from index 5 to the next underscore:
        // "anim_enemy_attack_1" has it at 10 and gives "enemy". The clip part may contain
        // underscores, the figure may not.
        std::string figure = asset.substr(5, asset.find('_', 5) - 5);  // anim_<figure>_<clip>
        states[figure].insert(c.value("name", ""));
    }
    auto has = [&](const std::string& figure, std::initializer_list<const char*> names) {
        // A figure without clips gets an empty set from states[figure], so each missing state is
        // reported by name. Extra states are allowed.
        for (const char* n : names) EXPECT_TRUE(states[figure].count(n)) << figure << ": " << n;
    };
    has("player", {"idle", "move", "attack01", "attack02", "sleep", "die"});
    has("sheep", {"idle", "hit", "die"});
    has("chicken", {"idle", "hit", "die"});
    has("enemy", {"ldie", "attack_1", "hit", "die"});
    has("finger", {"GuideJoystick", "GuideJoystickWardToUp", "GuideFingerClick"});
    for (const auto& [asset, c] : clips) {
        float length = c.value("length", 0.0f);
        EXPECT_GT(length, 0.0f) << asset;
        // A key later than the clip's length fails; one exactly at the end is fine.
        for (const auto& track : c["tracks"])
            for (const auto& k : track["keys"]) EXPECT_LE(k.value("t", 0.0f), length) << asset;
    }
}

TEST(Clips, AnimalVisualsAreNamedAfterTheirGrowthStage) {
    auto templates = Templates();
    for (const char* name : {"animal01", "animal02", "animal03", "animal04"}) {
        ASSERT_TRUE(templates.count(name)) << name;
        // The name inside the file must equal the file name, and the Animator must sit on the root
        // object itself, not on a child.
        EXPECT_EQ(templates[name].value("name", ""), name);
        EXPECT_TRUE(Component(templates[name], "Animator")) << name;
    }
}

}  // namespace
}  // namespace ferngrit::content::testing
