#pragma once
// The robot's minigun. After every frame's updates it tests its aim line, from
// `startPosition` to its aim point, against the world. On an enemy (an object
// tagged "Enemy") the barrel spins and a 0.5 s lock-on starts; once locked, every
// frame the line rests on an enemy is one hit reported on GunBulletsFired (the
// gameplay manager applies the damage), with a red crosshair, a light camera
// shake, the firing loop and a shell ejected every 0.1 s. The line meeting
// anything else (a wall, the ground, a car) stops all of it in that frame; the
// line meeting nothing (open sky) changes nothing. The gun fires by aim alone:
// the fire button is only remembered.
//
// What the player sees of the shots, each optional: `muzzleFlash` and `tracer`
// are shown in the frames the gun reports a hit, and hidden in every other
// (lock-on, open sky, an obstacle); the tracer is turned from where it sits to
// the point hit, and its streaks live just long enough to reach it. `hitSparks` is moved to that point,
// facing back along the line, and shown with them.
//
// In the game the line runs from the camera lens through the middle of the
// screen, where the crosshair is, so aiming is looking. The robot's own layer is
// left out of the test, so the line passes through the robot.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/sequence.h"
#include "platform/setup_check.h"
#include "state/layers.h"

class ShakeCamera;

class MiniGun_FireScript_Handler : public sky::Component {
 public:
  using BulletsFired = sky::Channel<sky::GameObject&>;
  using ChangeYAxis = sky::Channel<int, int>;
  static inline BulletsFired GunBulletsFired{"MiniGun_FireScript_Handler.GunBulletsFired"};
  static inline ChangeYAxis SetYAxis{"MiniGun_FireScript_Handler.SetYAxis"};

  static constexpr double kLockOnTime = 0.5;
  static constexpr double kShellInterval = 0.1;
  static constexpr float kFiringShake = 0.03f;

  sky::Handle<sky::GameObject> emptyShellSpawn_location;
  sky::Handle<sky::GameObject> emptyshells;  // the shell template, copied while firing
  sky::Handle<sky::GameObject> startPosition;
  sky::Handle<sky::GameObject> aimPoint;  // the line's end; empty: the first child of the gun's object
  // The HUD's markers, shown and hidden as the gun scans, locks and fires (a scene without a HUD has none).
  sky::Handle<sky::GameObject> scanner, targetLocked, greenCrossHair, redCrossHair;
  sky::Handle<ShakeCamera> cam;
  sky::Handle<sky::GameObject> gun_object;  // its clip player spins the barrel
  sky::Handle<sky::GameObject> muzzleFlash, tracer, hitSparks;
  uint32_t aimMask = allLayersBut(kRobotLayer);

  void fireButton_State(bool temp) { state_->gunStartFiring = temp; }

  bool firing() const { return state_->firing; }
  bool stopping() const { return state_->stopping; }
  bool gunStartFiring() const { return state_->gunStartFiring; }
  bool isTargetLocked() const { return state_->isTargetLocked; }
  bool showingShots() const { return state_->showingShots; }

  void handles(sky::HandleFields& fields) const override;
  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onDisable() override;
  void onLateUpdate() override;

 private:
  sky::GameObject* aimEnd() const;
  // True when this frame's hit was reported.
  bool onEnemy(sky::GameObject& enemy);
  void onObstacle();
  void setBarrel(bool spinning);
  void showShots(bool on, const glm::vec3& hitPoint = {}, const glm::vec3& hitNormal = {});
  sky::Sequence scanTarget();
  sky::Sequence spawnEmptyBullets();

  struct State {
    bool firing = false;
    bool stopping = false;
    bool gunStartFiring = false;
    bool once = false;
    bool isTargetLocked = false;
    bool onceAgain = false;
    bool showingShots = false;
  };
  sky::Fresh<State> state_;
};
