#pragma once
// The advertising package's own scenes, as the stand-in ships them: its start,
// its consent and its demonstration of the three formats.

#include "platform/scene.h"

void buildAdPackageStart(sky::Scene& scene);
void buildAdPackageConsent(sky::Scene& scene);
void buildAdPackageDemo(sky::Scene& scene);
