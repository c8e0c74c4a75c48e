#pragma once
// The game's services in the launcher's fixed order, and the managers it registers from the scene.
#include <string>
#include <vector>

#include "game/shell/GameLanuncher.h"

namespace ferngrit {

std::vector<GameLanuncher::ServiceFactory> GameServiceFactories();
std::vector<std::string> GameManagerOrder();

}  // namespace ferngrit
