/*
 * Turns the JSON text of the asset records into plain structs. Each parser sends its text through
 * RecordObject, which insists on a top-level object, and then copies fields by name over the
 * struct's defaults. The pool record differs in holding an array of objects, which goes through
 * ReadTableRows. BlockSpriteKey stands apart and takes the number out of a sprite name. No state
 * is kept between calls.
 */
#include "game/config/AssetRecordConfigs.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "engine/core/FieldReader.h"
#include "game/config/ContentTable.h"

namespace ferngrit {
namespace {

// Both failures are logged by the time nullopt comes back, bad JSON in ParseTableJson and a wrong
// root here, so the parsers return without logging again. The text "[]" is valid JSON but is
// refused.
std::optional<nlohmann::json> RecordObject(const std::string& text, const char* record) {
    auto j = ParseTableJson(text, record);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
        fg::FieldReader(*j, record).Fail("root", "expected an object");
        return std::nullopt;
    }
    return j;
}

}  // namespace

std::optional<BlockAssetConfigs> ParseBlockAssetConfigs(const std::string& text) {
    auto j = RecordObject(text, "BlockAssetConfigs");
    if (!j) return std::nullopt;
    BlockAssetConfigs r;
    fg::FieldReader(*j, "BlockAssetConfigs").Get("blockSpriteList", r.blockSpriteList);
    return r;
}

std::optional<OrganismAssetConfigs> ParseOrganismAssetConfigs(const std::string& text) {
    auto j = RecordObject(text, "OrganismAssetConfigs");
    if (!j) return std::nullopt;
    fg::FieldReader f(*j, "OrganismAssetConfigs");
    OrganismAssetConfigs r;
    f.Get("monsterCycle", r.monsterCycle);
    f.Get("monsters", r.monsters);
    f.Get("startCreateMonsterCount", r.startCreateMonsterCount);
    f.Get("cycleCreateMonsterCount", r.cycleCreateMonsterCount);
    f.Get("maxMonsterCount", r.maxMonsterCount);
    f.Get("neutralOrganismCycle", r.neutralOrganismCycle);
    f.Get("neutralOrganisms", r.neutralOrganisms);
    f.Get("startCreateNeutralOrganismCount", r.startCreateNeutralOrganismCount);
    // The key carries the same extra "r" as the member. Keys are matched by their text, so a new
    // spelling here has to go together with the record's data.
    f.Get("cycleCreateNeutralOrganismrCount", r.cycleCreateNeutralOrganismrCount);
    f.Get("maxNeutralOrganismCount", r.maxNeutralOrganismCount);
    return r;
}

std::optional<PoolObjectAssetConfigs> ParsePoolObjectAssetConfigs(const std::string& text) {
    auto j = RecordObject(text, "PoolObjectAssetConfigs");
    if (!j) return std::nullopt;
    // Tested first because at() throws on a missing key.
    if (!j->contains("poolObjects")) {
        fg::FieldReader(*j, "PoolObjectAssetConfigs").Fail("poolObjects", "missing");
        return std::nullopt;
    }
    // Elements that are not objects are dropped, so the result can be shorter than the array. An
    // empty array still gives a record, with no entries.
    auto rows = ReadTableRows<PoolObjectEntry>(j->at("poolObjects"), "PoolObjectAssetConfigs",
                                               [](const fg::FieldReader& f, PoolObjectEntry& e) {
                                                   f.Get("poolType", e.poolType);
                                                   f.Get("template", e.template_);
                                                   f.Get("createCount", e.createCount);
                                                   f.Get("maxCount", e.maxCount);
                                               });
    if (!rows) return std::nullopt;
    return PoolObjectAssetConfigs{std::move(*rows)};
}

std::optional<SkinAssetConfigs> ParseSkinAssetConfigs(const std::string& text) {
    auto j = RecordObject(text, "SkinAssetConfigs");
    if (!j) return std::nullopt;
    fg::FieldReader f(*j, "SkinAssetConfigs");
    SkinAssetConfigs r;
    f.Get("handSkins", r.handSkins);
    f.Get("bodySkins", r.bodySkins);
    f.Get("weaponSkinIcons", r.weaponSkinIcons);
    f.Get("weaponSkins", r.weaponSkins);
    f.Get("weaponDefaultSkins", r.weaponDefaultSkins);
    return r;
}

std::optional<TurntableAssetConfigs> ParseTurntableAssetConfigs(const std::string& text) {
    auto j = RecordObject(text, "TurntableAssetConfigs");
    if (!j) return std::nullopt;
    fg::FieldReader f(*j, "TurntableAssetConfigs");
    TurntableAssetConfigs r;
    f.Get("turntableGoldSprites", r.turntableGoldSprites);
    f.Get("turntableRootSprites", r.turntableRootSprites);
    f.Get("playerSkinSprites", r.playerSkinSprites);
    return r;
}

// For "block_12_a", first is 5 and second is 8, so the view covers 8 - 5 - 1 = 2 characters and
// the key is 12. In "block_12" the size, 8, stands in for the missing second '_' and gives the
// same key.
std::optional<int> BlockSpriteKey(const std::string& spriteName) {
    size_t first = spriteName.find('_');
    if (first == std::string::npos) return std::nullopt;
    size_t second = spriteName.find('_', first + 1);
    std::string_view digits(spriteName.data() + first + 1,
                            (second == std::string::npos ? spriteName.size() : second) - first - 1);
    int key = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), key);
    // from_chars stops at the first character that doesn't fit, so "12b" leaves end short of the
    // view's end and is refused. A number beyond int sets ec, and a leading '-' is accepted.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return key;
}

}  // namespace ferngrit
