#pragma once
// The gameplay HUD as the gameplay scene lays it out: one canvas object named
// "GpUiManager", switched off (the router switches it on with a level), with
// the HUD, every reference it needs, the controls of every level kind, the
// bars, the dialogs and the loading covers, each object named as in
// state/hud_names.h. The level-end buttons' handler (the router's
// levelEndHandler) sits on the HUD's own object; the pause and objective
// dialogs carry their own handlers.
//
// Control slots (see GpUiManager):
//   common    0 Joystick, 1 FlyButton, 2 StaminaBar, 3 PauseButton, 4 TimerBar,
//             5 the shield (ShieldButton, ShieldBar), 6 LookPad, 7 HealthBar
//   shooting  0 TargetLocked, 1 Scanner, 2 EquipWeaponButton, 3 FireButton,
//             4 RocketButton, 5 the kill counter, 6 Crosshair
//   rescue    0 PickUpButton
//   fighting  the fighter's stick and the enemies-left counter

#include "hud/gp_ui_manager.h"
#include "levels/level_end_handler.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/image.h"

// What the robot and the level lend the HUD; any of them may be left out.
struct HudRobotParts {
  sky::GameObject* player = nullptr;           // found by its tag when left out
  sky::GameObject* shield = nullptr;           // with the animator of the shield's moves
  sky::GameObject* arm_shield = nullptr;       // the shield worn on the arm
  sky::GameObject* back_shield = nullptr;      // and on the back, while carrying someone
  sky::GameObject* robot_shield = nullptr;     // the raised shield around the robot
  sky::GameObject* shieldParticles = nullptr;  // its glow while raised
  sky::GameObject* left_gun = nullptr;
  sky::GameObject* right_gun = nullptr;
};

GpUiManager& buildGameplayHud(sky::Scene& scene, const HudRobotParts& robot = {});

// The HUD's marks for the minigun: the centre crosshair, green while idle and
// red while firing (two objects, the minigun shows one), the scanner ring and
// the target-locked brackets, both shown by the minigun while it sees a target.
struct MinigunSights {
  sky::Handle<sky::GameObject> greenCrossHair, redCrossHair;
  sky::Handle<sky::GameObject> scanner;
  sky::Handle<sky::GameObject> targetLocked;
};
MinigunSights minigunSights(const GpUiManager& hud);

inline constexpr glm::vec4 kCrosshairIdle{0.35f, 1.0f, 0.45f, 0.9f};
inline constexpr glm::vec4 kCrosshairFiring{1.0f, 0.25f, 0.2f, 0.95f};

LevelEndHandler& levelEndHandlerOf(GpUiManager& hud);
