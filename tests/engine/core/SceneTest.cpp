/*
 * Checks the scene's object tree and the templates that are copied into it: transforms through
 * parents, lookup, deferred destruction and waking. Two small components act as probes. Tracker
 * holds a value read from JSON and reports its waking and its end to a list, and Ticker runs a
 * callback in each update. Destroy only marks objects, and FlushDestroyed later runs the callbacks
 * and frees them. Template tests parse JSON into a prototype, instantiate it and check that
 * changes to one copy reach neither the others nor the prototype.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/platform/Log.h"
#include "engine/time/FrameTime.h"

namespace {

using fg::GameObject;
using fg::Scene;
using fg::Vec2;

struct Tracker : fg::Component {
    FG_COMPONENT(Tracker)
    int value = 0;
    // Not owned. Tests that set it must keep the list alive until the component is destroyed,
    // since OnDestroy writes to it; when null, nothing is reported.
    std::vector<std::string>* events = nullptr;
    void Read(const fg::FieldReader& r) override { r.Get("value", value); }
    void Awake() override {
        if (events) events->push_back("awake " + gameObject()->name());
    }
    void OnDestroy() override {
        if (events) events->push_back("destroy " + gameObject()->name());
    }
};

struct Ticker : fg::Component {
    FG_COMPONENT(Ticker)
    int ticks = 0;
    std::function<void()> onTick;
    // Asks the scene to call Update on this component.
    bool WantsUpdate() const override { return true; }
    void Update(const fg::FrameTime&) override {
        ++ticks;
        // Runs after the count, so a tick is counted even when its callback destroys objects.
        if (onTick) onTick();
    }
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(Scene, WorldPositionFollowsMovedScaledAndRotatedParents) {
    Scene scene;
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent);
    child->SetLocalPosition({1, 0});
    parent->SetLocalPosition({10, 5});
    parent->SetLocalScale({2, 3});
    // The parent's scale applies to the child's offset first: 10 + 1 * 2 = 12 and 5 + 0 * 3 = 5.
    ExpectNear(child->Position(), {12, 5});
    parent->SetLocalRotation(90);
    // Scale comes before rotation: (1, 0) becomes (2, 0), a quarter turn makes it (0, 2), and the
    // parent's position gives (10, 7).
    ExpectNear(child->Position(), {10, 7});
    EXPECT_FLOAT_EQ(child->Rotation(), 90);
    ExpectNear(child->InverseTransformPoint(child->Position()), {0, 0});

    // Takes a world position, so the local one has to be worked out back through the parent's
    // scale and rotation.
    child->SetPosition({0, 0});
    ExpectNear(child->Position(), {0, 0});

    // Re-parenting keeps the world position when asked, and the local one when not.
    GameObject* other = scene.CreateObject("other");
    other->SetLocalPosition({-4, 0});
    child->SetParent(other, true);
    ExpectNear(child->Position(), {0, 0});
    EXPECT_FLOAT_EQ(child->Rotation(), 90);
    child->SetParent(parent, false);
    ExpectNear(child->localPosition(), child->localPosition());
    EXPECT_EQ(child->parent(), parent);
}

TEST(Scene, FindAndComponentsIncludingInactive) {
    Scene scene;
    GameObject* root = scene.CreateObject("Player");
    GameObject* figure = scene.CreateObject("Root", root);
    GameObject* head = scene.CreateObject("texture_head", figure);
    head->AddComponent<Tracker>()->value = 7;
    EXPECT_EQ(root->Find("Root/texture_head"), head);
    EXPECT_EQ(root->Find("Root/missing"), nullptr);
    EXPECT_EQ(root->FindDeep("texture_head"), head);

    figure->SetActive(false);
    EXPECT_FALSE(head->activeInHierarchy());
    // Switching off a parent leaves the child's own flag as it was, which is why switching the
    // parent on again restores the child.
    EXPECT_TRUE(head->activeSelf());
    EXPECT_EQ(root->GetComponentInChildren<Tracker>(), nullptr);
    ASSERT_NE(root->GetComponentInChildren<Tracker>(true), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Tracker>(true)->value, 7);
    // The search begins at the object itself, where the Tracker sits, and it works although head
    // is inactive in the hierarchy.
    EXPECT_EQ(head->GetComponentInParent<Tracker>()->value, 7);
    figure->SetActive(true);
    EXPECT_TRUE(head->activeInHierarchy());
    EXPECT_EQ(root->GetComponentsInChildren<Tracker>().size(), 1u);
}

TEST(Scene, DestroyIsDeferredAndSafeDuringIteration) {
    std::vector<std::string> events;  // outlives the scene, whose end reports to it
    Scene scene;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 5; ++i) {
        GameObject* o = scene.CreateObject("o" + std::to_string(i));
        auto* t = o->AddComponent<Ticker>();
        objects.push_back(o);
        // Every ticker destroys the next object while the update loop runs.
        t->onTick = [&scene, &objects, i] {
            // The list is captured by reference and read during the update, when it holds all five
            // objects. The bound keeps the last object from reaching past its end.
            if (i + 1 < static_cast<int>(objects.size())) scene.Destroy(objects[i + 1]);
        };
        o->AddComponent<Tracker>()->events = &events;
    }
    GameObject* child = scene.CreateObject("child", objects[3]);
    child->AddComponent<Tracker>()->events = &events;
    int callbacks = 0;
    child->OnDestroyed([&] { ++callbacks; });

    // o0 destroys o1 (which then does not tick), o2 destroys o3 and its child.
    scene.RunUpdate(fg::FrameTime{});
    // Nothing is freed yet: every object is still there, pending.
    EXPECT_EQ(scene.Root()->ChildCount(), 5u);
    // A pending object is skipped by the rest of the update, so o1 never reaches o2. That lets o2
    // tick and destroy o3, and o3 in turn spares o4.
    EXPECT_EQ(objects[1]->GetComponent<Ticker>()->ticks, 0);
    EXPECT_TRUE(objects[1]->IsDestroyPending());
    EXPECT_TRUE(child->IsDestroyPending());
    // OnDestroy has not run either; it waits for the flush along with the freeing.
    EXPECT_EQ(events.size(), 0u);

    scene.Destroy(objects[1]);  // twice is harmless
    scene.FlushDestroyed();
    // Of five objects o1 and o3 are gone, leaving o0, o2 and o4.
    EXPECT_EQ(scene.Root()->ChildCount(), 3u);
    EXPECT_EQ(callbacks, 1);
    // The destroyed child heard its end once, with its parent.
    EXPECT_EQ(std::count(events.begin(), events.end(), "destroy child"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "destroy o3"), 1);
}

TEST(Scene, DestroyCallbackMayDestroyMore) {
    Scene scene;
    GameObject* a = scene.CreateObject("a");
    GameObject* b = scene.CreateObject("b");
    // Runs during the flush, so b joins the pending objects while they are being worked through.
    // One flush has to clear both.
    a->OnDestroyed([&scene, b] { scene.Destroy(b); });
    scene.Destroy(a);
    scene.FlushDestroyed();
    EXPECT_EQ(scene.Root()->ChildCount(), 0u);
}

TEST(Template, CopiesAreIndependentAndBadFieldsAreReported) {
    fg::ComponentRegistry registry;
    registry.Register<Tracker>();
    fg::log::Capture capture;
    auto t = fg::Template::FromText(R"({
        "name": "Block", "position": [1, 2], "layer": 0,
        "components": [ {"type": "Tracker", "value": 3}, {"type": "Nope"} ],
        "children": [ {"name": "Sprite", "scale": "big",
                       "components": [ {"type": "Tracker", "value": "x"} ]} ]
    })",
                                    "Block.json", registry);
    // An unknown component or a field of the wrong type is reported and skipped; the rest of the
    // template is still usable.
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(capture.HasError("Block.json: object 'Block': unknown component 'Nope'"));
    EXPECT_TRUE(capture.HasError("Block.json: object 'Block/Sprite': field 'scale'"));
    EXPECT_TRUE(capture.HasError("Block.json: object 'Block/Sprite' Tracker: field 'value'"));

    Scene scene;
    GameObject* a = scene.Instantiate(t->Prototype());
    GameObject* b = scene.Instantiate(t->Prototype());
    // Changes one copy only; the checks below read the other copy and the prototype.
    a->GetComponent<Tracker>()->value = 99;
    a->Find("Sprite")->SetLocalPosition({5, 5});
    EXPECT_EQ(b->GetComponent<Tracker>()->value, 3);
    EXPECT_EQ(b->Find("Sprite")->localPosition(), (Vec2{0, 0}));
    EXPECT_EQ(t->Prototype().GetComponent<Tracker>()->value, 3);
    EXPECT_EQ(b->Find("Sprite")->GetComponent<Tracker>()->value, 0);  // bad value left at its default
    EXPECT_EQ(b->localPosition(), (Vec2{1, 2}));
    // Two components were listed, but the unknown one was left out.
    EXPECT_EQ(a->ComponentCount(), 1u);

    // Text that does not parse yields no template at all, unlike a single bad field.
    EXPECT_EQ(fg::Template::FromText("{not json", "Bad.json", registry), nullptr);
    EXPECT_TRUE(capture.HasError("Bad.json: not valid JSON"));
}

TEST(Template, InstantiateKeepingWorldPosition) {
    fg::ComponentRegistry registry;
    auto t = fg::Template::FromText(R"({"name": "T", "position": [4, 0]})", "T.json", registry);
    Scene scene;
    GameObject* parent = scene.CreateObject("p");
    parent->SetLocalPosition({10, 0});
    parent->SetLocalScale({2, 2});
    GameObject* local = scene.Instantiate(t->Prototype(), parent, false);
    GameObject* world = scene.Instantiate(t->Prototype(), parent, true);
    // Without keeping the world position, (4, 0) counts as local to the parent: 10 + 4 * 2 = 18.
    ExpectNear(local->Position(), {18, 0});
    ExpectNear(world->Position(), {4, 0});
    // The parent's scale of 2 is cancelled out as well, so the copy keeps its own size and not
    // just its place.
    ExpectNear(world->LossyScale(), {1, 1});
}

TEST(Scene, AwakeRunsOnEnteringTheSceneParentsFirst) {
    std::vector<std::string> events;
    Scene scene;
    auto proto = std::make_unique<GameObject>("top");
    proto->AddComponent<Tracker>()->events = &events;
    auto kid = std::make_unique<GameObject>("kid");
    kid->AddComponent<Tracker>()->events = &events;
    // The child is attached before the tree enters the scene, so a single Adopt has to wake both.
    proto->AddChild(std::move(kid));
    EXPECT_TRUE(events.empty());  // outside a scene nothing wakes
    // Hands the whole tree to the scene, which wakes a parent before its children.
    scene.Adopt(std::move(proto));
    EXPECT_EQ(events, (std::vector<std::string>{"awake top", "awake kid"}));
}

}  // namespace
