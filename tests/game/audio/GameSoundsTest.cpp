// The whole game headless with a recording sink in place of the sound device: what a player does asks
// for its sound once, the music follows the game, the pause screen quiets it, and the player's sound
// choices are kept. And a run with no sound device at all plays as usual.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/MaxSDKManager.h"
#include "game/ads/SDKManager.h"
#include "game/audio/SoundDirector.h"
#include "game/audio/SoundTable.h"
#include "game/boot/Game.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/GlobalEvent.h"
#include "game/ui/UIManager.h"
#include "game/world/BackGroupManager.h"
#include "game/world/BaseBlock.h"
#include "game/world/MapManager.h"

namespace ferngrit {
namespace {

// Boots the whole game headless with a fixed seed and an in-memory store, then plays it frame by
// frame and checks which sounds were asked for. Player actions go in as global events, direct
// calls on the hero or scripted taps on widgets; results come back from the recording sink's list
// of voices, the engine's volumes and the store. Settings are filled in before the engine is made,
// and the stored choices and the sink are put in place before the game boots, so booting already
// finds them. Counts run from boot, so several tests compare before and after.
struct SoundGame {
    fg::Settings settings;
    std::unique_ptr<fg::Engine> engine;
    // Borrowed: the engine's audio owns the sink. It stays null when a driver is named, so
    // Started() and every other read of the sink need a game built without one.
    fg::RecordingSink* sink = nullptr;
    GameLanuncher* launcher = nullptr;

    // `stored`: the player's sound choices as a previous run stored them.
    explicit SoundGame(const char* audioDriver = nullptr, std::optional<std::string> stored = std::nullopt,
                       std::function<void(fg::Settings&)> configure = nullptr) {
        settings.Set("guide", "false");  // the guide holds the drain back on a first level 1
        if (audioDriver) settings.Set("audio_driver", audioDriver);
        if (configure) configure(settings);
        fg::EngineOptions options;
        options.headless = true;
        options.draw = false;
        options.memoryStore = true;
        options.seed = 11;
        engine = std::make_unique<fg::Engine>(options, settings);
        // Must come before BootGame, so that the game finds the choices as it starts, just as
        // after an earlier run.
        if (stored) engine->store().Set(SoundSettings::kStoreKey, *stored);
        if (!audioDriver) {
            auto recording = std::make_unique<fg::RecordingSink>();
            // The plain pointer has to be taken before the move below empties `recording`.
            sink = recording.get();
            engine->audio().SetSink(std::move(recording));
        }
        BootGame(*engine);
        launcher = GameLanuncher::Ins();
        // Loading runs over frames, so the game is stepped until it reports done, for at most 600
        // frames, which is ten seconds of game time.
        for (int i = 0; i < 600 && !(launcher && launcher->allProgramLoadDone); ++i) Frame();
    }
    // Ends the engine first, while the settings it was built from still exist.
    ~SoundGame() { engine.reset(); }

    void Frame() { engine->Frame(1.0f / 60); }
    // Runs a script of one tap step for at most 30 frames. True only when the step finished in
    // that time and reported no failure, so a missing widget shows up in the caller's ASSERT_TRUE.
    bool Tap(const std::string& widget) {
        auto script = std::make_unique<fg::InputScript>();
        script->LoadSteps(nlohmann::json::array({{{"tap_widget", widget}}}), "test");
        fg::InputScript* s = script.get();
        engine->SetScript(std::move(script));
        for (int i = 0; i < 30 && !s->Done(); ++i) Frame();
        // Read before the script is taken away from the engine, because `s` points at the object
        // the engine holds.
        bool ok = s->Done() && s->Failures() == 0;
        engine->SetScript(nullptr);
        return ok;
    }
    void Seconds(float s) {
        // Whole frames only, with any fraction cut off: 1.5 seconds is 90 frames.
        for (int i = 0; i < int(s * 60); ++i) Frame();
    }
    GameService* Game() const { return launcher->GetService<GameService>(); }
    Player* Hero() const { return launcher->GetManager<PlayerManager>()->GetPlayer(); }
    MapManager* Map() const { return launcher->GetManager<MapManager>(); }
    SoundDirector* Sounds() const { return engine->scene().Service<SoundDirector>(); }
    void Start(const std::string& start) {
        // A failed ASSERT here leaves only Start, not the test that called it; the failure is
        // still recorded.
        ASSERT_TRUE(StartWhenLoaded(*engine, start));
        for (int i = 0; i < 300 && !Game()->IsProcessing(); ++i) Frame();
        ASSERT_TRUE(Game()->IsProcessing());
        Seconds(1.0f);  // the hero lands
    }
    // Voices started for sounds whose names begin with `prefix`.
    int Started(const std::string& prefix) const {
        int n = 0;
        // rfind with position 0 can match only at the start of the name, so this is a prefix test:
        // "break_" counts the breaking sounds of all materials together. For one exact name the
        // tests use sink->Started.
        for (const auto& v : sink->Voices()) n += v.name.rfind(prefix, 0) == 0;
        return n;
    }
    // Finds the active block within 0.1 units of `cell`, or null when there is none. Inactive
    // blocks are passed over.
    BaseBlock* BlockAt(fg::Vec2 cell) const {
        for (size_t i = 0; i < Map()->mapRoot->ChildCount(); ++i) {
            fg::GameObject* o = Map()->mapRoot->Child(i);
            auto* b = o->GetComponent<BaseBlock>();
            if (b && b->active && fg::Vec2::Distance(o->Position(), cell) < 0.1f) return b;
        }
        return nullptr;
    }
};

TEST(GameSounds, BreakingABlockPickingUpItsDropAndAStrikeEachAskForTheirSoundOnce) {
    SoundGame g;
    g.Start("sandbox");
    Player* hero = g.Hero();
    fg::Vec2 feet = hero->gameObject()->Position();
    // Half a unit down from the feet, then rounded to a whole cell: feet at (3.3, 0.5) give the
    // cell (3, 0).
    fg::Vec2 below{std::round(feet.x), std::round(feet.y - 0.5f)};
    BaseBlock* block = g.BlockAt(below);
    ASSERT_NE(block, nullptr) << "no block under the hero at " << below.x << ", " << below.y;
    // The expected sound depends on what the block is made of, so it is looked up before the tap
    // breaks the block.
    const SoundRow* breaking = FindSound(eSoundCue::BlockBreak, int(MaterialOfItem(block->itemID)));
    ASSERT_NE(breaking, nullptr);
    int before = g.Started("break_");

    hero->HandleTap(below);
    g.Frame();
    // Together with the next check: one breaking sound in all, and it is the one for this block's
    // material.
    EXPECT_EQ(g.Started("break_") - before, 1);
    EXPECT_EQ(g.sink->Started(breaking->sound), 1);

    // The hero falls into the hole onto what dropped.
    g.Seconds(2.0f);
    EXPECT_EQ(g.sink->Started("pickup"), 1);

    // Whether the blow reaches something does not matter here, so both outcomes are added up and
    // exactly one of them must follow.
    int strikes = g.sink->Started("miss") + g.sink->Started("strike");
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::PlayerAttack);
    g.Frame();
    EXPECT_EQ(g.sink->Started("miss") + g.sink->Started("strike") - strikes, 1);
}

TEST(GameSounds, AStrikeOnAnEnemyIsHeardAsAStrikeAHitAndTheEnemysCry) {
    SoundGame g;
    g.Start("level:1");
    Enemy* enemy = nullptr;
    // The loop does not stop at the first match, so the last living enemy in the list is used.
    for (auto* e : g.Map()->monsterRoot->GetComponentsInChildren<Enemy>(false))
        if (!e->isDead) enemy = e;
    ASSERT_NE(enemy, nullptr) << "level 1 has an enemy";
    Player* hero = g.Hero();
    // Just left of the enemy and a little above its position, so that a blow to the right reaches
    // it.
    hero->ReSetPoition(enemy->gameObject()->Position() + fg::Vec2{-0.9f, 0.2f});
    hero->SetInputDirction({1, 0});  // face it
    // The direction given above would also set the hero walking; stopping keeps it in place for
    // the blow, still turned to the right.
    hero->MoveStop();
    g.Frame();
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::PlayerAttack);
    g.Frame();
    EXPECT_EQ(g.sink->Started("strike"), 1);
    EXPECT_EQ(g.sink->Started("hit"), 1);
    EXPECT_EQ(g.sink->Started("enemy_hit"), 1);
    EXPECT_EQ(g.sink->Started("miss"), 0);
}

TEST(GameSounds, AStrikeThatReachesNothingLiveIsASoftWhoosh) {
    SoundGame g;
    g.Start("level:1");
    Enemy* enemy = nullptr;
    for (auto* e : g.Map()->monsterRoot->GetComponentsInChildren<Enemy>(false))
        if (!e->isDead) enemy = e;
    ASSERT_NE(enemy, nullptr);
    Player* hero = g.Hero();
    const SoundRow* miss = FindSound(eSoundCue::Miss, 0);
    const SoundRow* hit = FindSound(eSoundCue::Hit, 0);
    ASSERT_TRUE(miss && hit);
    EXPECT_LT(miss->play.volume, hit->play.volume) << "quieter than a hit";
    struct Case {
        const char* what;
        bool corpse;
    };
    // Both cases use the same enemy, and its isDead is set anew each time round: alive but four
    // units below the blow, then within reach but dead.
    for (const Case c : {Case{"empty air", false}, Case{"a creature already dead", true}}) {
        fg::Vec2 at = enemy->gameObject()->Position() + fg::Vec2{-0.9f, 0.2f};
        if (!c.corpse) at.y += 4;  // high in the air, nothing about
        enemy->isDead = c.corpse;
        hero->ReSetPoition(at);
        hero->SetInputDirction({1, 0});
        hero->MoveStop();
        // Without this the second case's blow could still fall in the cooldown of the first and
        // make no sound at all.
        hero->attackCDTime = 0;
        g.Frame();
        // Noted after the frame that follows the move, so only sounds of the blow itself are
        // counted.
        int misses = g.sink->Started("miss"), hits = g.sink->Started("hit") + g.sink->Started("strike");
        GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::PlayerAttack);
        g.Frame();
        EXPECT_EQ(g.sink->Started("miss") - misses, 1) << c.what;
        EXPECT_EQ(g.sink->Started("hit") + g.sink->Started("strike") - hits, 0) << c.what;
    }
}

TEST(GameSounds, WalkingStepsOnTheGroundAndAJumpTakesOffAndLandsOnce) {
    SoundGame g;
    g.Start("level:1");
    EXPECT_EQ(g.Started("step_"), 0) << "standing still is silent";
    // Level 1 starts with a step up at about two units: walk to it, then push against it.
    float from = g.Hero()->gameObject()->Position().x;
    // One event keeps the hero walking through the frames that follow, until PlayerStop is sent.
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::PlayerMove, fg::Vec2{1, 0});
    g.Seconds(1.0f);
    float walked = g.Hero()->gameObject()->Position().x - from;
    int steps = g.Started("step_");
    EXPECT_GT(walked, 1.5f);
    EXPECT_GE(steps, 1);
    // At most one step per 1.1 units walked, plus one for the start: 2 units walked allow
    // int(1.81) + 1 = 2 steps.
    EXPECT_LE(steps, int(walked / 1.1f) + 1);
    g.Seconds(1.0f);
    EXPECT_EQ(g.Started("step_"), steps) << "pushing against the step makes no footsteps";
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::PlayerStop);
    g.Seconds(0.5f);
    // The count runs from boot, so this also says that the hero's drop into the level during Start
    // made no landing sound.
    EXPECT_EQ(g.sink->Started("land"), 0) << "walking is no landing";

    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::PlayerJump);
    g.Seconds(1.5f);
    EXPECT_EQ(g.sink->Started("jump"), 1);
    EXPECT_EQ(g.sink->Started("land"), 1);
    EXPECT_EQ(g.Started("step_"), steps) << "no steps in the air or standing";
}

TEST(GameSounds, ABlowHurtsAudiblyButTheSteadyDrainOfHitPointsIsSilent) {
    SoundGame g;
    g.Start("level:1");
    float hp = g.Hero()->CurrentHP();
    // Long enough for the drain to take hit points, which it does because the fixture turned the
    // guide off. The ASSERT below proves that it ran, as silence would mean nothing otherwise.
    g.Seconds(11.0f);
    ASSERT_LT(g.Hero()->CurrentHP(), hp) << "the drain ran";
    EXPECT_EQ(g.sink->Started("hero_hurt"), 0);
    g.Hero()->OnDamage(1, g.Hero()->gameObject()->Position() + fg::Vec2{1, 0}, 5);
    EXPECT_EQ(g.sink->Started("hero_hurt"), 1);
}

TEST(GameSounds, MusicFollowsTheGameAndThePauseScreenQuietsIt) {
    SoundGame g;
    g.Seconds(0.5f);
    EXPECT_EQ(g.engine->audio().CurrentMusic(), kMusicMenu);
    g.Start("level:1");
    EXPECT_EQ(g.engine->audio().CurrentMusic(), kMusicLevel);
    // Waits out the whole fade plus half a second, so that the menu's loop no longer plays beside
    // the level's.
    g.Seconds(kMusicFadeSeconds + 0.5f);
    // The pointers lead into the sink's own list, which may grow as frames run, so each check
    // calls this again instead of keeping an earlier result. The size check below guards the uses
    // of [0].
    auto playingMusic = [&] {
        std::vector<const fg::RecordingSink::Voice*> out;
        for (const auto& v : g.sink->Voices())
            if (v.loop && v.playing) out.push_back(&v);
        return out;
    };
    ASSERT_EQ(playingMusic().size(), 1u) << "the menu's loop has faded out";
    float full = playingMusic()[0]->volume;
    EXPECT_GT(full, 0.0f);

    g.launcher->GetManager<UIManager>()->OpenWindows("UI_GamePause");
    g.Seconds(0.2f);
    // Pausing scales the music by a fixed factor and does not stop it: the voice is still among
    // those playing, and continuing brings it back to `full`.
    EXPECT_NEAR(playingMusic()[0]->volume, full * fg::Audio::kQuietMusic, 1e-4);
    int clicks = g.sink->Started("click");
    ASSERT_TRUE(g.Tap("UI_GamePause/continueButton"));
    EXPECT_EQ(g.sink->Started("click") - clicks, 1);
    g.Seconds(0.2f);
    EXPECT_NEAR(playingMusic()[0]->volume, full, 1e-4);

    g.Game()->GameNotStarted();
    g.Frame();
    EXPECT_EQ(g.engine->audio().CurrentMusic(), kMusicMenu);
}

TEST(GameSounds, TheSandboxPlaysTheNightLoopAtNightAndTheDayLoopByDay) {
    SoundGame g;
    g.Start("sandbox");
    auto* sky = g.launcher->GetManager<BackGroupManager>();
    ASSERT_NE(sky, nullptr);
    g.Seconds(kMusicFadeSeconds + 0.5f);
    const bool day = sky->clock.IsDay();
    // Which loop is the other one depends on the hour the sandbox starts at, so the clock is asked
    // rather than assumed.
    EXPECT_EQ(g.sink->Resident(day ? kMusicNight : kMusicDay), 1) << "the other loop is read ahead";
    // Noted once both loops are in memory; the changes of hour below must not add to it.
    const int loads = g.sink->Loads();
    // Each hour gets a single frame, so the choice of music has to follow the clock at once. The
    // last hour, 3, must count as night for the check after the loop.
    for (float hour : {22.0f, 10.0f, 3.0f}) {
        sky->clock.SetTime(hour);
        g.Frame();
        EXPECT_EQ(g.engine->audio().CurrentMusic(), sky->clock.IsDay() ? kMusicDay : kMusicNight) << hour;
    }
    EXPECT_EQ(g.engine->audio().CurrentMusic(), kMusicNight);
    EXPECT_EQ(g.sink->Loads(), loads) << "day and night stay loaded";
}

TEST(GameSounds, TheAppGoingAwaySilencesEverythingUntilItComesBack) {
    SoundGame g;
    g.Start("level:1");
    g.engine->input().InjectPause(true);
    g.Frame();
    EXPECT_TRUE(g.sink->Paused());
    // The length of the whole voice list is compared, so a sound of whatever name started by the
    // attack would show.
    int before = int(g.sink->Voices().size());
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::PlayerAttack);
    EXPECT_EQ(int(g.sink->Voices().size()), before);
    g.engine->input().InjectPause(false);
    g.Frame();
    EXPECT_FALSE(g.sink->Paused());
}

TEST(GameSounds, AnAdvertHoldsAllSoundAndItsRewardChimesOnceItHasGone) {
    // The house ads, with keys, so that a rewarded advert really shows.
    SoundGame g(nullptr, std::nullopt, [](fg::Settings& s) {
        s.Set("max_sdk_key", std::string(86, 'k'));
        s.Set("rewarded_ad_unit", "0123456789abcdef");
        // A tenth of a second to load and one second to run: an advert is ready after the first
        // wait below, and its reward has been given by the end of the second.
        s.Set("ad_load_delay", "0.1");
        s.Set("ad_rewarded_seconds", "1");
    });
    g.Seconds(1.0f);
    ASSERT_NE(SDKManager::Ins, nullptr);
    int rewards = 0;
    ASSERT_TRUE(SDKManager::Ins->ShowRewardedAds([&] { ++rewards; }));
    g.Frame();
    EXPECT_TRUE(g.sink->Paused()) << "the advert covers the app";
    g.Seconds(1.5f);
    EXPECT_EQ(rewards, 1);
    // The reward callback has already run while the overlay is still up, as the next check shows,
    // so the chime has to wait until Close.
    EXPECT_EQ(g.sink->Started("ad_reward"), 0) << "not under the advert";
    AdNetwork* network = SDKManager::Ins->maxSDKManager->Network();
    ASSERT_TRUE(network && network->IsShowingOverlay());
    // Close is called on the house network's own type, hence the cast from the general interface.
    ASSERT_TRUE(dynamic_cast<HouseAdNetwork*>(network)->Close());
    g.Seconds(0.2f);
    EXPECT_FALSE(g.sink->Paused());
    EXPECT_EQ(g.sink->Started("ad_reward"), 1);
}

TEST(GameSounds, ThePlayersChoicesAreStoredAndComeBackOnTheNextStart) {
    std::optional<std::string> stored;
    {
        // The inner block ends the first game before the second is booted, so the two do not exist
        // side by side.
        SoundGame g;
        EXPECT_FALSE(g.engine->audio().Volumes().mute);
        g.Sounds()->SetMute(true);
        g.Sounds()->SetMusic(false);
        EXPECT_TRUE(g.engine->audio().Volumes().mute);
        EXPECT_FLOAT_EQ(g.engine->audio().Volumes().music, 0.0f);
        EXPECT_GT(g.engine->audio().Volumes().effects, 0.0f);
        // Copied out, because the in-memory store goes away with this game; the second one gets
        // the text through `stored`.
        stored = g.engine->store().Get(SoundSettings::kStoreKey);
        ASSERT_TRUE(stored.has_value());
    }
    SoundGame again(nullptr, stored);
    EXPECT_TRUE(again.Sounds()->Choices().mute);
    EXPECT_FALSE(again.Sounds()->Choices().music);
    EXPECT_TRUE(again.engine->audio().Volumes().mute);
    // Muting and switching off the music are separate choices: lifting the mute must not bring
    // back music that was turned off.
    again.Sounds()->SetMute(false);
    EXPECT_FALSE(again.engine->audio().Volumes().mute);
    EXPECT_FLOAT_EQ(again.engine->audio().Volumes().music, 0.0f) << "music stays off on its own";
}

TEST(GameSounds, TheMenusMuteButtonAndThePauseTogglesSwitchTheSoundAndShowIt) {
    SoundGame g;
    g.Seconds(0.5f);
    int before = g.sink->Started("click");
    ASSERT_TRUE(g.Tap("UI_Menu/muteButton"));
    EXPECT_TRUE(g.engine->audio().Volumes().mute);
    // The mute takes hold before the button's own click would be heard, so the count stays where
    // it was.
    EXPECT_EQ(g.sink->Started("click"), before);
    // The exact text is compared, so the order of the members counts as well as their values.
    EXPECT_EQ(g.engine->store().Get(SoundSettings::kStoreKey).value_or(""),
              R"({"mute":true,"effects":true,"music":true})");
    int clicks = g.sink->Started("click");
    ASSERT_TRUE(g.Tap("UI_Menu/muteButton"));
    EXPECT_FALSE(g.engine->audio().Volumes().mute);
    EXPECT_EQ(g.sink->Started("click"), clicks + 1) << "unmuting is heard; muting was not";

    g.Start("level:1");
    g.launcher->GetManager<UIManager>()->OpenWindows("UI_GamePause");
    g.Seconds(0.2f);
    fg::GameObject* music = g.engine->scene().Root()->FindDeep("musicToggle");
    ASSERT_NE(music, nullptr);
    auto* toggle = music->GetComponent<fg::Toggle>();
    EXPECT_TRUE(toggle->isOn());
    ASSERT_TRUE(g.Tap("UI_GamePause/musicToggle"));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(g.Sounds()->Choices().music);
    EXPECT_FLOAT_EQ(g.engine->audio().Volumes().music, 0.0f);
    EXPECT_GT(g.engine->audio().Volumes().effects, 0.0f);
    ASSERT_TRUE(g.Tap("UI_GamePause/effectsToggle"));
    EXPECT_FLOAT_EQ(g.engine->audio().Volumes().effects, 0.0f);
    // Each toggle changes only its own member: the mute lifted earlier stays false while effects
    // and music are now both off.
    EXPECT_EQ(g.engine->store().Get(SoundSettings::kStoreKey).value_or(""),
              R"({"mute":false,"effects":false,"music":false})");
}

TEST(GameSounds, AStoredChoiceThatCannotBeReadFallsBackToTheSettings) {
    // Has to exist before the game does, since the stored text is read, and the error logged,
    // during the boot.
    fg::log::Capture capture;
    SoundGame g(nullptr, std::string("{not json"));
    EXPECT_TRUE(capture.HasError("SoundSettings"));
    EXPECT_FALSE(g.Sounds()->Choices().mute);
    EXPECT_TRUE(g.Sounds()->Choices().music);
}

TEST(GameSounds, WithNoSoundDeviceTheGameStartsAndPlaysAsUsual) {
    fg::log::Capture capture;
    // Naming a driver leaves `sink` null, so this test looks only at the engine, the log and the
    // state dump.
    SoundGame g("none");
    EXPECT_FALSE(g.engine->audio().HasDevice());
    g.Start("level:1");
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::PlayerJump);
    GlobalEvent::Ins().ExecutionEvent(eGlobalEvent::PlayerAttack);
    g.Seconds(3.0f);
    EXPECT_TRUE(g.Game()->IsProcessing());
    EXPECT_FALSE(g.Hero()->isDead);
    nlohmann::ordered_json dump = DumpState(*g.engine);
    EXPECT_EQ(dump["audio"]["device"], false);
    EXPECT_EQ(dump["audio"]["music"], kMusicLevel) << "the choice of music goes on without a device";
    // Having no device is worth exactly one line of information, and the loop after it allows no
    // error that mentions audio or sound.
    int audioLines = 0;
    for (const std::string& line : capture.Infos()) audioLines += line.find("audio") != std::string::npos;
    EXPECT_EQ(audioLines, 1);
    for (const std::string& line : capture.Errors()) {
        EXPECT_EQ(line.find("audio"), std::string::npos) << line;
        EXPECT_EQ(line.find("sound"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace ferngrit
