/*
 * Filters what enters the volume down to live rockets, reports the hit if an enemy owns the
 * volume, then hides, sounds and removes the rocket in one sequence.
 */
#include "weapons/rocket_damage_area_handler.h"

#include "audio/sound_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/drawable.h"
#include "platform/scene.h"
#include "state/tags.h"

namespace {

// Everything drawn of the rocket: its body, its flame and its trail.
void hide(sky::GameObject& object) {
  for (sky::Drawable* drawn : object.getAll<sky::Drawable>()) drawn->setEnabled(false);
  // Recurses so that parts nested at any depth vanish too.
  for (sky::GameObject* child : object.children()) hide(*child);
}

}  // namespace

void RocketDamage_AreaHandler::onTriggerEnter(sky::Collider& other) {
  sky::GameObject& entering = other.gameObject();
  if (entering.tag != tags::kRocket || entering.isDestroying()) return;
  if (isEnemy) RocketHitArea.raise(gameObject());
  startSequence("DestroyMissile", DestroyMissile(&entering));
}

// Holds a handle across the wait because something else may destroy the rocket in that second; it
// is tested again before the removal.
sky::Sequence RocketDamage_AreaHandler::DestroyMissile(sky::Handle<sky::GameObject> missile) {
  if (!missile) co_return;
  hide(*missile);
  if (SoundManager::instance) SoundManager::instance->PlayBlastSound(missile->transform().position());
  co_await sky::wait(kRemoveDelay);
  if (missile && !missile->isDestroying()) scene().destroy(*missile);
}
