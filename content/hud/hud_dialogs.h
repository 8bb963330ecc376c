#pragma once
// The dialogs and loading covers of the gameplay HUD (see hud_layout.h): built
// under `root`, switched off, with their references set on `ui` and their
// buttons bound to the dialog handlers and to `levelEnd`.

#include "hud/gp_ui_manager.h"
#include "levels/level_end_handler.h"
#include "platform/game_object.h"
#include "platform/scene.h"

void buildHudDialogs(sky::Scene& scene, sky::GameObject& root, GpUiManager& ui, LevelEndHandler& levelEnd);
