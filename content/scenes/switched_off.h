#pragma once
// Much of every scene is built switched off, to be shown later by its handlers
// (a dialog, a level's props, a weapon until it is equipped).

#include "platform/game_object.h"
#include "platform/scene.h"

// `object`, switched off.
inline sky::GameObject& switchedOff(sky::GameObject& object) {
  object.setActive(false);
  return object;
}

// A new object under `parent` (or at the top), switched off.
inline sky::GameObject& switchedOff(sky::Scene& scene, const char* name, sky::GameObject* parent = nullptr) {
  return switchedOff(scene.create(name, parent));
}
