#pragma once
// The settings' CONTROLS page, switched off until the settings screen opens it.

#include "platform/game_object.h"
#include "platform/scene.h"

sky::GameObject& buildControlsPage(sky::Scene& scene, sky::GameObject& settingsScreen);
