#include "enemies/enemy_died.h"

#include "platform/scene.h"
#include "state/object_names.h"

void EnemyDied::OnDeadHandle(sky::GameObject& /*dead*/) { startSequence("AfterDeath", afterDeath()); }

sky::Sequence EnemyDied::afterDeath() {
  co_await sky::wait(kDeathDelay);
  const bool playersOwn = gameObject().name == object_names::kPlayerMeleeCharacter;
  OnDead.invoke();
  if (playersOwn)
    scene().destroy(gameObject());
  else
    gameObject().setActive(false);
}
