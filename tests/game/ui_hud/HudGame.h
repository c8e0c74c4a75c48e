#pragma once
// The whole game booted headless on the real engine and assets, with the HUD screens registered, and a
// recorder of the hero's bus events. Input goes through scripted steps into the real widgets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Settings.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/Game.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"
#include "game/flow/GameService.h"
#include "game/progress/UserDataService.h"
#include "game/shell/GameLanuncher.h"
#include "game/shell/GlobalEvent.h"
#include "game/ui/UIManager.h"
#include "game/ui/hud/HudLinks.h"
#include "game/ui/hud/HudScreens.h"
#include "game/ui/hud/UI_GameProcessing.h"
#include "game/ui/hud/UI_Packer.h"
#include "game/ui/menu/MenuScreens.h"
#include "game/world/MapManager.h"
#include "support/BootedGame.h"

namespace ferngrit::testing {

// Every hero event the HUD raises, in order, with its argument.
struct BusRecord {
    std::string name;
    fg::Vec2 move;
    int slot = -1;
    std::string text;
};

class HudGame : public ::testing::Test {
  protected:
    std::unique_ptr<BootedGame> booted;
    fg::Engine* engine = nullptr;
    std::vector<BusRecord> events;

    // These tests play level 1 as a returning player would: no guide. A test may change the options
    // before calling SetUp.
    BootOptions boot = HudBoot();
    static BootOptions HudBoot() {
        BootOptions o;
        o.settings = {{"guide", "false"}};
        o.settleFrames = 120;
        return o;
    }
    // The running game's settings.
    fg::Settings& settings() { return booted->settings(); }

    void SetUp() override {
        booted = std::make_unique<BootedGame>(boot);
        engine = &booted->engine();
        ASSERT_TRUE(booted->loaded());
    }

    void TearDown() override {
        engine = nullptr;
        booted.reset();
    }

    void Frames(int n, float seconds = 1.0f / 60) { booted->Frames(n, seconds); }
    // Plays the steps to their end (and two frames more, for the last release to be read).
    void Play(const nlohmann::json& steps) { EXPECT_EQ(booted->Play(steps), 0); }

    GameService* Game() const { return GameLanuncher::Ins()->GetService<GameService>(); }
    UserDataService* User() const { return GameLanuncher::Ins()->GetService<UserDataService>(); }
    UIManager* Ui() const { return GameLanuncher::Ins()->GetManager<UIManager>(); }

    // Starts a game as the menu does (a level by its start button; a new sandbox world directly, as the
    // treasure offer would) and waits for the play screen. The hero is kept alive and its bus events are
    // recorded from then on (the recorder takes them over from the hero).
    UI_GameProcessing* StartGame(bool sandBox) {
        UIBase* menu = Ui()->GetWindows("UI_Menu");
        if (menu && !menu->isOpening) Ui()->OpenWindows("UI_Menu");
        Frames(2);
        if (sandBox) {
            Ui()->CloseWindows("UI_Menu");
            Game()->GameProcessing(true);
            if (auto* map = GameLanuncher::Ins()->GetManager<MapManager>()) map->LoadSandBoxMap(false);
        } else {
            Play({{{"tap_widget", "UI_Menu/startButton"}}});
        }
        Frames(3);
        if (auto* players = GameLanuncher::Ins()->GetManager<PlayerManager>()) {
            players->surviveDamage = 0;
            if (Player* hero = players->GetPlayer()) hero->currentHP = hero->maxHP = 1e6f;
        }
        auto* hud = Ui()->GetWindows<UI_GameProcessing>();
        EXPECT_NE(hud, nullptr);
        if (hud) {
            EXPECT_TRUE(hud->isOpening);
        }
        Record();
        return hud;
    }

    void Record() {
        auto& bus = GlobalEvent::Ins();
        auto plain = [this](const char* name) { return [this, name] { events.push_back(Named(name)); }; };
        bus.AddEvent(eGlobalEvent::PlayerJump, plain("PlayerJump"));
        bus.AddEvent(eGlobalEvent::PlayerAttack, plain("PlayerAttack"));
        bus.AddEvent(eGlobalEvent::PlayerStop, plain("PlayerStop"));
        bus.AddEvent(eGlobalEvent::PlayerSleep, plain("PlayerSleep"));
        bus.AddEvent(eGlobalEvent::CheckPlayerWeapon, plain("CheckPlayerWeapon"));
        bus.AddEvent(eGlobalEvent::PlayerEdibleItem, plain("PlayerEdibleItem"));
        bus.AddEvent(eGlobalEvent::PlayerMove, CallBack<fg::Vec2>([this](fg::Vec2 v) {
                         BusRecord r = Named("PlayerMove");
                         r.move = v;
                         events.push_back(r);
                     }),
                     true);
    }

    static BusRecord Named(const char* name) {
        BusRecord r;
        r.name = name;
        return r;
    }

    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }
    const BusRecord* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    // A widget's centre in screen pixels.
    fg::Vec2 Centre(fg::GameObject* o) const { return o->GetComponent<fg::RectTransform>()->ScreenCenter(); }
    // Screen pixels for a point in canvas units from the bottom-left corner.
    fg::Vec2 Pixels(fg::Vec2 canvas) const {
        return {canvas.x * 1920.0f / 1920.0f, canvas.y * 1080.0f / 1080.0f};
    }
    static nlohmann::json At(fg::Vec2 p) { return nlohmann::json::array({p.x, p.y}); }

    // Fills the current mode's inventory: (slot, item, count).
    void Fill(const std::vector<std::array<int, 3>>& slots) {
        auto& list = User()->CurrentModeItemData();
        for (auto& d : list) d.SetDataEmpty();
        for (const auto& [slot, id, count] : slots) list[slot] = ItemData{id, count};
        User()->itemListOnChangeed.OnNext(true);
    }
};

inline const std::string& TextOf(fg::GameObject* root, const char* name) {
    static const std::string none;
    fg::GameObject* o = root->FindDeep(name);
    auto* t = o ? o->GetComponent<fg::Text>() : nullptr;
    return t ? t->text() : none;
}

inline bool Shown(fg::GameObject* root, const char* name) {
    fg::GameObject* o = root->FindDeep(name);
    return o && o->activeInHierarchy();
}

}  // namespace ferngrit::testing
