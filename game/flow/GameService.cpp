/*
 * Runs the life of a game: it holds the current state, announces each change, counts the seconds
 * played and picks which screens open and close. GameNotStarted, GameProcessing and GameFinished
 * all go through SetState, and screens, guide and dragon are reached through optional links that
 * are skipped when unset. It also draws random creatures from the kinds loaded by Init and formats
 * times as text.
 */
#include "game/flow/GameService.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/rx/Scheduler.h"
#include "game/shell/GameContext.h"

namespace ferngrit {

const char* GameStateName(eGameState state) {
    switch (state) {
        case eGameState::NotStarted:
            return "NotStarted";
        case eGameState::Processing:
            return "Processing";
        case eGameState::Finished:
            return "Finished";
    }
    return "";
}

void GameService::Init() {
    gameState = eGameState::NotStarted;
    asyncLoadDone = false;
    if (!context || !context->assets) return;
    // asyncLoadDone turns true even if the record does not parse; the kind lists then keep their
    // earlier content, and RandomFrom logs an error if they are empty.
    context->assets->LoadRecord("OrganismAssetConfigs", [this](const nlohmann::ordered_json& record) {
        if (auto configs = ParseOrganismAssetConfigs(record.dump())) organismConfigs = std::move(*configs);
        asyncLoadDone = true;
    });
}

void GameService::OnStart() {
    if (!links.randomBelow) {
        fg::Random* random = context && context->random ? context->random : &fg::Random::Global();
        links.randomBelow = [random](int n) { return random->Range(0, n); };
    }
    if (context && context->scheduler) {
        // Ticks outside the processing state are ignored, so gameTime holds whole seconds of play
        // and stays readable after the game has finished.
        timer_ = context->scheduler->Interval(1.0).Subscribe([this] {
            if (IsProcessing()) gameTime += 1;
        });
    }
}

// The field is set before the announcement, so a subscriber that reads gameState sees the new
// value.
void GameService::SetState(eGameState state) {
    gameState = state;
    gameStateChange.OnNext(state);
}

void GameService::GameNotStarted() {
    SetState(eGameState::NotStarted);
    if (links.closeScreen) links.closeScreen("UI_GameProcessing");
    if (links.openScreen) links.openScreen("UI_Menu");
    if (links.stopDragon) links.stopDragon();
}

void GameService::GameProcessing(bool sandBox) {
    if (links.checkOnReSetGuideStep) links.checkOnReSetGuideStep();
    // The time and the sandbox flag are set before SetState, because subscribers run inside that
    // call and may read them.
    gameTime = 0;
    isSandBox = sandBox;
    SetState(eGameState::Processing);
    if (links.openScreen) links.openScreen("UI_GameProcessing");
    // The dragon is the menu's: a game in play never shows it.
    if (links.stopDragon) links.stopDragon();
}

// The sandbox takes precedence over the result, and a loss over the level. With 20 maps, winning
// level 20 or 40 completes a round and gives "UI_LevelCompleteMenu", while level 21 gives
// "UI_Finished". The mapCount test also prevents a modulo by zero.
std::string GameService::EndScreenFor(bool sandBox, bool win, int level, int mapCount) {
    if (sandBox) return "UI_Rebirth";
    if (!win) return "UI_GameLose";
    return mapCount > 0 && level % mapCount == 0 ? "UI_LevelCompleteMenu" : "UI_Finished";
}

void GameService::GameFinished(bool win) {
    // The first result stands: a later call, such as a loss reported after a win, changes nothing
    // and opens no second screen.
    if (IsFinished()) return;
    isWin = win;
    SetState(eGameState::Finished);
    if (links.closeScreen) links.closeScreen("UI_GameProcessing");
    int level = links.level ? links.level() : 1;
    int maps = links.mapCount ? links.mapCount() : 20;
    if (links.openScreen) links.openScreen(EndScreenFor(isSandBox, win, level, maps));
}

// Returns null when the list is empty, the name is no known pool kind, or no pool is linked; the
// first two are logged. Without a random source it takes the first kind. The drawn number indexes
// the list directly, so links.randomBelow must stay from 0 to below its argument.
fg::GameObject* GameService::RandomFrom(const std::vector<std::string>& kinds, fg::GameObject* parent,
                                        fg::Vec2 position) {
    if (kinds.empty()) {
        fg::log::Error("GameService: OrganismAssetConfigs names no creature kind to draw from");
        return nullptr;
    }
    int i = links.randomBelow ? links.randomBelow(static_cast<int>(kinds.size())) : 0;
    auto kind = PoolTypeFromName(kinds[static_cast<size_t>(i)]);
    if (!kind) {
        fg::log::Error("GameService: unknown pool kind \"{}\" in OrganismAssetConfigs",
                       kinds[static_cast<size_t>(i)]);
        return nullptr;
    }
    return links.getPooled ? links.getPooled(*kind, parent, position) : nullptr;
}

fg::GameObject* GameService::GetRandomMonster(fg::GameObject* parent, fg::Vec2 position) {
    return RandomFrom(organismConfigs.monsters, parent, position);
}

fg::GameObject* GameService::GetRandomNeutralOrganisms(fg::GameObject* parent, fg::Vec2 position) {
    return RandomFrom(organismConfigs.neutralOrganisms, parent, position);
}

// Finds the layout whose format text matches exactly and builds the time from it; an unlisted
// format yields "error". For 75.5 seconds, "0:00.00" gives "1:15.50" and "#00:00" gives "01:15".
// Digit counts are minimums, so 100 minutes print in full.
std::string GameService::FloatToTime(float t, const std::string& format) {
    // Which values a format prints and the least digits of each: minutes (0 = not shown), seconds, fraction.
    struct Layout {
        const char* format;
        int minuteDigits;
        int secondDigits;
        int fractionDigits;  // 0: none
        bool fractionAfterPoint;
    };
    static const Layout kLayouts[] = {
        {"#00:00", 2, 2, 0, false},  {"#0:00", 1, 2, 0, false},    {"0:00.0", 1, 2, 1, true},
        {"0:00.00", 1, 2, 2, true},  {"0:00.000", 1, 2, 3, true},  {"#0:00.0", 1, 2, 1, true},
        {"#0:00.00", 1, 2, 2, true}, {"#0:00.000", 1, 2, 3, true}, {"00.0", 0, 2, 1, false},
        {"00.00", 0, 2, 2, false},   {"00.000", 0, 2, 3, false},   {"#0.0", 0, 1, 1, false},
        {"#00.000", 0, 2, 3, false},
    };
    for (const Layout& l : kLayouts) {
        if (format != l.format) continue;
        long minutes = static_cast<long>(std::floor(t / 60.0f));
        // Seconds wrap at 60 even in layouts that show no minutes, so there 75.5 starts with 15.
        long seconds = static_cast<long>(std::fmod(std::floor(t), 60.0f));
        float scale = l.fractionDigits == 1 ? 10.0f : l.fractionDigits == 2 ? 100.0f : 1000.0f;
        // Scaling moves the wanted digits in front of the point and floor cuts off the rest
        // without rounding: 75.59 with one digit becomes 755.9, then 5.9, then 5.
        long fraction = static_cast<long>(std::floor(std::fmod(t * scale, scale)));
        std::string out;
        if (l.minuteDigits > 0) out = fmt::format("{:0{}}:", minutes, l.minuteDigits);
        out += fmt::format("{:0{}}", seconds, l.secondDigits);
        // Layouts with minutes put a point before the fraction; those without put a colon, so
        // "00.0" turns 75.5 into "15:5".
        if (l.fractionDigits > 0)
            out += fmt::format("{}{:0{}}", l.fractionAfterPoint || l.minuteDigits > 0 ? "." : ":", fraction,
                               l.fractionDigits);
        return out;
    }
    return "error";
}

}  // namespace ferngrit
