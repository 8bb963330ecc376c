#pragma once
// The game's levels as the command line may name them, from the same facts the level
// selection's cards show: each card's title, and whether its mission is built (a card still to
// come cannot be chosen, and neither can its level be started from the command line).

#include <vector>

#include "app/options.h"

std::vector<LevelChoice> levelChoices();
