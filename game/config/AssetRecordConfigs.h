#pragma once
// The editor-data asset records that name art and templates: sprites and templates by asset name.
//   BlockAssetConfigs        blockSpriteList: sprite names "<prefix>_<key>"
//   OrganismAssetConfigs     sandbox spawn cycles, caps and the pool kinds drawn from
//   PoolObjectAssetConfigs   poolObjects: one template per pool kind, with its stock sizes
//   SkinAssetConfigs         skin icons and held weapon sprites
//   TurntableAssetConfigs    prize wheel icons

#include <optional>
#include <string>
#include <vector>

namespace ferngrit {

struct BlockAssetConfigs {
    std::vector<std::string> blockSpriteList;
};

struct OrganismAssetConfigs {
    int monsterCycle = 0;
    std::vector<std::string> monsters;  // pool kind names
    int startCreateMonsterCount = 0;
    int cycleCreateMonsterCount = 0;
    int maxMonsterCount = 0;
    int neutralOrganismCycle = 0;
    std::vector<std::string> neutralOrganisms;
    int startCreateNeutralOrganismCount = 0;
    int cycleCreateNeutralOrganismrCount = 0;
    int maxNeutralOrganismCount = 0;
};

struct PoolObjectEntry {
    std::string poolType;   // pool kind name, e.g. "Enemey_0"
    std::string template_;  // template asset name
    int createCount = 0;
    int maxCount = 10;
};

struct PoolObjectAssetConfigs {
    std::vector<PoolObjectEntry> poolObjects;
};

struct SkinAssetConfigs {
    std::vector<std::string> handSkins;
    std::vector<std::string> bodySkins;
    std::vector<std::string> weaponSkinIcons;
    std::vector<std::string> weaponSkins;
    std::vector<std::string> weaponDefaultSkins;
};

struct TurntableAssetConfigs {
    std::vector<std::string> turntableGoldSprites;
    std::vector<std::string> turntableRootSprites;
    std::vector<std::string> playerSkinSprites;
};

// Each reads the record's JSON text; a wrong shape logs (naming the record and field) and gives nothing.
std::optional<BlockAssetConfigs> ParseBlockAssetConfigs(const std::string& text);
std::optional<OrganismAssetConfigs> ParseOrganismAssetConfigs(const std::string& text);
std::optional<PoolObjectAssetConfigs> ParsePoolObjectAssetConfigs(const std::string& text);
std::optional<SkinAssetConfigs> ParseSkinAssetConfigs(const std::string& text);
std::optional<TurntableAssetConfigs> ParseTurntableAssetConfigs(const std::string& text);

// The key of a block sprite name: the number between the first and the second '_', or nothing.
std::optional<int> BlockSpriteKey(const std::string& spriteName);

}  // namespace ferngrit
