#include "missions/ambulance_handler.h"

#include "audio/sound_manager.h"

namespace {
constexpr double kDriving = 5;  // the ambulance on its way before the engine coughs
constexpr double kStall = 0.2;  // each cough stops it this long
constexpr double kCough = 0.4;  // from one cough to the next
constexpr double kStopped = 3;  // the dead ambulance before the camera hands over

SoundManager* sound() { return SoundManager::instance.get(); }
}  // namespace

void AmbulanceHandler::handles(sky::HandleFields& fields) const {
  fields.required("patient", patient)
      .required("ambulanceDriver", ambulanceDriver)
      .required("cutSceneCam", cutSceneCam)
      .required("pickingSpot", pickingSpot)
      .required("dummyAmbulance", dummyAmbulance)
      .required("ambulance", ambulance);
}

void AmbulanceHandler::onStart() { startSequence("StartAmbulanceScene", StartAmbulanceScene()); }

sky::Sequence AmbulanceHandler::StartAmbulanceScene() {
  if (SoundManager* s = sound()) s->SetCutScene3(true);
  co_await sky::wait(kDriving);
  if (SoundManager* s = sound()) s->SetIgnitionFailureSound(true);
  for (int cough = 0; cough < 2; ++cough) {
    if (ambulance) ambulance->pause(kStall);
    co_await sky::wait(kCough);
  }
  if (ambulance) ambulance->stop();
  if (SoundManager* s = sound()) s->SetIgnitionFailureSound(false);
  co_await sky::wait(kStopped);
  sky::setActive(cutSceneCam, false);
  for (const auto* shown : {&patient, &ambulanceDriver, &pickingSpot, &dummyAmbulance})
    sky::setActive(*shown, true);
  if (ambulance) ambulance->gameObject().setActive(false);
  if (SoundManager* s = sound()) s->SetCutScene3(false);
  ShowLevelObjective.raise();
}
