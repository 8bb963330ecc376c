#pragma once
// The armed criminal's mind. While it has no target it does its duty: stands
// where it is (Idle), watches a direction from its spot (HoldSpot) or walks
// its patrol points through the object's EnemyMovement (Patrol). Every
// `thinkInterval` it looks for the robot (the active object tagged "Player"):
// within its gun's `range`, with a clear line of sight (a ray from its eyes to
// the robot's body that no building stops). While it sees the robot it turns
// to it (about the vertical only, at `turnSpeed`) and, once facing it within
// `fireAngle`, fires bursts through its NPCAttack, whose every shot aims at the
// robot's body wherever it is, in the air too. Out of sight, it holds fire;
// after `forgetTime` without seeing it, it goes back to its duty.
//
// It joins NpcRegistry while active; Die() takes it out for good.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "state/layers.h"

class EnemyMovement;
class EnemySpawner;
class NPCAttack;

class EnemyAI : public sky::Component {
 public:
  enum class Duty { Idle, HoldSpot, Patrol };

  Duty duty = Duty::Idle;
  glm::vec3 spotFacing{0, 0, 1};                   // HoldSpot: the world direction watched
  std::vector<glm::vec3> patrolPoints;             // Patrol: walked in turn, round and round
  float eyeHeight = 1.6f;                          // metres above the object's origin (its feet)
  float turnSpeed = 270;                           // degrees per second
  float fireAngle = 15;                            // degrees off the target at which it opens fire
  float thinkInterval = 0.1f;                      // seconds between looks
  float forgetTime = 2;                            // seconds out of sight before it gives up the target
  uint32_t sightMask = allLayersBut(kEnemyLayer);  // what blocks its view (its own kind does not)
  sky::Handle<NPCAttack> gun;                      // empty: the object's own
  sky::Handle<sky::AudioSource> voice;             // its shouts, silenced when it dies

  struct Hit {
    glm::vec3 direction{0.0f};
    glm::vec3 attackerPosition{0.0f};
    bool explosion = false;
    double time = -1;  // scaled seconds; -1 before the first hit
  };

  void handles(sky::HandleFields& fields) const override;

  bool alive() const { return !state_->dead; }
  // The robot it is fighting, or null while it does its duty.
  sky::GameObject* target() const { return state_->target.get(); }
  bool seesTarget() const { return state_->seesTarget; }
  // A clear, unobstructed line from its eyes to `other`'s body, within its gun's range.
  bool canSee(const sky::GameObject& other) const;

  // The damage component's reactions: face the attacker; remember the hit.
  void TurnTowards(const glm::vec3& point);
  void RecordHit(const glm::vec3& direction, const glm::vec3& attackerPosition, bool explosion);
  const Hit& lastHit() const { return state_->lastHit; }
  void StopVoice();
  // Death: out of the registry and its spawner's list, movement halted, every
  // sequence of the AI and its gun stopped. It never thinks again.
  void Die();

  void setSpawner(EnemySpawner& spawner);
  EnemySpawner* spawner() const;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void look();
  void engage(sky::GameObject& robot);
  void disengage();
  void doDuty();
  void turn(double dt);
  NPCAttack* ownGun() const;
  EnemyMovement* movement() const;
  sky::GameObject* findRobot();
  glm::vec3 eye() const;

  struct State {
    bool dead = false;
    sky::Handle<sky::GameObject> target;
    sky::Handle<sky::GameObject> robot;  // the last robot found, looked up again only once gone
    bool seesTarget = false;
    double lastSeen = 0;
    double nextLook = 0;
    bool hasFacing = false;
    glm::vec3 facing{0, 0, 1};  // the horizontal direction it turns to
    size_t patrolIndex = 0;
    bool walking = false;
    Hit lastHit;
    sky::Handle<EnemySpawner> spawner;
  };
  sky::Fresh<State> state_;
};
