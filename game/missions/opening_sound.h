#pragma once
// The openings' sounds go through the sound manager; a scene without one (a
// test's bare level) stays silent.

#include "audio/sound_manager.h"

template <class... Args>
void openingSound(void (SoundManager::*play)(Args...), Args... args) {
  if (SoundManager* sound = SoundManager::instance.get()) (sound->*play)(args...);
}
