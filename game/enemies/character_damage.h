#pragma once
// An enemy's hit points, on the enemy's root object next to its EnemyAI.
//
// ApplyDamage takes a hit: every 30th hit makes the enemy flinch (the clip
// player's "hit" clip; the minigun's many small hits would otherwise keep it
// flinching), the hit is told to the AI, and the hit that brings the hit points
// to 0 kills it. Later hits are ignored, so a death is reported once however
// many bullets arrive in the same frame.
//
// Death of an enemy with one rigid body: it is untagged (no longer found as an
// enemy), EnemyKilled is raised, the "death" clip fades in over
// `timeForTransition`, the enemy-death sound plays (when `dieSound` is set),
// the AI dies (out of the registries, its sequences and its gun stopped) and the
// object is destroyed `BodyDestroyTime` seconds later. An enemy whose hierarchy
// holds two or more rigid bodies dies as a ragdoll instead: the bodies go limp,
// the enemy-death sound plays, the AI dies, nothing is reported, and the body is
// removed `bodyStayTime` seconds later (never when negative).
//
// What a player sees, each optional: `hitFlash` bursts on the first hit and on
// every kFlashEvery-th after it (under the minigun, a flicker rather than a
// steady glow), and `deathEffect` is switched on at the death, either kind.
//
// The robot's weapons reach an enemy through applyTo(), which finds the
// component on the object hit or one of its parents.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "enemies/hit.h"
#include "platform/audio/audio_clip.h"
#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_system.h"
#include "platform/sequence.h"
#include "platform/transform.h"
#include "state/layers.h"

class EnemyAI;

namespace sky {
class Rigidbody;
}

class CharacterDamage : public sky::Component {
 public:
  using EnemyDied = sky::Channel<>;
  static inline EnemyDied EnemyKilled{"CharacterDamage.EnemyKilled"};

  static constexpr int kFlinchEvery = 30;        // hits between two flinches
  static constexpr int kFlashEvery = 4;          // hits between two flashes
  static constexpr double kFlinchFade = 1.0;     // seconds of the cross-fade to "hit"
  static constexpr float kAttackerTurn = 0.65f;  // below this share of its hit points it faces its attacker

  float hitPoints = 100;
  float timeForTransition = 1;
  float BodyDestroyTime = 4;
  sky::ClipRef dieSound;  // only whether it is set matters: the death plays the shared enemy-death sound
  sky::Handle<EnemyAI> aiComponent;  // empty: the object's own
  sky::Handle<sky::ParticleSystem> hitFlash;
  sky::Handle<sky::GameObject> deathEffect;

  // Settings of the kit: the ragdoll's push on the limb hit (attackForce, or
  // the hit's own bodyForce when given) and how long the limp body stays
  // (bodyStayTime). The others are kept for the scenes: the kit has no slow
  // motion, no dead replacement, no dropped gun and no separate body remover,
  // so they change nothing.
  float attackForce = 2.75f;
  sky::Handle<sky::GameObject> gunItem;
  sky::Handle<sky::GameObject> gunObj;
  sky::Handle<sky::GameObject> deadReplacement;
  bool notParent = false;
  bool removeBody = false;
  float bodyStayTime = 15;
  float gunStayTime = -1;
  float sloMoDeathChance = 0;
  bool sloMoBackstab = true;
  float sloMoDeathTime = 0.9f;
  float sloMoBackstabTime = 0.9f;
  uint32_t raymask = sky::layerBit(kEnemyLayer);

  // A damage that is negative or not a number is logged and ignored.
  void ApplyDamage(const Hit& hit);

  // A hit reported on `target`: applied to the CharacterDamage on it or on its
  // nearest parent that has one. Without one the hit is skipped with a log line; false then.
  static bool applyTo(sky::GameObject& target, const Hit& hit);

  void handles(sky::HandleFields& fields) const override;

  bool alive() const { return hitPoints > 0; }
  int hitCount() const { return state_->hitCount; }
  float initialHitPoints() const { return state_->initialHitPoints; }
  bool ragdollActive() const { return state_->ragdollActive; }
  const std::vector<sky::Handle<sky::Rigidbody>>& bodies() const { return state_->bodies; }

 protected:
  void onEnable() override;

 private:
  void die();
  void dieAsRagdoll(const Hit& hit);
  EnemyAI* ai() const;
  sky::Sequence removeAfter(double seconds, sky::Handle<sky::GameObject> object);

  struct State {
    int hitCount = 0;
    float initialHitPoints = 0;
    bool ragdollActive = false;
    std::vector<sky::Handle<sky::Rigidbody>> bodies;
  };
  sky::Fresh<State> state_;
};
