#pragma once
// The sound manager with one source per track and effect, each given its clip
// from the run's sound library (engine().service<SoundLibrary>()). Without a
// library the sources have no clips and an error says so once.

#include "platform/scene.h"

sky::GameObject& buildSoundManager(sky::Scene& scene);
