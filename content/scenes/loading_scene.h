#pragma once
// "Loading": the cover shown between two visits of the gameplay scene, which
// it loads a second after it starts.

#include "platform/scene.h"

void buildLoading(sky::Scene& scene);
