#pragma once
// The screens reached from the main menu, each a switched-off root with its own
// canvas over the main menu: the settings, the rate-us dialogue and the about
// screen. The main menu's builder makes them and binds its buttons to them.

#include "platform/game_object.h"
#include "platform/scene.h"

sky::GameObject& buildSettingsScreen(sky::Scene& scene);
// The graphics page, opened from the settings screen and returning to it.
sky::GameObject& buildGraphicsPage(sky::Scene& scene, sky::GameObject& settingsScreen);
sky::GameObject& buildRateUsDialogue(sky::Scene& scene);
sky::GameObject& buildAboutScreen(sky::Scene& scene);

// A switched-off root named `name` with a canvas drawn at `sortOrder`.
sky::GameObject& menuRoot(sky::Scene& scene, const char* name, int sortOrder);
