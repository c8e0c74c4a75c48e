#pragma once
// Kinds of growth and birth.
namespace ferngrit {

enum class GrowthType { Sheep = 0, Chicken = 1 };
enum class BlockGrowthType { None = 0, Leaf = 1, Sapling = 2 };
enum class BirthType { None = 0, Egg = 1, Chick = 2, Sheep = 3 };

}  // namespace ferngrit
