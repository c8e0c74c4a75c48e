// Every JSON table and asset record the game loads, and the level map text with its legend: any text
// reads safely. The first byte picks the reader; the rest is the text.
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <optional>

#include "FuzzSupport.h"
#include "engine/core/GameObject.h"
#include "game/config/AssetRecordConfigs.h"
#include "game/config/BirthConfig.h"
#include "game/config/GrowthConfig.h"
#include "game/config/ItemConfig.h"
#include "game/config/LanguageConfig.h"
#include "game/config/LevelRewardConfig.h"
#include "game/config/MapMineConfig.h"
#include "game/config/SandBoxTreasureConfig.h"
#include "game/config/SkinConfigs.h"
#include "game/config/TurntableConfig.h"
#include "game/world/MapLoader.h"

namespace {

// A file that cannot be opened gives an empty string, since the iterator over an unopened stream
// is at its end from the start. Binary mode keeps the bytes as they are on disk.
std::string AssetText(const char* path) {
    std::ifstream in(std::string(FERNGRIT_ASSET_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Level map text against the committed legend; every kind resolves to a bare object.
void LevelMap(const std::string& text) {
    // Parsed on the first call and kept for the life of the process, so later inputs pay only for
    // the map text. If that parse fails, this and every later call return at the check below.
    static const std::optional<ferngrit::MapLegend> legend =
        ferngrit::MapLegend::Parse(AssetText("maps/legend.json"));
    // The resolver below gives out this one object's address for every name it is asked for. Being
    // static, the object outlives the map built from it.
    static fg::GameObject stand("stand-in");
    if (!legend) return;
    auto map = ferngrit::BuildLevelMap("Map_fuzz", text, *legend, [](const std::string&) { return &stand; });
    (void)map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ferngrit;
    fuzz::Quiet();
    if (size == 0) return 0;
    // The empty input has to be gone by now: with size 0, size - 1 would wrap to a huge length.
    const std::string text = fuzz::Text(data + 1, size - 1);
    // The modulus equals the number of cases, so every byte reaches a reader: 22 gives case 1 and
    // 41 gives case 20. A new reader needs its case and a larger modulus, or it is never run. That
    // also shifts saved inputs: with 22, byte 41 would give case 19.
    switch (data[0] % 21) {
        case 0:
            (void)ParseItemConfigs(text);
            break;
        case 1:
            (void)ParseItemCompositeConfigs(text);
            break;
        case 2:
            (void)ParseDropConfigs(text, "ItemDropConfigs");
            break;
        case 3:
            (void)ParseDropConfigs(text, "OrganismDropConfigs");
            break;
        case 4:
            (void)ParseLevelRewardConfigs(text);
            break;
        case 5:
            (void)ParseMapMineConfig(text);
            break;
        case 6:
            (void)ParseGrowthConfigs(text);
            break;
        case 7:
            (void)ParseBlockGrowthConfigs(text);
            break;
        case 8:
            (void)ParseBirthConfigs(text);
            break;
        case 9:
            (void)ParseSkinConfigs(text);
            break;
        case 10:
            (void)ParseTurntableConfigs(text);
            break;
        case 11:
            (void)ParseTurntableReward(text);
            break;
        case 12:
            (void)ParseSandBoxTreasureConfigs(text);
            break;
        case 13:
            (void)ParseLanguageConfigs(text);
            break;
        case 14:
            (void)ParseBlockAssetConfigs(text);
            break;
        case 15:
            (void)ParseOrganismAssetConfigs(text);
            break;
        case 16:
            (void)ParsePoolObjectAssetConfigs(text);
            break;
        case 17:
            (void)ParseSkinAssetConfigs(text);
            break;
        case 18:
            (void)ParseTurntableAssetConfigs(text);
            break;
        // Here the legend itself varies; case 20 keeps the legend fixed and varies the map.
        case 19:
            (void)MapLegend::Parse(text);
            break;
        case 20:
            LevelMap(text);
            break;
    }
    return 0;
}
