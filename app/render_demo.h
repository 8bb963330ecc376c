#pragma once
// A small city block to look at until the sandbox and menus have a window:
// ground, streets of coloured towers, the sun, a camera circling slowly and a
// jet with its flame and trail.

#include "platform/engine.h"

void registerRenderDemo(sky::Engine& engine);
