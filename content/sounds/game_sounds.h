#pragma once
// Every sound the game can play: the recipes its sound library is made from.
// The app and the test fixtures hand them to a sky::SoundLibrary.

#include <span>

#include "content/sounds/sound_names.h"
#include "platform/audio/sound_library.h"

std::span<const sky::SoundRecipe> gameSounds();
