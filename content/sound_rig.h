#pragma once

#include "platform/scene.h"

// The sound manager with one source per track and effect, each with its clip.
sky::GameObject& buildSoundManager(sky::Scene& scene);
