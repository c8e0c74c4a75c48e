/*
 * Builds a complete hero scene on top of CreatureWorld, so that a test can start a game and steer
 * it through events, taps or direct calls. The constructor makes the manager object, the hero
 * below it and the hero's children, sets the fields, hooks up the listeners and only then starts
 * the manager. From there the hero's reports collect in vectors that a test compares afterwards.
 * The helper methods fill the quick slot, start the game, move the hero and look up blocks.
 */
#pragma once
// The hero under its player manager, standing on a floor of earth at y = -0.5, with the play screen's
// listeners recorded.
#include <optional>

#include "CreatureFixture.h"
#include "game/creatures/Player.h"
#include "game/creatures/PlayerManager.h"

namespace ferngrit::test {

struct HeroWorld : CreatureWorld {
    PlayerManager* manager = nullptr;
    Player* hero = nullptr;
    // The HP as a share of the maximum, from 0 to 1. The value sent at start-up is recorded too,
    // so tests look at the last entry and not at the count.
    std::vector<float> hpShown;
    std::vector<bool> sleepButton;
    std::vector<bool> igniteButton;
    std::vector<std::pair<bool, std::string>> inputShown;

    // Children, masks and template values have to be in place before the manager starts, because
    // the hero is set up from them. The listeners come before that as well, or the first HP report
    // would be missed.
    explicit HeroWorld(fg::Vec2 at = {0, -0.5f}, bool floor = true) {
        if (floor) Floor(-8, 8);
        fg::GameObject* pm = scene.CreateObject("PlayerManager");
        hero = MakeCreature<Player>("Player", "Player", at, pm);
        fg::GameObject* o = hero->gameObject();
        fg::GameObject* trigger = scene.CreateObject("Trigger", o);
        trigger->SetLayer(Layer("PlayerTrigger"));
        auto* box = trigger->AddComponent<fg::BoxCollider>();
        // With the offset the box covers 0.8 to each side of the hero and 0 to 1 above his
        // position. Whether he touches an object in the tests follows from these numbers.
        box->SetSize({1.6f, 1.0f});
        box->SetOffset({0, 0.5f});
        box->SetTrigger(true);
        fg::GameObject* visual = o->Find("Root/Visual");
        for (const char* part : {"texture_body", "texture_head", "sword"})
            scene.CreateObject(part, visual)->AddComponent<fg::SpriteRenderer>();
        hero->maxHP = 20;
        hero->jumpHeight = 1.4f;
        hero->attackLayer = Mask({"Enemy", "Neutral"});
        hero->pickItemLayer = Mask({"Item"});
        hero->bedLayer = Mask({"Bed"});
        hero->TNTlayer = Mask({"TNT"});
        hero->workbenchLayer = Mask({"Workbench", "WorkbenchReach"});
        hero->climbLayer = Mask({"Climb"});
        hero->flageLayer = Mask({"Flag"});
        hero->tipsLayer = Mask({"Tips"});

        bus.AddEvent(eGlobalEvent::UI_GameProcessing_UpdatePlayerHPShow,
                     CallBack<float>([this](float v) { hpShown.push_back(v); }), false);
        bus.AddEvent(eGlobalEvent::UI_GameProcessing_UpdateSleepButtonActive,
                     CallBack<bool>([this](bool v) { sleepButton.push_back(v); }), false);
        bus.AddEvent(eGlobalEvent::UI_GameProcessing_UpdateIgniteTNTButtonActive,
                     CallBack<bool>([this](bool v) { igniteButton.push_back(v); }), false);
        bus.AddEvent(eGlobalEvent::UI_GameProcessing_PlayerInputActive,
                     CallBack<bool, std::string>([this](bool v, std::string t) {
                         inputShown.push_back({v, t});
                     }),
                     false);

        manager = pm->AddComponent<PlayerManager>();
        manager->Init();
        manager->Links().userDataService = &users;
        // The links are filled before OnStart so that the manager finds the record and the bus
        // when it starts.
        manager->Links().bus = &bus;
        manager->Links().gaEvent = [this](const std::string& e) { gaEvents.push_back(e); };
        manager->OnStart();
    }

    std::vector<std::string> gaEvents;

    // Selects a quick slot holding `count` of `id` (slot 0).
    void Hold(int id, int count = 1) {
        users.userData.itemDatas[0] = {id, count};
        users.userData.sandBoxItemDatas[0] = {id, count};
        users.userData.curSelectItemID = 0;
    }
    // Gives the first stack with this id in the bag of the current mode, not the sum over several
    // stacks; 0 if there is none.
    int Count(int id) {
        for (const ItemData& d : users.CurrentModeItemData())
            if (d.id == id) return d.count;
        return 0;
    }
    // Starts a level game (or a sandbox one) and lets the hero settle.
    void Start(bool sandbox = false) {
        // The mode is set first so that listeners of the state change already see it.
        sandBox = sandbox;
        SetState(1);
        Run(0.3f);
    }
    void Teleport(fg::Vec2 at) {
        hero->gameObject()->SetPosition(at);
        // Without this the hero would take his falling or walking speed along to the new place.
        hero->body->SetVelocity({0, 0});
    }
    // The block standing in a cell, or null.
    BaseBlock* BlockAt(fg::Vec2 cell) {
        for (BaseBlock* b : mapManager->mapRoot->GetComponentsInChildren<BaseBlock>()) {
            // A broken block may still hang in the tree while it waits to be destroyed; for the
            // tests it is already gone.
            if (b->gameObject()->IsDestroyPending()) continue;
            if (fg::Vec2::Distance(b->Position(), cell) < 0.01f) return b;
        }
        return nullptr;
    }
};

}  // namespace ferngrit::test
