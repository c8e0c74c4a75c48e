// Animals: wandering, hits, growth stage by stage in sandbox mode, births after the last stage, and none
// of it in level mode.
#include "CreatureFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/ComponentRegistry.h"
#include "game/creatures/NeutralOrganism.h"
#include "game/world/BirthService.h"
#include "game/world/GrowthService.h"

namespace ferngrit::test {
namespace {

// Joins real growth and birth services to a world with in-memory templates, so that growing,
// changing visuals and breeding run on short, known intervals without the game's assets.
struct NeutralOrganismTest : ::testing::Test {
    CreatureWorld w;
    fg::ComponentRegistry registry;
    std::unique_ptr<fg::AssetStore> assets;
    GrowthService growth;
    BirthService birth;

    NeutralOrganismTest() {
        auto files = std::make_unique<fg::MemorySource>();
        // Each template holds nothing but its name, which is enough for a test to tell which
        // visual was put in.
        for (const char* n : {"chick0", "chick1", "chick2", "lamb", "sheep"})
            files->Put(std::string("templates/animals/") + n + ".json",
                       std::string(R"({"name": ")") + n + "\"}");
        assets = std::make_unique<fg::AssetStore>(std::move(files), registry, &w.loop);
        w.world->assets = assets.get();
        // growthIndex picks the entry in these lists, so a chicken's last stage is 2 and a sheep's
        // is 1.
        growth.chickenSkins = {"chick0", "chick1", "chick2"};
        growth.sheepSkins = {"lamb", "sheep"};
        growth.ReadGrowthConfig(
            R"([{"type": "Neutral_Chicken", "growthTime": 10}, {"type": "Neutral_Sheep", "growthTime": 0}])");
        birth.ReadBirthConfig(R"([{"type": "Neutral_Chicken", "birthInterval": 60, "birthChance": 100}])");
        // The services and the world point at each other, and this must be in place before an
        // animal's Init.
        growth.links = w.world;
        birth.links = w.world;
        w.world->growthService = &growth;
        w.world->birthService = &birth;
    }

    // A chicken whose visual is named `visual`, standing still in the air.
    NeutralOrganism* Chicken(const char* visual, int stage = 0, BirthType birthType = BirthType::Egg) {
        auto* a = w.MakeCreature<NeutralOrganism>("Neutral_Chicken", "Neutral", {2, 10});
        // The name, stage and types are set before Init, because Init compares the visual's name
        // with the skin of the stage and starts loading another one if they differ.
        a->gameObject()->Find("Root/Visual")->SetName(visual);
        a->growthType = GrowthType::Chicken;
        a->growthIndex = stage;
        a->birthType = birthType;
        a->maxWalkSpped = 0;
        a->maxHP = 6;
        a->dropItems = {{kApple, 1000, 1}};
        a->Init();
        a->body->SetGravityScale(0);
        return a;
    }
    static std::string VisualName(NeutralOrganism* a) {
        // Looks at the last child, where a newly added visual ends up, and gives an empty string
        // if there is none.
        return a->root->ChildCount() > 0 ? a->root->Child(a->root->ChildCount() - 1)->name() : "";
    }
    int Eggs() const {
        int n = 0;
        // Adds 1 for each match. The list is not emptied between calls, so the count covers all
        // births since the start of the test.
        for (auto& [id, at] : w.spawnedItems) n += id == 302;
        return n;
    }
};

TEST_F(NeutralOrganismTest, InLevelModeAnAnimalNeitherGrowsNorBreedsNorChangesItsVisual) {
    // sandBox is left at its default. The animal starts at the last stage with a visual that
    // doesn't fit, and 200 s exceed both intervals, so in sandbox mode it would have changed its
    // visual and bred.
    w.SetState(1);
    NeutralOrganism* a = Chicken("Visual", 2);
    EXPECT_EQ(CreatureWorld::StateOf(*a), "idle");
    w.Run(200, 0.1f);
    EXPECT_EQ(VisualName(a), "Visual");
    EXPECT_EQ(a->growthIndex, 2);
    EXPECT_EQ(Eggs(), 0);
    EXPECT_FALSE(a->isLoadingSkin);
}

TEST_F(NeutralOrganismTest, AChickGrowsTwiceThenBreedsOneGrowthIntervalLater) {
    w.sandBox = true;
    w.SetState(1);
    NeutralOrganism* a = Chicken("chick0");
    EXPECT_EQ(VisualName(a), "chick0") << "a visual that fits its stage is kept";
    // The runs stop just before and just after each change: 9.9 s and 10.2 s around the first
    // growth at 10, then 20.2 s after the second at 20.
    w.Run(9.9f, 0.1f);
    EXPECT_EQ(a->growthIndex, 0);
    w.Run(0.3f, 0.1f);
    EXPECT_EQ(a->growthIndex, 1);
    EXPECT_EQ(VisualName(a), "chick1");
    EXPECT_FALSE(a->isLoadingSkin);
    w.Run(10, 0.1f);
    EXPECT_EQ(a->growthIndex, 2);
    EXPECT_EQ(VisualName(a), "chick2");
    EXPECT_EQ(a->root->ChildCount(), 1u);
    // The growth interval's next tick (t = 30) finds the last stage and starts the 60 s birth interval.
    w.Run(69.5f, 0.1f);
    EXPECT_EQ(Eggs(), 0) << "t = 89.7";
    w.Run(0.6f, 0.1f);
    EXPECT_EQ(Eggs(), 1) << "t = 90.3";
    EXPECT_EQ(a->growthIndex, 2);
    // Ends at 150.3 s, just past the second birth at 150: births repeat every 60 s.
    w.Run(60, 0.1f);
    EXPECT_EQ(Eggs(), 2);
}

TEST_F(NeutralOrganismTest, AVisualThatDoesNotFitIsReplacedAndHitsAreIgnoredWhileItLoads) {
    w.sandBox = true;
    w.SetState(1);
    NeutralOrganism* a = Chicken("Visual", 1);
    EXPECT_TRUE(a->isLoadingSkin);
    // No frame has run since Init, so the new visual is still loading and the hit must change
    // nothing. After one frame the same hit takes 6 to 4.
    a->OnDamage(2, {0, 10}, 5);
    EXPECT_EQ(a->CurrentHP(), 6);
    EXPECT_FALSE(a->desiredRepelled) << "no knock-back either";
    w.Frame();
    EXPECT_FALSE(a->isLoadingSkin);
    EXPECT_EQ(VisualName(a), "chick1");
    a->OnDamage(2, {0, 10}, 5);
    EXPECT_EQ(a->CurrentHP(), 4);
    EXPECT_TRUE(a->desiredRepelled);
}

TEST_F(NeutralOrganismTest, ALethalHitKillsWithADropAndTheDeadIgnoreHits) {
    w.SetState(1);
    NeutralOrganism* a = Chicken("chick0");
    // The first two hits have no force, so desiredRepelled is still false when the third one, with
    // force 4, strikes the dead animal. HP goes from 6 to 4, and the 9 then kills.
    a->OnDamage(2, {0, 10}, 0);
    EXPECT_EQ(CreatureWorld::StateOf(*a), "hit");
    a->OnDamage(9, {0, 10}, 0);
    EXPECT_TRUE(a->isDead);
    EXPECT_EQ(CreatureWorld::StateOf(*a), "die");
    a->OnDamage(9, {0, 10}, 4);
    EXPECT_FALSE(a->desiredRepelled);
    // Long enough for the dead animal to drop its item and be recycled; a must not be used after
    // this.
    w.Run(1.1f);
    EXPECT_EQ(w.spawnedItems.size(), 1u);
    EXPECT_EQ(w.scene.Root()->Find("Neutral_Chicken"), nullptr);
}

TEST_F(NeutralOrganismTest, AnimalsWanderAtWalkingPaceOnTheGround) {
    w.Floor(-10, 10);
    w.SetState(1);
    auto* a = w.MakeCreature<NeutralOrganism>("Neutral_Sheep", "Neutral", {0, -0.5f});
    a->maxWalkSpped = 2;
    a->randomIdleMaxDurction = 1;
    a->Init();
    float most = 0;
    // 400 frames are 8 s. With idling limited by a maximum of 1, walking should occur within that
    // time, and the absolute value counts it in either direction.
    for (int i = 0; i < 400; ++i) {
        w.Frame();
        most = std::max(most, std::abs(a->body->Velocity().x));
        EXPECT_EQ(a->roleAnimator->GetInteger("State"), a->inputDirction.x != 0 ? 1 : 0);
    }
    EXPECT_GT(most, 1.5f);
    EXPECT_LT(most, 2.05f);
    EXPECT_NEAR(a->gameObject()->Position().y, -0.5f, 0.1f);
}

TEST_F(NeutralOrganismTest, NewbornsGetTheirGrowthFromTheBirthService) {
    birth.setNewborn = NeutralOrganism::SetUpNewborn;
    auto* a = w.MakeCreature<NeutralOrganism>("Neutral_Sheep", "Neutral", {0, 10});
    // Called through the service's hook, as for a birth. The values 33 and 0 differ, so swapping
    // growth time and stage would be noticed.
    birth.setNewborn(a, BirthType::Sheep, GrowthType::Sheep, 33, 0);
    EXPECT_EQ(a->birthType, BirthType::Sheep);
    EXPECT_EQ(a->growthType, GrowthType::Sheep);
    EXPECT_EQ(a->growthIndex, 0);
    EXPECT_EQ(a->growthTime, 33);
}

}  // namespace
}  // namespace ferngrit::test
