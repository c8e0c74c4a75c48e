#pragma once
// Draws a level map as a picture for review: the blocks with their own sprites, creatures, items, the flag,
// the start, the tutorial markers and, when given, the cells the hero can reach.
#include <set>
#include <utility>

#include "tools/content/Image.h"
#include "tools/content/LevelCheck.h"
#include "tools/content/LevelMap.h"

namespace ferngrit::content {

// 16 pixels per cell; `reachable` cells get a dot.
Image RenderLevel(const LevelMap& map, const Legend& legend,
                  const std::set<std::pair<int, int>>& reachable = {});

}  // namespace ferngrit::content
