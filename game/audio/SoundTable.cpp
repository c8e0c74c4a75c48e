/*
 * Holds the fixed tables that turn a cue into a sound file with its playing values, an item into a
 * material and a screen into its opening cue. The parts meet in the variant number: the material
 * from MaterialOfItem, cast to int, selects among the rows of a step or a block break in
 * FindSound. All of it is constant data, so lookups change nothing and need no set-up.
 */
#include "game/audio/SoundTable.h"

#include <iterator>
#include <string>

namespace ferngrit {
namespace {

using C = eSoundCue;
// Rows store the variant as an int, and a scoped enum does not convert by itself, hence the casts.
constexpr int kSoil = int(SoundMaterial::Soil);
constexpr int kStone = int(SoundMaterial::Stone);
constexpr int kWood = int(SoundMaterial::Wood);
constexpr int kPlant = int(SoundMaterial::Plant);
constexpr int kGlass = int(SoundMaterial::Glass);

// volume, pitch spread, voices at once. The volumes make the mix: each effect's loudest 100 ms against
// the music's RMS (default settings) is about -5 dB for steps, -1 for the jump, 0 to +2 for blows, breaks
// and pick-ups, +4 to +7 for the rare moments (a death, a win, an explosion). The content test measures it.
constexpr SoundRow kRows[] = {
    {C::Step, kSoil, "step_soil", {0.32f, 0.08f, 2}},
    {C::Step, kStone, "step_stone", {0.53f, 0.08f, 2}},
    {C::Step, kWood, "step_wood", {0.32f, 0.08f, 2}},
    {C::Jump, 0, "jump", {0.23f, 0.04f, 1}},
    {C::Land, 0, "land", {0.3f, 0.06f, 1}},
    {C::Strike, 0, "strike", {0.33f, 0.08f, 2}},
    {C::Hit, 0, "hit", {0.8f, 0.08f, 3}},
    {C::Miss, 0, "miss", {0.31f, 0.1f, 2}},
    {C::BlockBreak, kSoil, "break_soil", {0.49f, 0.06f, 3}},
    {C::BlockBreak, kStone, "break_stone", {0.49f, 0.06f, 3}},
    {C::BlockBreak, kWood, "break_wood", {0.41f, 0.06f, 3}},
    {C::BlockBreak, kPlant, "break_plant", {0.44f, 0.08f, 3}},
    {C::BlockBreak, kGlass, "break_glass", {0.58f, 0.05f, 3}},
    {C::BlockPlace, 0, "place", {0.46f, 0.06f, 3}},
    {C::PickUp, 0, "pickup", {0.27f, 0.05f, 3}},
    {C::Coin, 0, "coin", {0.25f, 0.0f, 3}},
    {C::Eat, 0, "eat", {0.63f, 0.06f, 1}},
    {C::Craft, 0, "craft", {0.6f, 0.03f, 2}},
    {C::TntFuse, 0, "tnt_fuse", {0.58f, 0.04f, 4}},
    {C::Explosion, 0, "explosion", {0.61f, 0.08f, 4}},
    {C::HeroHurt, 0, "hero_hurt", {0.44f, 0.06f, 1}},
    {C::HeroDeath, 0, "hero_death", {0.3f, 0.0f, 1}},
    {C::EnemyNotice, 0, "enemy_notice", {0.45f, 0.1f, 2}},
    {C::EnemyHit, 0, "enemy_hit", {0.49f, 0.1f, 3}},
    {C::AnimalCall, int(AnimalVoice::Sheep), "sheep", {0.32f, 0.1f, 2}},
    {C::AnimalCall, int(AnimalVoice::Chicken), "chicken", {0.17f, 0.1f, 2}},
    {C::Click, 0, "click", {0.31f, 0.0f, 2}},
    {C::PanelOpen, 0, "panel_open", {0.22f, 0.0f, 1}},
    {C::Win, 0, "win", {0.37f, 0.0f, 1}},
    {C::Lose, 0, "lose", {0.28f, 0.0f, 1}},
    {C::WheelTick, 0, "wheel_tick", {0.36f, 0.03f, 3}},
    {C::WheelPrize, 0, "wheel_prize", {0.44f, 0.0f, 1}},
    {C::AdReward, 0, "ad_reward", {0.6f, 0.0f, 1}},
};

// An empty cue means the screen opens in silence, which differs from a screen that is not listed.
struct ScreenCue {
    const char* screen;
    std::optional<eSoundCue> cue;
};
constexpr ScreenCue kScreens[] = {
    {"UI_GameProcessing", std::nullopt}, {"UI_Menu", std::nullopt}, {"UI_LoadingMenu", std::nullopt},
    {"UI_LevelCompleteMenu", C::Win},    {"UI_Finished", C::Win},   {"UI_GameLose", C::Lose},
    {"UI_SandBoxLose", C::Lose},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run and callers may keep pointers
// to its rows.
std::span<const SoundRow> SoundRows() {
    return kRows;
}

// Looks for the exact variant and remembers the cue's first row as a stand-by, so the order of
// rows in the table matters. Step with Stone passes "step_soil" and returns "step_stone"; Step
// with Glass has no row of its own and returns "step_soil". The result is null when the cue has no
// row at all.
const SoundRow* FindSound(eSoundCue cue, int variant) {
    const SoundRow* first = nullptr;
    for (const SoundRow& row : kRows) {
        if (row.cue != cue) continue;
        if (row.variant == variant) return &row;
        if (first == nullptr) first = &row;
    }
    return first;
}

// Item 7 is Plant, so breaking it finds "break_plant", while a step on it falls back to
// "step_soil". An id not listed counts as Soil, so a new block of another material needs a case
// here.
SoundMaterial MaterialOfItem(int itemID) {
    switch (itemID) {
        case 3:
        case 4:
        case 8:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 17:
        case 21:
            return SoundMaterial::Stone;
        case 6:
        case 10:
        case 22:
        case 23:
        case 25:
        case 26:
        case 201:
            return SoundMaterial::Wood;
        case 7:
        case 19:
        case 20:
        case 24:
            return SoundMaterial::Plant;
        case 16:
            return SoundMaterial::Glass;
        default:  // grass, earth, sand, snow, magma, mystery blocks
            return SoundMaterial::Soil;
    }
}

// Compares the text, not the pointers: "UI_GameLose" gives Lose and "UI_Menu" gives no cue.
std::optional<eSoundCue> ScreenOpenCue(std::string_view screen) {
    for (const ScreenCue& s : kScreens)
        if (screen == s.screen) return s.cue;
    // Reached by unlisted names alone; a screen that should open silently therefore needs a row
    // with nullopt.
    return C::PanelOpen;
}

}  // namespace ferngrit
