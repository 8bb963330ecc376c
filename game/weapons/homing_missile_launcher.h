#pragma once
// On every rocket the launcher fires. When the rocket starts it takes the
// enemies present then (later arrivals are never its targets), the launcher and
// the decoy by their tags, climbs out for kClimbTime seconds, then turns to its
// target and flies kFlightTime seconds to where the target stood when it
// turned. The target is the enemy nearest the launcher, chosen again after every
// frame's updates; an enemy that dies in flight stays a candidate while its
// object is there. With no enemy it goes for the decoy; with no decoy either it
// stays where the climb ended.
//
// Touching anything solid but the robot makes an explosion there; on an enemy
// it also reports RocketFired, whose subscriber removes the rocket and deals
// the damage. Nothing else removes it: the rocket volumes round the scenery do.

#include <vector>

#include <glm/glm.hpp>

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"

class HomingMissile_Launcher : public sky::Component {
 public:
  using RocketLauncherFired = sky::Channel<sky::GameObject&, HomingMissile_Launcher&>;
  static inline RocketLauncherFired RocketFired{"HomingMissile_Launcher.RocketFired"};

  static constexpr double kClimbTime = 0.5;
  static constexpr double kFlightTime = 1;

  sky::Handle<sky::GameObject> closestTarget;
  sky::Handle<sky::GameObject> rocketLauncher;
  sky::Handle<sky::GameObject> explosion;  // the explosion template, copied where the rocket strikes
  sky::Handle<sky::GameObject> noTarget;
  std::vector<sky::Handle<sky::GameObject>> enemiesInScene;

  void DestroyRocketObject();

  // Where the climb-out ends, from the launcher's place, the length of the
  // rocket's first frame and the two random draws (rise 10 to 12, reach 10 or 11).
  static glm::vec3 climbOutPoint(const glm::vec3& launcher, double frameTime, int rise, int reach);

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onStart() override;
  void onLateUpdate() override;
  void onTriggerEnter(sky::Collider& other) override;

 private:
  void fireRocket();
  sky::GameObject* findClosestTarget();
  void onCompletePart1();
  void ApplyDamage(sky::GameObject& enemy);
  void CreateExplosion();

  struct State {
    sky::Handle<sky::GameObject> temp;
  };
  sky::Fresh<State> state_;
};
