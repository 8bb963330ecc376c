#include "missions/roof_top_fire_handler.h"

#include "audio/sound_manager.h"

namespace {
void cutSceneTrack(bool on) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->SetCutScene3(on);
}
}  // namespace

void RoofTopFireHandler::handles(sky::HandleFields& fields) const {
  fields.required("pickingPoint", pickingPoint)
      .required("cutSceneCam", cutSceneCam)
      .required("dummyAmbulance", dummyAmbulance)
      .required("dummyFireCar", dummyFireCar)
      .required("realAmbulance", realAmbulance)
      .required("realFireCar", realFireCar)
      .required("characters", characters);
}

void RoofTopFireHandler::onStart() { startSequence("BuildingOnFire", BuildingOnFire()); }

sky::Sequence RoofTopFireHandler::BuildingOnFire() {
  cutSceneTrack(true);
  co_await sky::wait(delay);
  for (const auto* staged : {&cutSceneCam, &dummyAmbulance, &dummyFireCar}) sky::setActive(*staged, false);
  for (const auto* real : {&characters, &realAmbulance, &realFireCar, &pickingPoint})
    sky::setActive(*real, true);
  cutSceneTrack(false);
  ShowLevelObjective.raise();
}
