/*
 * Plays keyframe clips and frame-by-frame sprite sequences on small object trees and checks the
 * resulting poses. Clips parsed from JSON go into an Animator, whose controller maps values of the
 * "State" parameter to clip names. Play or SetInteger picks a state, and Advance moves its time
 * and writes the sampled values to the objects found by path below the animator's object. Most
 * tests call Advance directly to hit exact times; one runs a frame loop to cover time scale and
 * destruction. SpriteAnimation is simpler: it swaps the sprite of the renderer on its own object.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/ClipLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/time/FrameLoop.h"

namespace {

using fg::Vec2;

// Uses EXPECT because ASSERT only works in functions returning void. A clip that fails to parse is
// therefore reported here, and the null pointer still goes back to the caller.
std::shared_ptr<const fg::AnimationClip> Clip(const std::string& json) {
    auto clip = fg::AnimationClip::Parse(json, "test clip");
    EXPECT_NE(clip, nullptr);
    return clip;
}

// Paths start below the animator's object, so "Player" is not part of them. The body's keys end at
// 0.5 while the clip lasts 1.0, which leaves a stretch where the last key holds. The arm's keys
// lie at 0.25 and 0.75, so its track also has a stretch before its first key.
const char* kMove = R"({"name": "move", "loop": true, "length": 1.0, "tracks": [
    {"path": "Root/body", "keys": [
        {"t": 0, "pos": [0, 0], "rot": 0, "scale": [1, 1], "sprite": "red", "color": [1, 1, 1, 1]},
        {"t": 0.5, "pos": [2, 4], "rot": 90, "scale": [3, 1], "sprite": "blue", "color": [0, 0, 0, 0]}]},
    {"path": "Root/body/arm_l", "keys": [{"t": 0.25, "rot": -30}, {"t": 0.75, "rot": 30}]}]})";

// Its one key puts the body at y = -1, a height the move clip never gives, so the tests can tell
// from y that idle was applied.
const char* kIdle =
    R"({"name": "idle", "tracks": [{"path": "Root/body", "keys": [{"t": 0, "pos": [0, -1]}]}]})";

// "@State" names no clip: at the end the animator goes to the state the controller maps to the
// current "State" value. The arm turns 120 degrees in 0.4 s, which makes 60 at 0.2 s.
const char* kAttack = R"({"name": "attack01", "loop": false, "length": 0.4, "next": "@State", "tracks": [
    {"path": "Root/body/arm_l", "keys": [{"t": 0, "rot": 0}, {"t": 0.4, "rot": 120}]}]})";

// A figure: Player / Root / body (sprite) / arm_l, with the animator on the player object.
struct Figure {
    // Must stay the first member: the ones below are initialised from it in order of declaration,
    // each parent before its child.
    rt::World w;
    fg::GameObject* player = w.scene.CreateObject("Player");
    fg::GameObject* root = w.scene.CreateObject("Root", player);
    fg::GameObject* body = w.scene.CreateObject("body", root);
    fg::GameObject* arm = w.scene.CreateObject("arm_l", body);
    fg::SpriteRenderer* bodySprite = body->AddComponent<fg::SpriteRenderer>();
    fg::Animator* animator = nullptr;

    Figure() {
        // Added in the constructor body, after the member initialisers have built the whole tree
        // that the clip paths refer to.
        animator = player->AddComponent<fg::Animator>();
        animator->AddClip(Clip(kIdle));
        animator->AddClip(Clip(kMove));
        animator->AddClip(Clip(kAttack));
        // attack01 has no number here, so the tests reach it through Play.
        animator->SetController({{0, "idle"}, {1, "move"}});
    }
};

TEST(Animator, SamplesKeyFramesBetweenAndAroundKeys) {
    Figure f;
    ASSERT_TRUE(f.animator->Play("move"));
    struct Case {
        float t;
        Vec2 pos;
        float bodyRot, scaleX, armRot, alpha;
        const char* sprite;
    };
    // At 0.25 the body is halfway between its keys: position (1, 2), rotation 45, scale (1 + 3) /
    // 2 = 2 and alpha 0.5. At 0.5 the arm is halfway from -30 to 30, so 0. With a length of 1.0,
    // 1.25 wraps to 0.25 and repeats that row.
    const Case cases[] = {
        {0.0f, {0, 0}, 0, 1, -30, 1, "red"},  // the arm holds its first key before it
        {0.25f, {1, 2}, 45, 2, -30, 0.5f, "red"},
        {0.5f, {2, 4}, 90, 3, 0, 0, "blue"},       // sprites switch at the key
        {0.75f, {2, 4}, 90, 3, 30, 0, "blue"},     // held after the last key
        {1.25f, {1, 2}, 45, 2, -30, 0.5f, "red"},  // looped
    };
    for (const auto& c : cases) {
        // The explicit start time rewinds the clip; Play without it would leave a running state
        // where it is. This makes t in each row a time from the start, not a step from the row
        // before.
        f.animator->Play("move", 0);
        f.animator->Advance(c.t);
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(f.body->localPosition().x, c.pos.x, 1e-4f);
        EXPECT_NEAR(f.body->localPosition().y, c.pos.y, 1e-4f);
        EXPECT_NEAR(f.body->localRotation(), c.bodyRot, 1e-3f);
        EXPECT_NEAR(f.body->localScale().x, c.scaleX, 1e-4f);
        EXPECT_NEAR(f.arm->localRotation(), c.armRot, 1e-3f);
        EXPECT_NEAR(f.bodySprite->color().a, c.alpha, 1e-4f);
        ASSERT_NE(f.bodySprite->sprite(), nullptr);
        EXPECT_EQ(f.bodySprite->sprite()->name, c.sprite);
    }
    EXPECT_NEAR(f.animator->NormalizedTime(), 0.25f, 1e-4f);
}

TEST(Animator, TheStateParameterSwitchesClips) {
    Figure f;
    f.animator->Play("idle");
    f.animator->SetInteger("State", 1);
    EXPECT_EQ(f.animator->CurrentState(), "move");
    EXPECT_EQ(f.animator->GetInteger("State"), 1);
    f.animator->Advance(0.25f);
    // The same value again, or Play of the running state, does not restart it.
    f.animator->SetInteger("State", 1);
    f.animator->Play("move");
    EXPECT_NEAR(f.animator->NormalizedTime(), 0.25f, 1e-4f);
    f.animator->SetInteger("State", 0);
    EXPECT_EQ(f.animator->CurrentState(), "idle");
    // Nothing was advanced since the switch, so the new clip's pose must be written by the switch
    // itself.
    EXPECT_NEAR(f.body->localPosition().y, -1, 1e-4f);
    // A value the controller does not map keeps the state; other parameters never switch.
    f.animator->SetInteger("State", 7);
    EXPECT_EQ(f.animator->CurrentState(), "idle");
    f.animator->SetInteger("Speed", 1);
    EXPECT_EQ(f.animator->CurrentState(), "idle");
    EXPECT_EQ(f.animator->GetInteger("Speed"), 1);
    EXPECT_EQ(f.animator->GetInteger("Unknown"), 0);

    fg::log::Capture capture;
    // An unknown state returns false, logs an error and leaves the running state alone.
    EXPECT_FALSE(f.animator->Play("fly"));
    EXPECT_TRUE(capture.HasError("no state 'fly'"));
    EXPECT_EQ(f.animator->CurrentState(), "idle");
}

TEST(Animator, AClipThatDoesNotLoopEndsOnceAndReturnsToTheParameterState) {
    Figure f;
    std::vector<std::string> ended;
    f.animator->ClipEnded().Subscribe([&](const std::string& s) { ended.push_back(s); });
    f.animator->SetInteger("State", 1);
    // Play changes the running state but not the parameter, which stays 1 and decides where
    // attack01 leads when it ends.
    f.animator->Play("attack01");
    f.animator->Advance(0.2f);
    EXPECT_NEAR(f.arm->localRotation(), 60, 1e-3f);
    EXPECT_FALSE(f.animator->IsFinished());
    // 0.2 + 0.3 passes the length of 0.4, so this one step both reports the end and moves on to
    // the next state.
    f.animator->Advance(0.3f);
    EXPECT_EQ(ended, std::vector<std::string>{"attack01"});
    EXPECT_EQ(f.animator->CurrentState(), "move");  // "@State" with State = 1

    // Without "next" the last frame holds; the end is told once.
    auto hold = Clip(R"({"name": "die", "loop": false, "length": 0.5, "tracks": [
        {"path": "Root", "keys": [{"t": 0, "rot": 0}, {"t": 0.5, "rot": 90}]}]})");
    f.animator->AddClip(hold);
    f.animator->Play("die");
    f.animator->Advance(2);
    // The first step already went past the end at 0.5; the second checks that the event is not
    // sent again.
    f.animator->Advance(2);
    EXPECT_EQ(ended, (std::vector<std::string>{"attack01", "die"}));
    EXPECT_EQ(f.animator->CurrentState(), "die");
    EXPECT_TRUE(f.animator->IsFinished());
    EXPECT_NEAR(f.root->localRotation(), 90, 1e-3f);
    // Playing an ended state again restarts it.
    f.animator->Play("die");
    EXPECT_FALSE(f.animator->IsFinished());
    EXPECT_NEAR(f.root->localRotation(), 0, 1e-3f);
}

TEST(Animator, RunsOnScaledTimeAndSurvivesALostPart) {
    Figure f;
    fg::FrameLoop loop;
    loop.Add(fg::Phase::Frame, [&](const fg::FrameTime& t) { f.w.scene.RunUpdate(t); });
    // Destroyed objects are removed at the end of the frame, after the updates have run.
    loop.Add(fg::Phase::EndFrame, [&](const fg::FrameTime&) { f.w.scene.FlushDestroyed(); });
    f.animator->Play("move");
    f.animator->SetSpeed(0.5f);
    // 0.5 s at speed 0.5 moves the clip by 0.25, a quarter of its length of 1.0.
    loop.Frame(0.5f);
    EXPECT_NEAR(f.animator->NormalizedTime(), 0.25f, 1e-4f);
    loop.SetTimeScale(0);
    loop.Frame(0.5f);
    EXPECT_NEAR(f.animator->NormalizedTime(), 0.25f, 1e-4f);
    loop.SetTimeScale(1);

    // The arm is destroyed: its track is skipped from then on.
    f.w.scene.Destroy(f.arm);
    // The arm is flushed at the end of the first frame, so the second one is the first to update
    // without it. Both together add 2 * 0.1 * 0.5 = 0.1, which takes the time to about 0.35.
    loop.Frame(0.1f);
    loop.Frame(0.1f);
    EXPECT_GT(f.animator->NormalizedTime(), 0.3f);
    // A part added later under the same path is found again.
    auto* arm2 = f.w.scene.CreateObject("arm_l", f.body);
    // Advance multiplies by the speed. At the old 0.5, the step of 0.25 below would reach only
    // 0.625 and an arm rotation of 15 instead of 30.
    f.animator->SetSpeed(1);
    f.animator->Play("move", 0.5f);
    EXPECT_NEAR(arm2->localRotation(), 0, 1e-3f);
    f.animator->Advance(0.25f);
    EXPECT_NEAR(arm2->localRotation(), 30, 1e-3f);
}

TEST(Animator, LoadsClipsAndControllerFromAssetsAndTemplates) {
    rt::World w;
    fg::ComponentRegistry registry;
    fg::RegisterRenderComponents(registry);
    auto files = std::make_unique<fg::MemorySource>();
    files->Put("text/anim/player/anim_player_idle.json", kIdle);
    files->Put("text/anim/player/anim_player_move.json", kMove);
    // This clip has no name and the template also lists one that does not exist. Both are
    // reported, yet the player is still created with the two good clips.
    files->Put("text/anim/player/anim_player_broken.json", "{\"tracks\": []}");
    files->Put("templates/Player.json", R"({"name": "Player", "children": [
        {"name": "Root", "children": [{"name": "body", "components": [{"type": "SpriteRenderer"}]}]}],
        "components": [{"type": "Animator", "clips": ["anim_player_idle", "anim_player_move",
                        "anim_player_broken", "anim_player_missing"],
                        "controller": {"0": "idle", "1": "move"}, "speed": 2}]})");
    fg::AssetStore assets(std::move(files), registry);
    // The library registers itself as a service of the scene, so it is set up before anything with
    // an Animator is instantiated there.
    fg::ClipLibrary clips(&assets, &w.scene);
    EXPECT_EQ(w.scene.Service<fg::ClipLibrary>(), &clips);

    fg::log::Capture capture;
    auto* player = assets.Instantiate("Player", w.scene);
    ASSERT_NE(player, nullptr);
    auto* animator = player->GetComponent<fg::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(capture.HasError("a clip needs a 'name'"));
    EXPECT_TRUE(capture.HasError("anim_player_missing"));
    EXPECT_EQ(animator->CurrentState(), "idle");  // the controller's state for 0
    EXPECT_FLOAT_EQ(animator->speed(), 2);
    EXPECT_NEAR(player->Find("Root/body")->localPosition().y, -1, 1e-4f);
    animator->SetInteger("State", 1);
    // The template's speed of 2 turns 0.125 s into 0.25, halfway to the key at x = 2.
    animator->Advance(0.125f);
    EXPECT_NEAR(player->Find("Root/body")->localPosition().x, 1, 1e-4f);

    // A second copy reuses the parsed clips: the missing one is not reported again.
    capture.Clear();
    auto* other = assets.Instantiate("Player", w.scene);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_TRUE(other->GetComponent<fg::Animator>()->HasState("move"));
    EXPECT_EQ(other->GetComponent<fg::Animator>()->CurrentState(), "idle");
}

TEST(SpriteAnimation, StepsThroughFramesAndEndsOnceWithoutLoop) {
    rt::World w;
    auto* r = w.Sprite("red", {0, 0});
    auto* anim = r->gameObject()->AddComponent<fg::SpriteAnimation>();
    // Ten frames a second, so each sprite shows for 0.1 s.
    anim->frameRate = 10;
    anim->SetFrames(
        {w.sprites.FindSprite("red"), w.sprites.FindSprite("blue"), w.sprites.FindSprite("green")});
    anim->Play();
    // The first step is half a frame, so the sums 0.05, 0.15, 0.25 and 0.35 fall in the middle of
    // frames, away from rounding at their edges. The last one is past the 0.3 s of the sequence
    // and wraps to the first sprite.
    const std::pair<float, const char*> steps[] = {
        {0.05f, "red"}, {0.1f, "blue"}, {0.1f, "green"}, {0.1f, "red"}};
    for (const auto& [dt, name] : steps) {
        anim->Advance(dt);
        EXPECT_EQ(r->sprite()->name, name);
    }
    int finished = 0;
    anim->Finished().Subscribe([&] { ++finished; });
    anim->loop = false;
    anim->Play();
    anim->Advance(0.25f);
    EXPECT_EQ(r->sprite()->name, "green");
    // Reaches 0.35 and so passes the end at 0.3. The further step must neither send the event
    // again nor change the last sprite.
    anim->Advance(0.1f);
    anim->Advance(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(r->sprite()->name, "green");
}

TEST(SpriteAnimation, TakesItsFramesFromASheetByTemplate) {
    rt::World w;
    fg::ComponentRegistry registry;
    fg::RegisterRenderComponents(registry);
    auto t = fg::Template::FromText(R"({"name": "Torch", "components": [{"type": "SpriteRenderer"},
        {"type": "SpriteAnimation", "sheet": "test", "frameRate": 4}]})",
                                    "Torch.json", registry);
    ASSERT_NE(t, nullptr);
    auto* torch = w.scene.Instantiate(t->Prototype());
    auto* anim = torch->GetComponent<fg::SpriteAnimation>();
    EXPECT_EQ(anim->FrameCount(), 7u);
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_EQ(torch->GetComponent<fg::SpriteRenderer>()->sprite()->name, "red");
    // 0.5 s at 4 frames a second is two frames on, from "red" to the third sprite of the sheet.
    anim->Advance(0.5f);
    EXPECT_EQ(torch->GetComponent<fg::SpriteRenderer>()->sprite()->name, "green");
}

}  // namespace
