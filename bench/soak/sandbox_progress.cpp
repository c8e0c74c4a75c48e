// Plays a new sandbox headless as a miner would and prints, every 5 simulated minutes, the stone and ore
// left by depth, what the hero holds, the gold, the deaths by cause, and which recipes the holdings could
// make. The hero digs down a staircase and sideways, breaks ore in reach first, picks up what drops and
// eats the best food it holds when HP falls below half; it is never healed by the program.
//   bench_sandbox_progress [--minutes N] [--seed S]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Engine.h"
#include "game/boot/Game.h"
#include "game/config/ItemConfig.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameLanuncher.h"
#include "game/world/BaseBlock.h"
#include "game/world/ItemService.h"
#include "game/world/MapManager.h"
#include "game/world/WorldStart.h"

namespace {

using namespace ferngrit;

const char* Band(float y) {
    if (y >= -5) return "y>=-5";
    if (y >= -15) return "-15..-5";
    if (y >= -25) return "-25..-15";
    return "y<-25";
}

void Report(int minute, MapManager& map, UserDataService& users, ItemService& items,
            const std::map<int, int>& deaths) {
    // kind -> band -> count
    std::map<int, std::map<std::string, int>> rock;
    if (map.mapRoot)
        for (BaseBlock* b : map.mapRoot->GetComponentsInChildren<BaseBlock>()) {
            // A block can still be in the tree while inactive or queued for destruction; counting
            // it would overstate what is left to mine.
            if (!b->active || b->gameObject()->IsDestroyPending()) continue;
            if (b->itemID == 4 || (b->itemID >= 12 && b->itemID <= 15))
                rock[b->itemID][Band(b->Position().y)]++;
        }
    const char* names[] = {"stone", "coal", "iron", "gold", "diamond"};
    // The map is const and at throws on a missing key, so each cause is tested with count first
    // and prints 0 until it has happened. Deaths under other keys, such as 0, do not show in this
    // line.
    std::printf("== %d min  gold %d  deaths: starved %d, slain %d, fell %d\n", minute, users.GetGold(),
                deaths.count(1) ? deaths.at(1) : 0, deaths.count(2) ? deaths.at(2) : 0,
                deaths.count(3) ? deaths.at(3) : 0);
    for (int id : {4, 12, 13, 14, 15}) {
        // Maps item ids to the names above: 4 gives index 0, 12 gives 1 (coal) and 15 gives 4
        // (diamond).
        std::printf("   %-8s", names[id == 4 ? 0 : id - 11]);
        // The lookup inserts a zero for a missing kind or band, so a depth with nothing left still
        // prints its column.
        for (const char* band : {"y>=-5", "-15..-5", "-25..-15", "y<-25"})
            std::printf("  %s %5d", band, rock[id][band]);
        std::printf("\n");
    }
    std::map<int, int> held;
    // Stacks of the same item are added together, so a recipe is judged by the total held and not
    // by one slot.
    for (const ItemData& d : users.CurrentModeItemData())
        if (d.HasData()) held[d.id] += d.count;
    std::printf("   holds:");
    for (auto [id, n] : held) std::printf(" %d x%d", id, n);
    std::printf("\n   could craft (at a workbench, unlocks aside):");
    // Testing count first keeps the lookup from adding empty entries to the holdings. Each recipe
    // names one ingredient: with 5 held and 4 needed it is listed, as ingredient id then result
    // id.
    for (const ItemCompositeConfig& r : items.itemCompositesConfigs)
        if (held.count(r.NeedItemID) && held[r.NeedItemID] >= r.NeedCount)
            std::printf(" %d->%d", r.NeedItemID, r.ResultID);
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

// Returns 2 for bad arguments, 1 when the game does not load or the sandbox does not start, and 0
// once the simulated minutes have run.
int main(int argc, char** argv) {
    int minutes = 60;
    uint64_t seed = 7;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--minutes" && i + 1 < argc)
            minutes = std::atoi(argv[++i]);
        else if (a == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: %s [--minutes N] [--seed S]\n", argv[0]);
            return 2;
        }
    }
    fg::log::SetConsole(false);
    fg::Settings settings;
    fg::EngineOptions options;
    options.headless = true;
    options.draw = false;
    options.width = 320;
    options.height = 180;
    options.memoryStore = true;
    options.seed = seed;
    fg::Engine engine(options, settings);
    BootGame(engine);
    auto* launcher = engine.scene().Root()->GetComponentInChildren<GameLanuncher>(true);
    // Loading advances with the frames, so they are run until the launcher reports it done, for at
    // most 600 frames (10 simulated seconds).
    for (int i = 0; launcher && i < 600 && !launcher->allProgramLoadDone; ++i) engine.Frame(1.0f / 60);
    if (!launcher || !launcher->allProgramLoadDone) return 1;
    auto* map = launcher->GetManager<MapManager>();
    auto* heroes = launcher->GetManager<PlayerManager>();
    auto* game = launcher->GetService<GameService>();
    auto* users = launcher->GetService<UserDataService>();
    auto* items = launcher->GetService<ItemService>();
    // Starting the world comes last in the chain, so it is tried only after every manager and
    // service has been found.
    if (!map || !heroes || !game || !users || !items || !StartSandBox(*launcher, false)) return 1;
    std::map<int, int> deaths;
    Report(0, *map, *users, *items, deaths);
    fg::Input& input = engine.input();
    const long framesPerMinute = 60 * 60;
    int dir = 1;
    for (long frame = 1; frame <= minutes * framesPerMinute; ++frame) {
        Player* hero = heroes->GetPlayer();
        // A finished life is counted and restarted here, and the rest of the pass is skipped
        // because hero was read before the restart. The next pass asks for the hero again.
        if (!game->IsProcessing()) {
            deaths[hero ? int(hero->lossCause) : 0]++;
            // A new life in the same world.
            if (!StartSandBox(*launcher, true)) StartSandBox(*launcher, false);
            continue;
        }
        fg::Vec2 p = hero->gameObject()->Position();
        if (frame % 20 == 0) {
            // Ore in reach first, else the block ahead and below (a staircase down), else the one ahead.
            fg::Vec2 best{};
            float bestScore = -1;
            std::map<std::pair<int, int>, int> near;  // cell -> item, within two cells
            // One scan of the blocks fills a cell lookup for the 25 cells tried below. The limits
            // allow for rounding: x = 0.5 rounds to 1 and reaches cell 3, 2.5 away, and the extra
            // half in y can make that 3, hence the limit of 4.
            for (BaseBlock* b : map->mapRoot->GetComponentsInChildren<BaseBlock>()) {
                fg::Vec2 q = b->Position();
                if (b->active && std::abs(q.x - p.x) < 3 && std::abs(q.y - p.y) < 4)
                    near[{int(std::lround(q.x)), int(std::lround(q.y))}] = b->itemID;
            }
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy) {
                    fg::Vec2 cell{std::round(p.x) + float(dx), std::round(p.y + 0.5f) + float(dy)};
                    // Aim decides what a tap on this cell would do; cells where it would not break
                    // something are passed over.
                    if (hero->Aim(cell) != TapAim::Break) continue;
                    auto it = near.find({int(cell.x), int(cell.y)});
                    if (it == near.end()) continue;
                    // Ore scores 22 (coal) to 25 (diamond) and other blocks 1, so the bonus for
                    // lying ahead, at most 2, cannot lift plain rock over ore. It can put coal
                    // ahead (24) over iron behind (23).
                    float score = it->second >= 12 && it->second <= 15 ? 10.0f + float(it->second) : 1.0f;
                    if (float(dx) * float(dir) > 0) score += dy <= 0 ? 2.0f : 0.5f;
                    // The strict comparison keeps the first of equal cells, and dy runs upward
                    // from -2, so among plain blocks ahead, all scoring 3, the lowest in the first
                    // column wins. That is what makes the dig go down.
                    if (score > bestScore) bestScore = score, best = cell;
                }
            // The score is still -1 when no cell could be broken, and then no tap is sent.
            if (bestScore > 0) hero->HandleTap(best, Player::TapUse::BreakOrPlace);
        }
        if (frame % (30 * 60) == 0) {  // turn round now and then
            // The old direction's key must go up before dir flips; afterwards its name is no
            // longer at hand and both keys would stay down.
            input.InjectKey(dir > 0 ? "d" : "a", false);
            dir = -dir;
        }
        input.InjectKey(dir > 0 ? "d" : "a", true);
        if (frame % 90 == 0) input.InjectKey("space", true);
        if (frame % 90 == 5) input.InjectKey("space", false);
        if (frame % 60 == 0 && hero->currentHP < 0.5f * hero->maxHP) {
            auto& list = users->CurrentModeItemData();
            int food = -1;
            float value = 0;
            for (int i = 0; i < int(list.size()); ++i) {
                const ItemConfig* c =
                    list[size_t(i)].HasData() ? items->GetItemConfig(list[size_t(i)].id) : nullptr;
                // Keeps the usable item with the largest effect. Since value starts at 0, one with
                // no positive effect is not chosen, and food stays -1 if nothing fits.
                if (c && c->ItemType == 2 && c->CanUse == 1 && c->EffectValue > value)
                    food = i, value = c->EffectValue;
            }
            if (food >= 0) {
                // The value passed is the slot's index in the list, not the id of the item in it.
                users->SetCurrentSelectItemID(food);
                input.InjectKey("f", true);
                // The key has to be down during a frame for the game to see it, so one extra frame
                // runs between press and release. The loop's counter does not include it.
                engine.Frame(1.0f / 60);
                input.InjectKey("f", false);
            }
        }
        engine.Frame(1.0f / 60);
        if (frame % (5 * framesPerMinute) == 0)
            Report(static_cast<int>(frame / framesPerMinute), *map, *users, *items, deaths);
    }
    return 0;
}
