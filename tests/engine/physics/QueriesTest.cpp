#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/physics/PolygonCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using namespace physics_test;
using fg::LayerMask;
using fg::Layers;
using Strings = std::vector<std::string>;

constexpr int kBlock = 8;
constexpr int kItem = 9;

// A 5 x 5 grid of one-unit blocks "b<x><y>" centred on (0..4, 0..4), a trigger "zone" at (7, 2), an item
// circle "apple" at (7, 0) and a block inside the grid turned off.
class QueryGrid : public ::testing::Test {
  protected:
    void SetUp() override {
        Layers::SetName(kBlock, "Block");
        Layers::SetName(kItem, "Item");
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                s.Block({static_cast<float>(x), static_cast<float>(y)},
                        "b" + std::to_string(x) + std::to_string(y), kBlock);
        GameObject* zone = s.Block({7, 2}, "zone");
        zone->GetComponent<fg::BoxCollider>()->SetTrigger(true);
        GameObject* apple = s.scene.CreateObject("apple");
        apple->SetLayer(kItem);
        apple->SetPosition({7, 0});
        apple->AddComponent<fg::CircleCollider>()->SetRadius(0.3f);
        GameObject* hidden = s.Block({6, 4}, "hidden", kBlock);
        hidden->SetActive(false);
    }
    PhysicsScene s;
};

TEST_F(QueryGrid, OverlapQueriesFindExactlyTheShapesInRange) {
    const LayerMask all = Layers::kAll, blocks = Layers::Bit(kBlock), items = Layers::Bit(kItem);
    struct Case {
        const char* what;
        std::vector<fg::Collider*> found;
        Strings expected;
    };
    auto& w = s.world;
    const Case cases[] = {
        // Neighbours' edges lie 0.5 from the centre, the diagonal corners 0.71.
        {"circle r0.6", w.OverlapCircleAll({2, 2}, 0.6f), {"b12", "b21", "b22", "b23", "b32"}},
        {"circle r0.8",
         w.OverlapCircleAll({2, 2}, 0.8f),
         {"b11", "b12", "b13", "b21", "b22", "b23", "b31", "b32", "b33"}},
        // Exactly touching neighbours do not overlap.
        {"circle r0.5", w.OverlapCircleAll({2, 2}, 0.5f), {"b22"}},
        {"box 1x1", w.OverlapBoxAll({2, 2}, {1, 1}, 0), {"b22"}},
        {"box 3x1", w.OverlapBoxAll({2, 2}, {3, 1}, 0), {"b12", "b22", "b32"}},
        // Its corners reach into the diagonal cells...
        {"box 1.2",
         w.OverlapBoxAll({2, 2}, {1.2f, 1.2f}, 0),
         {"b11", "b12", "b13", "b21", "b22", "b23", "b31", "b32", "b33"}},
        // ...turned 45 degrees they point at the side cells only, though its world box covers all nine.
        {"box 1.2 at 45", w.OverlapBoxAll({2, 2}, {1.2f, 1.2f}, 45), {"b12", "b21", "b22", "b23", "b32"}},
        {"box 1.2 at -45", w.OverlapBoxAll({2, 2}, {1.2f, 1.2f}, -45), {"b12", "b21", "b22", "b23", "b32"}},
        {"point", w.OverlapPointAll({2.3f, 1.8f}), {"b22"}},
        {"point outside", w.OverlapPointAll({5.6f, 2}), {}},
        // Triggers only when asked.
        {"trigger skipped", w.OverlapPointAll({7, 2}), {}},
        {"trigger asked", w.OverlapPointAll({7, 2}, all, true), {"zone"}},
        {"box over trigger", w.OverlapBoxAll({7, 1}, {2, 3}, 0, all, true), {"apple", "zone"}},
        // Masks.
        {"mask items", w.OverlapCircleAll({5, 1}, 2.5f, items), {"apple"}},
        {"mask blocks", w.OverlapCircleAll({7, 0}, 1.0f, blocks), {}},
        {"mask none", w.OverlapCircleAll({2, 2}, 3.0f, 0), {}},
        // Inactive objects are never found.
        {"inactive", w.OverlapPointAll({6, 4}), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(c.found), c.expected) << c.what;

    // The single-result forms agree with the lists.
    EXPECT_EQ(w.OverlapCircle({7, 0}, 0.5f)->gameObject()->name(), "apple");
    EXPECT_EQ(w.OverlapCircle({7, 0}, 0.5f, blocks), nullptr);
    EXPECT_EQ(w.OverlapBox({4, 4}, {0.5f, 0.5f}, 30)->gameObject()->name(), "b44");
    EXPECT_EQ(w.OverlapPoint({7, 2}), nullptr);
    EXPECT_EQ(w.OverlapPoint({7, 2}, all, true)->gameObject()->name(), "zone");
}

TEST_F(QueryGrid, RayCastsReportHitsInOrderWithPointsAndNormals) {
    auto& w = s.world;
    const LayerMask blocks = Layers::Bit(kBlock);

    auto hit = w.RayCast({-2, 2}, {1, 0}, 30, blocks);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject()->name(), "b02");
    EXPECT_NEAR(hit->point.x, -0.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit->fraction, 1.5f / 30, 1e-5f);

    // Downwards, with an unnormalised direction.
    hit = w.RayCast({3, 10}, {0, -5}, 30);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject()->name(), "b34");
    EXPECT_NEAR(hit->point.y, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);

    EXPECT_FALSE(w.RayCast({3, 10}, {0, -1}, 5).has_value());  // too short
    EXPECT_FALSE(w.RayCast({-2, 10}, {1, 0}, 30).has_value());
    EXPECT_FALSE(w.RayCast({-2, 2}, {1, 0}, 30, Layers::Bit(kItem)).has_value());

    // Starting inside a block hits it at once; a zero direction is a point test.
    hit = w.RayCast({2, 2}, {1, 0}, 3, blocks);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject()->name(), "b22");
    EXPECT_EQ(hit->fraction, 0.0f);
    hit = w.RayCast({3.2f, 3.1f}, {0, 0}, 20, blocks);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject()->name(), "b33");
    EXPECT_FALSE(w.RayCast({5.5f, 3}, {0, 0}, 20).has_value());

    // All hits, nearest first; the trigger only when asked.
    auto names = [](const std::vector<fg::RaycastHit>& hits) {
        Strings out;
        for (const auto& h : hits) out.push_back(h.collider->gameObject()->name());
        return out;
    };
    EXPECT_EQ(names(w.RayCastAll({-2, 2}, {1, 0}, 30)), (Strings{"b02", "b12", "b22", "b32", "b42"}));
    auto all = w.RayCastAll({-2, 2}, {1, 0}, 30, Layers::kAll, true);
    EXPECT_EQ(names(all), (Strings{"b02", "b12", "b22", "b32", "b42", "zone"}));
    EXPECT_NEAR(all.back().distance, 8.5f, 1e-4f);
    // From inside the middle block: that block first, at distance 0, then the ones ahead.
    EXPECT_EQ(names(w.RayCastAll({2, 2}, {-1, 0}, 10)), (Strings{"b22", "b12", "b02"}));
    EXPECT_EQ(names(w.RayCastAll({2.2f, 2.2f}, {0, 0}, 10)), (Strings{"b22"}));
}

TEST_F(QueryGrid, QueriesSkipObjectsBeingDestroyedOrSwitchedOff) {
    auto& w = s.world;
    GameObject* b22 = s.scene.Root()->Find("b22");
    s.scene.Destroy(b22);
    EXPECT_TRUE(w.OverlapPointAll({2, 2}).empty());
    EXPECT_EQ(w.RayCast({2, 2}, {1, 0}, 0.4f), std::nullopt);
    s.Frames(1);
    EXPECT_TRUE(w.OverlapPointAll({2, 2}).empty());

    GameObject* b23 = s.scene.Root()->Find("b23");
    b23->GetComponent<fg::BoxCollider>()->SetEnabled(false);
    EXPECT_TRUE(w.OverlapPointAll({2, 3}).empty());
    b23->GetComponent<fg::BoxCollider>()->SetEnabled(true);
    EXPECT_EQ(Names(w.OverlapPointAll({2, 3})), Strings{"b23"});
}

TEST(Queries, ACollidersMovedByItsTransformIsFoundAtItsNewPlace) {
    PhysicsScene s;
    GameObject* block = s.Block({0, 0}, "block");
    auto* box = block->GetComponent<fg::BoxCollider>();
    block->SetPosition({10, 0});
    EXPECT_EQ(s.world.OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(s.world.OverlapPoint({10, 0}), box);
    // Into another chunk and scaled.
    block->SetPosition({40.5f, -20});
    block->SetLocalScale({2, 3});
    EXPECT_EQ(s.world.OverlapPoint({10, 0}), nullptr);
    EXPECT_EQ(s.world.OverlapPoint({41.4f, -18.6f}), box);
    fg::Aabb b = box->Bounds();
    EXPECT_NEAR(b.min.x, 39.5f, 1e-4f);
    EXPECT_NEAR(b.max.y, -18.5f, 1e-4f);
    EXPECT_EQ(s.world.ChunkCount(), 1);

    // A static collider under a moved parent moves too; an offset and a rotation apply.
    GameObject* group = s.scene.CreateObject("group");
    GameObject* plank = s.Block({0, 0}, "plank", 0, group);
    auto* plankBox = plank->GetComponent<fg::BoxCollider>();
    plankBox->SetSize({4, 0.5f});
    plankBox->SetOffset({2, 0});
    group->SetPosition({-10, 5});
    group->SetLocalRotation(90);
    EXPECT_EQ(s.world.OverlapPoint({-10, 8.8f}), plankBox);
    EXPECT_EQ(s.world.OverlapPoint({-8, 5}), nullptr);

    // A collider on a child of a body moves with the body and when its own local position changes.
    GameObject* cart = s.scene.CreateObject("cart");
    cart->SetPosition({0, 20});
    auto* rb = cart->AddComponent<fg::RigidBody>();
    rb->SetKinematic(true);
    GameObject* hook = s.scene.CreateObject("hook", cart);
    hook->SetLocalPosition({2, 0});
    auto* hookBox = hook->AddComponent<fg::BoxCollider>();
    hookBox->SetSize({0.5f, 0.5f});
    EXPECT_EQ(s.world.OverlapPoint({2, 20}), hookBox);
    hook->SetLocalPosition({-2, 0});
    EXPECT_EQ(s.world.OverlapPoint({2, 20}), nullptr);
    EXPECT_EQ(s.world.OverlapPoint({-2, 20}), hookBox);
    rb->SetVelocity({5, 0});
    s.Frames(50);  // one second
    EXPECT_NEAR(cart->Position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(hook->Position().x, 3.0f, 1e-3f);
    EXPECT_EQ(s.world.OverlapPoint({3, 20}), hookBox);
    EXPECT_NEAR(hookBox->Bounds().Center().x, 3.0f, 1e-3f);
}

TEST(Queries, AConcavePolygonIsOneColliderOfSeveralPieces) {
    PhysicsScene s;
    GameObject* ell = s.scene.CreateObject("ell");
    auto* poly = ell->AddComponent<fg::PolygonCollider>();
    // An L: a 3 x 1 foot and a 1 x 3 upright on its left.
    poly->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    EXPECT_GT(poly->pieces().size(), 1u);
    EXPECT_EQ(s.world.OverlapPoint({2.5f, 0.5f}), poly);
    EXPECT_EQ(s.world.OverlapPoint({0.5f, 2.5f}), poly);
    EXPECT_EQ(s.world.OverlapPoint({2, 2}), nullptr);  // in the notch
    EXPECT_EQ(s.world.OverlapBoxAll({1, 1}, {4, 4}, 0).size(), 1u);
    EXPECT_EQ(s.world.RayCastAll({-1, 0.5f}, {1, 0}, 10).size(), 1u);
    fg::Aabb b = poly->Bounds();
    EXPECT_EQ(b.min, (Vec2{0, 0}));
    EXPECT_EQ(b.max, (Vec2{3, 3}));
}

}  // namespace
