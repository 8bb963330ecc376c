#pragma once

#include "platform/engine.h"

// Registers every scene of the game with the engine.
void registerScenes(sky::Engine& engine);

// The gameplay scene: menus and levels, with the router that picks one.
void buildGamePlay(sky::Scene& scene);
