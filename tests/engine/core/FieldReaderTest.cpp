/*
 * Checks that a JSON field holding a list of layer names or a plain number becomes a bit mask, one
 * bit per layer, and that unusable fields are reported as such.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/FieldReader.h"
#include "engine/core/Layers.h"
#include "engine/platform/Log.h"

namespace {

TEST(FieldReader, LayerMasksFromNamesOrNumbers) {
    fg::Layers::SetName(8, "Block");
    fg::Layers::SetName(9, "Item");
    auto j = nlohmann::json::parse(R"({"names": ["Block", "Item"], "number": 6, "bad": ["Block", "Nope"],
                                       "wrong": "Block"})");
    fg::FieldReader r(j, "Enemy.json: Enemy_Burst");
    fg::log::Capture capture;
    uint32_t mask = 0;
    EXPECT_TRUE(r.GetLayerMask("names", mask));
    EXPECT_EQ(mask, (1u << 8) | (1u << 9));
    EXPECT_TRUE(r.GetLayerMask("number", mask));
    EXPECT_EQ(mask, 6u);
    EXPECT_TRUE(r.GetLayerMask("bad", mask));  // the known names still count
    EXPECT_EQ(mask, 1u << 8);
    EXPECT_TRUE(capture.HasError("Enemy.json: Enemy_Burst: field 'bad': unknown layer name"));
    // A value no earlier read produced, so the last check shows that neither failed read wrote to
    // it.
    mask = 42;
    EXPECT_FALSE(r.GetLayerMask("wrong", mask));
    EXPECT_FALSE(r.GetLayerMask("absent", mask));
    EXPECT_EQ(mask, 42u);
}

}  // namespace
