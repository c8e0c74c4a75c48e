/*
 * Checks how ConfigService draws a sandbox treasure offer from a weighted table and how it loads
 * that table. The draw tests build small tables and hand the static DrawSandBoxTreasure their own
 * number source, so results can be counted without chance. The load tests put a JSON file into a
 * GameTestKit, set the context, call Init and run frames until the load has ended, then read the
 * service's fields and draw through GetSandBoxTreasure.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/shell/GameTestKit.h"
#include "game/ui/ConfigService.h"

namespace ferngrit {
namespace {

std::vector<SandBoxTreasureConfig> Rows(std::vector<std::pair<int, int>> idAndWeight) {
    std::vector<SandBoxTreasureConfig> rows;
    for (auto [id, w] : idAndWeight) rows.push_back({id, 1, w});
    return rows;
}

std::vector<int> Ids(const std::vector<SandBoxTreasureConfig>& offers) {
    std::vector<int> ids;
    for (const auto& o : offers) ids.push_back(o.ItemID);
    return ids;
}

// Every sequence of three draws of r in 0..total, each drawn once: how often each id is offered, and the
// offer lists seen.
struct AllDraws {
    // Read through operator[], so an id that was not offered counts as 0 and fails the comparison.
    std::map<int, int> offered;
    int runs = 0;
    std::vector<size_t> sizes;
};

// Replaces chance by enumeration: with a total of 36 each draw takes the 37 values from 0 to 36,
// which makes 37 * 37 * 37 = 50653 runs. An id's count divided by the runs is its share under a
// uniform generator.
AllDraws DrawEverySequence(const std::vector<SandBoxTreasureConfig>& table) {
    int total = 0;
    for (const auto& r : table) total += r.Weights;
    AllDraws all;
    for (int a = 0; a <= total; ++a)
        for (int b = 0; b <= total; ++b)
            for (int c = 0; c <= total; ++c) {
                // One value per draw; n moves on at each call, so a run may ask for at most three
                // numbers.
                int seq[3] = {a, b, c};
                int n = 0;
                auto offers = ConfigService::DrawSandBoxTreasure(table, total, [&](int min, int max) {
                    EXPECT_EQ(min, 0);
                    EXPECT_EQ(max, total);
                    return seq[n++];
                });
                ++all.runs;
                all.sizes.push_back(offers.size());
                for (int id : Ids(offers)) ++all.offered[id];
            }
    return all;
}

TEST(ConfigServiceDraw, ThreeRowsAreAlwaysAllOffered) {
    AllDraws all = DrawEverySequence(Rows({{1, 5}, {2, 30}, {3, 1}}));
    for (size_t n : all.sizes) EXPECT_EQ(n, 3u);
    EXPECT_EQ(all.offered[1], all.runs);
    EXPECT_EQ(all.offered[2], all.runs);
    EXPECT_EQ(all.offered[3], all.runs);
}

TEST(ConfigServiceDraw, TheRunningSumIsNotResetSoEarlyRowsWin) {
    // Four rows of weight 10: A and B every time, C in about 65 % and D in about 35 % of the openings.
    AllDraws all = DrawEverySequence(Rows({{10, 10}, {11, 10}, {12, 10}, {13, 10}}));
    for (size_t n : all.sizes) EXPECT_EQ(n, 3u);
    EXPECT_EQ(all.offered[10], all.runs);
    EXPECT_EQ(all.offered[11], all.runs);
    // Ids 10 and 11 fill two of the three places in each run, so the last place goes to 12 or 13
    // and the two shares must add up to 1.
    double c = static_cast<double>(all.offered[12]) / all.runs;
    double d = static_cast<double>(all.offered[13]) / all.runs;
    EXPECT_NEAR(c, 0.65, 0.02);
    EXPECT_NEAR(d, 0.35, 0.02);
    EXPECT_NEAR(c + d, 1.0, 1e-9);
}

TEST(ConfigServiceDraw, FirstDrawFollowsTheWeightsAndOffersAreDistinct) {
    // The running sums are 10, 30, 35 and 40, and the first row whose sum reaches r is taken: r 10
    // still gives id 1, r 11 gives id 2. The cases sit on both sides of these borders.
    auto table = Rows({{1, 10}, {2, 20}, {3, 5}, {4, 5}});
    struct Case {
        int r1;
        int firstId;
    } cases[] = {{0, 1}, {10, 1}, {11, 2}, {30, 2}, {31, 3}, {35, 3}, {36, 4}, {40, 4}};
    for (const Case& c : cases) {
        int n = 0;
        auto offers =
            ConfigService::DrawSandBoxTreasure(table, 40, [&](int, int) { return n++ == 0 ? c.r1 : 40; });
        ASSERT_EQ(offers.size(), 3u) << "r " << c.r1;
        EXPECT_EQ(offers[0].ItemID, c.firstId) << "r " << c.r1;
        EXPECT_NE(offers[0].ItemID, offers[1].ItemID);
        EXPECT_NE(offers[1].ItemID, offers[2].ItemID);
        EXPECT_NE(offers[0].ItemID, offers[2].ItemID);
    }
}

TEST(ConfigServiceDraw, ShortOrEmptyTablesOfferWhatTheyHave) {
    // A table with fewer than three rows gives a shorter offer; the single row is not repeated to
    // fill it.
    auto one = ConfigService::DrawSandBoxTreasure(Rows({{7, 3}}), 3, [](int, int max) { return max; });
    EXPECT_EQ(Ids(one), std::vector<int>{7});
    auto none = ConfigService::DrawSandBoxTreasure({}, 0, [](int, int) { return 0; });
    EXPECT_TRUE(none.empty());
}

TEST(ConfigServiceLoad, LoadsTheTableInFileOrderAndSumsTheWeights) {
    testing::GameTestKit kit;
    kit.Put("tables/SandBoxTreasureConfigs.json", R"({"configs": [
        {"ItemID": 102, "Count": 1, "Weights": 20}, {"ItemID": 304, "Count": 5, "Weights": 7},
        {"ItemID": 23, "Count": 8, "Weights": 3}]})");
    ConfigService service;
    service.context = &kit.context;
    service.Init();
    // Init starts the load but does not finish it; the table arrives during the frames that
    // follow.
    EXPECT_FALSE(service.asyncLoadDone);
    kit.Frames(3);
    ASSERT_TRUE(service.asyncLoadDone);
    EXPECT_EQ(service.asyncLoadedCount, 1);
    EXPECT_EQ(Ids(service.sandBoxTreasureConfigs), (std::vector<int>{102, 304, 23}));
    EXPECT_EQ(service.sandBoxTreasureConfigs[1].Count, 5);
    EXPECT_EQ(service.sandBoxTreasureTotalWeights, 30);
    // The context's generator draws; three rows always give all three.
    auto offers = service.GetSandBoxTreasure();
    EXPECT_EQ(offers.size(), 3u);
}

TEST(ConfigServiceLoad, ABrokenTableLogsAndOffersNothing) {
    testing::GameTestKit kit;
    kit.Put("tables/SandBoxTreasureConfigs.json", R"({"rows": []})");
    fg::log::Capture capture;
    ConfigService service;
    service.context = &kit.context;
    service.Init();
    kit.Frames(3);
    // A table without "configs" still counts as loaded, so code waiting for this flag goes on with
    // an empty table.
    EXPECT_TRUE(service.asyncLoadDone);
    EXPECT_TRUE(capture.HasError("SandBoxTreasureConfigs"));
    EXPECT_TRUE(service.sandBoxTreasureConfigs.empty());
    EXPECT_TRUE(service.GetSandBoxTreasure().empty());
}

}  // namespace
}  // namespace ferngrit
