// The stored sandbox world: any text under "MapData" reads safely, round-trips, and a world that reads is
// restored into the real game (booted headless once) and played a few frames without a crash.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "game/flow/GameService.h"
#include "game/shell/GameLanuncher.h"
#include "game/world/MapData.h"
#include "game/world/MapManager.h"
#include "game/world/MapService.h"
#include "game/world/WorldStart.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text = fuzz::Text(data, size);
    auto world = ferngrit::MapDataFromJson(text);
    if (!world) return 0;
    std::string written = ferngrit::MapDataToJson(*world);
    auto again = ferngrit::MapDataFromJson(written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(ferngrit::MapDataToJson(*again) == written);

    fuzz::Game& game = fuzz::BootedGame();
    auto* maps = game.launcher->GetService<ferngrit::MapService>();
    auto* state = game.launcher->GetService<ferngrit::GameService>();
    FUZZ_CHECK(maps && state);
    game.engine->store().Set(ferngrit::MapService::kMapDataKey, written);
    maps->mapData = *again;
    ferngrit::StartSandBox(*game.launcher, true);
    for (int i = 0; i < 3; ++i) game.engine->Frame(1.0f / 60);
    state->GameNotStarted();
    game.engine->Frame(1.0f / 60);
    return 0;
}
