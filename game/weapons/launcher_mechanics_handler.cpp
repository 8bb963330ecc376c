#include "weapons/launcher_mechanics_handler.h"

#include "audio/sound_manager.h"
#include "platform/log.h"
#include "platform/scene.h"

void LauncherMechanics_Handler::handles(sky::HandleFields& fields) const {
  fields.required("rocketSpawn_Point", rocketSpawn_Point).required("rocket", rocket, sky::kSceneWide);
}

// A launcher not yet shown (before the level hands the robot its weapons) fires nothing and keeps
// the button as it is.
void LauncherMechanics_Handler::rocketLauncher_Clicked() {
  if (!isActiveAndEnabled()) {
    sky::log::info("LauncherMechanics_Handler: the launcher is stowed, no rocket");
    return;
  }
  SetRocketButton.raise(false);
  startSequence("activeRocketButton", activeRocketButton());
  startSequence("delayedRocketFire", delayedRocketFire());
}

sky::Sequence LauncherMechanics_Handler::activeRocketButton() {
  co_await sky::wait(kCoolDown);
  SetRocketButton.raise(true);
}

sky::Sequence LauncherMechanics_Handler::delayedRocketFire() {
  if (SoundManager::instance) SoundManager::instance->SetRocketFiredSound(true, transform().position());
  co_await sky::wait(kLaunchDelay);
  if (!rocket || !rocketSpawn_Point) co_return;  // reported when the scene was built
  sky::GameObject& copy = scene().instantiate(*rocket);
  copy.transform().setWorldPose(rocketSpawn_Point->transform());
  copy.setActive(true);
}
