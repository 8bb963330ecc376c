#pragma once
// The armed criminal's gun. fireAt() opens fire on a target until ceaseFire():
// bursts of `burstShots` plus a random extra of up to `randomShots` shots, one
// shot every `fireRate` seconds, `burstPause` seconds between bursts. Each
// shot aims at the target's body as it is at that moment (in the air too),
// leans off by a random spread that grows with `inaccuracy`, and is a ray of
// `range` metres through the physics world that pushes the rigid body it hits
// with `force`.
//
// A shot that hits the robot (its collider's object tagged "Player" with a
// HeroControllerExtension) while ConsumePlayerHealth has a subscriber costs it
// a random amount between `damage` and twice `damage`: raised on
// ConsumePlayerHealth, or, while the shield is up, raised on
// ConsumeShieldCharge instead (the shield takes the shot). Every shot, hit or not, plays the enemy-fire
// sound. Random numbers come from the engine's seeded generator, so a run repeats exactly.
//
// So a player sees who is shooting and where from: every shot bursts `muzzleFlash`
// at the muzzle, a shot that lands on anything but the robot bursts `impactSparks`
// and `impactDust` where it lands, and a shot that hits the robot (on its health or
// its shield) is told on PlayerShotFrom with the muzzle it left. The three looks
// are optional and only emit when told (a burst of their own burstOnPlay, at least one).

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/particle_system.h"
#include "platform/sequence.h"
#include "state/layers.h"

class NPCAttack : public sky::Component {
 public:
  using ConsumeHealth = sky::Channel<float>;
  using ConsumeShield = sky::Channel<>;
  using ShotFrom = sky::Channel<glm::vec3>;
  static inline ConsumeHealth ConsumePlayerHealth{"NPCAttack.ConsumePlayerHealth"};
  static inline ConsumeShield ConsumeShieldCharge{"NPCAttack.ConsumeShieldCharge"};
  static inline ShotFrom PlayerShotFrom{"NPCAttack.PlayerShotFrom"};

  static constexpr float kDefaultRange = 100;
  // Radians of lean per unit of inaccuracy, at most (0.5 leans up to about 1.4 degrees).
  static constexpr float kSpreadPerInaccuracy = 0.05f;

  float damage = 10;
  float range = kDefaultRange;
  float inaccuracy = 0.5f;
  float fireRate = 0.097f;  // seconds between shots
  int burstShots = 3;
  int randomShots = 2;
  float force = 20;  // newtons for one physics step
  float burstPause = 1.0f;
  glm::vec3 muzzleOffset{0.25f, 1.35f, 0.4f};     // where shots leave, in the object's own space
  uint32_t shotMask = allLayersBut(kEnemyLayer);  // criminals do not shoot each other
  sky::Handle<sky::ParticleSystem> muzzleFlash, impactSparks, impactDust;

  void fireAt(sky::GameObject& target);
  void ceaseFire();
  bool firing() const { return isSequenceRunning(kBursts); }

  // One shot now towards `aimPoint`; the collider it hit, if any.
  std::optional<sky::RaycastHit> Shoot(const glm::vec3& aimPoint);
  int shotsFired() const { return state_->shotsFired; }
  glm::vec3 muzzle() const;

  // Where a shot at `target` aims: the centre of its first collider, or its origin without one.
  static glm::vec3 bodyCentre(const sky::GameObject& target);

  void handles(sky::HandleFields& fields) const override;

 private:
  static constexpr const char* kBursts = "Bursts";
  sky::Sequence bursts();
  void hitPlayer(sky::GameObject& hit, float damageAmt, const glm::vec3& from);

  struct State {
    sky::Handle<sky::GameObject> target;
    int shotsFired = 0;
  };
  sky::Fresh<State> state_;
};
