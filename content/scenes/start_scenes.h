#pragma once
// The scenes of a start before the loading cover: the splash with the game's
// logo, and the privacy consent.

#include "platform/scene.h"

void buildSplash(sky::Scene& scene);
void buildConsent(sky::Scene& scene);
