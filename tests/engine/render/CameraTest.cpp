/*
 * Checks the camera's coordinate conversions and the components that move it. The conversions are
 * tested with fixed numbers on a bare scene, and the link to a renderer through a small render
 * world. The follow tests share a rig whose frame loop updates the scene and then flushes
 * destroyed objects, so a change to a target reaches the camera with the next frame. MoveTo is the
 * exception and acts at once. Boundaries limit the centre of the camera by half the height of its
 * view.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Template.h"
#include "engine/render/CameraBoundaries.h"
#include "engine/render/CameraFollow.h"
#include "engine/render/RenderComponents.h"
#include "engine/time/FrameLoop.h"

namespace {

using fg::Vec2;

// Compares each axis on its own. The default tolerance suits world units; checks in pixels pass a
// wider one, since the scale multiplies rounding errors by 72.
void ExpectNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST(Camera, ConvertsBetweenWorldScreenAndPixels) {
    fg::Scene scene;
    auto* o = scene.CreateObject("Main Camera");
    o->SetPosition({10, 5});
    auto* cam = o->AddComponent<fg::Camera>();
    cam->SetOutputSize(1280, 720);
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 72);  // 720 px over 2 * 5 units

    struct Case {
        Vec2 world, screen;
    };
    // Screen positions start at the bottom left. One unit right and up of the centre is 72 px each
    // way: (640 + 72, 360 + 72). The left edge lies 640 / 72 = 8.889 units from x = 10, which
    // gives 1.111.
    const Case cases[] = {
        {{10, 5}, {640, 360}},         // the centre
        {{11, 6}, {712, 432}},         // up is up on screen positions
        {{10, 0}, {640, 0}},           // the bottom edge
        {{1.1111111f, 10}, {0, 720}},  // top-left corner
    };
    for (const auto& c : cases) {
        ExpectNear(cam->WorldToScreen(c.world), c.screen, 1e-2f);
        ExpectNear(cam->ScreenToWorld(c.screen), c.world);
        // Pixel positions count y from the top, so they mirror the screen position within the
        // height of 720.
        ExpectNear(cam->WorldToPixel(c.world), {c.screen.x, 720 - c.screen.y}, 1e-2f);
        ExpectNear(cam->PixelToWorld(cam->WorldToPixel(c.world)), c.world);
    }
    fg::WorldRect view = cam->ViewRect();
    EXPECT_NEAR(view.xMin, 10 - 640 / 72.0f, 1e-4f);
    EXPECT_NEAR(view.yMin, 0, 1e-4f);
    EXPECT_NEAR(view.yMax, 10, 1e-4f);

    // A larger size shows more of the world at fewer pixels per unit.
    cam->orthographicSize = 10;
    // 720 px over 2 * 10 units is 36 px per unit, so one unit from the centre is now 640 + 36 and
    // 360 + 36.
    ExpectNear(cam->WorldToScreen({11, 6}), {676, 396}, 1e-2f);
}

TEST(Camera, TakesTheOutputSizeOfTheTargetAndBecomesTheMainCamera) {
    rt::World w(200, 100);
    EXPECT_EQ(w.renderer.GetCamera(), w.camera);
    // The camera learns the size of the target while drawing, so this has to come before the size
    // is read.
    w.renderer.Draw();
    EXPECT_EQ(w.camera->OutputWidth(), 200);
    EXPECT_EQ(w.camera->OutputHeight(), 100);
    // A second camera does not take over; the main one leaving clears the renderer's camera.
    auto* other = w.scene.CreateObject("Other")->AddComponent<fg::Camera>();
    EXPECT_EQ(w.renderer.GetCamera(), w.camera);
    w.scene.Destroy(w.camera->gameObject());
    w.scene.FlushDestroyed();
    EXPECT_EQ(w.renderer.GetCamera(), nullptr);
    // The remaining camera is not picked up by itself after the main one has gone; it has to be
    // set.
    w.renderer.SetCamera(other);
    w.renderer.Draw();
    EXPECT_EQ(other->OutputWidth(), 200);
}

// The scene is declared before the pointers initialised from it. The loop's callbacks hold the
// rig's address, so a rig must not be copied or moved.
struct FollowRig {
    fg::FrameLoop loop;
    fg::Scene scene;
    fg::GameObject* cam = scene.CreateObject("Main Camera");
    fg::Camera* camera = cam->AddComponent<fg::Camera>();
    fg::CameraFollow* follow = cam->AddComponent<fg::CameraFollow>();

    FollowRig() {
        camera->SetOutputSize(1280, 720);  // half view 8.89 x 5
        loop.Add(fg::Phase::Frame, [this](const fg::FrameTime& t) { scene.RunUpdate(t); });
        loop.Add(fg::Phase::EndFrame, [this](const fg::FrameTime&) { scene.FlushDestroyed(); });
    }
    fg::GameObject* Target(Vec2 at) {
        auto* o = scene.CreateObject("target");
        o->SetPosition(at);
        return o;
    }
};

TEST(CameraFollow, FollowsTheWeightedTargetsPlusTheOffset) {
    FollowRig rig;
    auto* hero = rig.Target({4, 2});
    rig.follow->AddTarget(hero);
    rig.follow->offset = {0, 0.5f};
    rig.loop.Frame(0.02f);
    ExpectNear(rig.cam->Position(), {4, 2.5f});

    // Two targets: a weighted mean per axis; an axis with no weight does not pull.
    auto* pet = rig.Target({10, 20});
    // The weight is given per axis. The hero was added without one and counts 1 on both, so x is
    // (4 + 30) / 4 = 8.5, while y comes from the hero alone: 2 + 0.5.
    rig.follow->AddTarget(pet, {3, 0});
    rig.loop.Frame(0.02f);
    ExpectNear(rig.cam->Position(), {(4 + 3 * 10) / 4.0f, 2.5f});

    // The camera keeps an axis that nothing weighs.
    rig.follow->ClearTargets();
    // With no weight on y the camera keeps 2.5. The offset is not added again on that axis, or y
    // would creep up every frame.
    rig.follow->AddTarget(pet, {1, 0});
    rig.loop.Frame(0.02f);
    ExpectNear(rig.cam->Position(), {10, 2.5f});

    // A destroyed target leaves the list.
    rig.scene.Destroy(pet);
    rig.loop.Frame(0.02f);
    EXPECT_TRUE(rig.follow->Targets().empty());
    rig.loop.Frame(0.02f);
    ExpectNear(rig.cam->Position(), {10, 2.5f});
}

TEST(CameraFollow, SmoothingClosesPartOfTheGapAndMoveToJumps) {
    FollowRig rig;
    rig.follow->smoothSpeed = 5;
    auto* hero = rig.Target({10, 0});
    rig.follow->AddTarget(hero);
    rig.loop.Frame(0.1f);
    // The share of the gap closed in one frame: 1 - e^-0.5 is about 0.39, so the camera goes from
    // 0 to about 3.9 on its way to 10.
    float k = 1 - std::exp(-5 * 0.1f);
    ExpectNear(rig.cam->Position(), {10 * k, 0});
    for (int i = 0; i < 100; ++i) rig.loop.Frame(0.1f);
    ExpectNear(rig.cam->Position(), {10, 0});

    // An instant move ignores smoothing; following resumes from there.
    rig.follow->MoveTo({-30, 4});
    ExpectNear(rig.cam->Position(), {-30, 4});
    // Puts the target where the camera already is, so resumed following has no gap to close and
    // any movement would be a leftover of the old position.
    hero->SetPosition({-30, 4});
    rig.loop.Frame(0.1f);
    ExpectNear(rig.cam->Position(), {-30, 4});
}

TEST(CameraFollow, BoundariesKeepTheViewEdgesInside) {
    FollowRig rig;
    auto* hero = rig.Target({0, 0});
    rig.follow->AddTarget(hero);
    // No boundaries component: nothing bounds the camera.
    hero->SetPosition({0, 50});
    rig.loop.Frame(0.02f);
    ExpectNear(rig.cam->Position(), {0, 50});

    auto* bounds = rig.cam->AddComponent<fg::CameraBoundaries>();
    // The arguments are top, then bottom. Only the height is bounded: x stays at the hero's 3 in
    // the rows below.
    bounds->SetTopBottom(30, 0);
    struct Case {
        float heroY, cameraY;
    };
    // The view is 10 units tall: its centre stays within 5..25.
    const Case cases[] = {{50, 25}, {24, 24}, {10, 10}, {2, 5}, {-40, 5}};
    for (const auto& c : cases) {
        hero->SetPosition({3, c.heroY});
        rig.loop.Frame(0.02f);
        ExpectNear(rig.cam->Position(), {3, c.cameraY});
    }
    // The instant move is bounded too.
    rig.follow->MoveTo({0, 100});
    ExpectNear(rig.cam->Position(), {0, 25});
    // Boundaries closer than the view is tall: the camera centres between them.
    bounds->SetTopBottom(30, 26);
    // The gap of 4 units is smaller than the view's 10, so no centre satisfies both edges, and the
    // middle, (30 + 26) / 2 = 28, is used.
    rig.loop.Frame(0.02f);
    EXPECT_NEAR(rig.cam->Position().y, 28, 1e-4f);
    // Only a bottom boundary.
    bounds->useTopBoundary = false;
    hero->SetPosition({0, 100});
    rig.loop.Frame(0.02f);
    EXPECT_NEAR(rig.cam->Position().y, 100, 1e-4f);
}

TEST(CameraFollow, ReadsItsTemplateFields) {
    fg::ComponentRegistry registry;
    fg::RegisterRenderComponents(registry);
    auto t = fg::Template::FromText(R"({"name": "Main Camera", "components": [
        {"type": "Camera", "orthographicSize": 7, "background": "#102030"},
        {"type": "CameraFollow", "offset": [0, 0.5], "smoothSpeed": 4},
        {"type": "CameraBoundaries", "useTopBoundary": true, "topBoundary": 30}]})",
                                    "Main Camera.json", registry);
    ASSERT_NE(t, nullptr);
    // The fields are read from the prototype itself, so no scene or instance is needed.
    const auto& p = t->Prototype();
    EXPECT_FLOAT_EQ(p.GetComponent<fg::Camera>()->orthographicSize, 7);
    EXPECT_TRUE(rt::Near(p.GetComponent<fg::Camera>()->background, fg::Color::Bytes(0x10, 0x20, 0x30)));
    EXPECT_EQ(p.GetComponent<fg::CameraFollow>()->offset, Vec2(0, 0.5f));
    EXPECT_FLOAT_EQ(p.GetComponent<fg::CameraFollow>()->smoothSpeed, 4);
    EXPECT_TRUE(p.GetComponent<fg::CameraBoundaries>()->useTopBoundary);
    // The template does not mention this field, so it shows the default: a boundary is off until
    // it is turned on.
    EXPECT_FALSE(p.GetComponent<fg::CameraBoundaries>()->useBottomBoundary);
}

}  // namespace
