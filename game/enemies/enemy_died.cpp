/*
 * Claims only the melee character's death message; the rest runs as a timed sequence on the
 * fighter's own object.
 */
#include "enemies/enemy_died.h"

#include "hero/melee_character.h"
#include "platform/scene.h"
#include "state/object_names.h"

bool EnemyDied::onMessage(std::string_view name) {
  if (name != MeleeCharacter::kDiedMessage) return false;
  OnDeadHandle(gameObject());
  return true;
}

void EnemyDied::OnDeadHandle(sky::GameObject& /*dead*/) { startSequence("AfterDeath", afterDeath()); }

sky::Sequence EnemyDied::afterDeath() {
  co_await sky::wait(kDeathDelay);
  const bool playersOwn = gameObject().name == object_names::kPlayerMeleeCharacter;
  if (playersOwn) PlayerFighterDown.raise();
  OnDead.invoke();
  // Comes last because it removes or switches off the object this sequence runs on.
  if (playersOwn)
    scene().destroy(gameObject());
  else
    gameObject().setActive(false);
}
