#include "missions/trios_level_handler.h"

#include "platform/log.h"

namespace {
constexpr double kLeadIn = 2.5;     // the end of the cut-scene after the first step
constexpr double kAfterShot = 1.0;  // the victim falls before the gang runs
constexpr double kRunning = 1.5;    // the gang runs off before play starts
constexpr double kFadeStart = 0.5;  // the overlay is up, still clear
constexpr double kDark = 1.0;       // the screen stays dark while the robot is set down
constexpr float kDarkAlpha = 0.9f, kClearAlpha = 0.01f;

sky::GameObject* nthChild(const sky::Handle<sky::GameObject>& parent, size_t n) {
  return parent ? parent->child(n) : nullptr;
}

template <class T>
T* componentOf(sky::GameObject* object) {
  return object ? object->get<T>() : nullptr;
}

void playClip(const sky::Handle<sky::Animation>& clips, const char* clip) {
  if (clips) clips->play(clip);
}
}  // namespace

void TriosLevelHandler::handles(sky::HandleFields& fields) const {
  fields.required("cutSceneCam", cutSceneCam)
      .required("dummyCriminals", dummyCriminals)
      .required("dummyCivilians", dummyCivilians)
      .required("pickingPosition1", pickingPosition1)
      .required("realCivilian", realCivilian)
      .required("realCriminals", realCriminals)
      .required("pickingPosition2", pickingPosition2)
      .required("realCivilian2", realCivilian2)
      .required("blackImage", blackImage);
}

// The cut-scene moves the staged people through their parts; missing parts are found here, not mid-scene.
void TriosLevelHandler::checkSetup(sky::SetupCheck& check) const {
  if (!cutSceneTune) check.fail("cutSceneTune", "is empty");
  if (!(fadeAmount > 0)) check.fail("fadeAmount", "must be above 0, or the fade never ends");
  const auto runs = [&](size_t n) {
    sky::GameObject* runner = nthChild(dummyCriminals, n);
    return componentOf<sky::PathFollower>(runner) && componentOf<sky::Animation>(runner);
  };
  if (dummyCriminals && !(runs(0) && runs(1)))
    check.fail("dummyCriminals", "needs two children with a path follower and a clip player");
  if (dummyCivilians && !componentOf<sky::Animation>(nthChild(dummyCivilians, 0)))
    check.fail("dummyCivilians", "needs a first child with a clip player");
}

void TriosLevelHandler::onEnable() { startSequence("PoliceStationHandling", PoliceStationHandling()); }

sky::Sequence TriosLevelHandler::PoliceStationHandling() {
  State& s = *state_;
  s.runner1 = componentOf<sky::PathFollower>(nthChild(dummyCriminals, 0));
  s.runner2 = componentOf<sky::PathFollower>(nthChild(dummyCriminals, 1));
  s.runner1Clips = componentOf<sky::Animation>(nthChild(dummyCriminals, 0));
  s.runner2Clips = componentOf<sky::Animation>(nthChild(dummyCriminals, 1));
  s.victimClips = componentOf<sky::Animation>(nthChild(dummyCivilians, 0));

  SetSound(true);
  sky::setActive(realCriminals, false);
  sky::setActive(dummyCriminals, true);
  sky::setActive(cutSceneCam, true);
  co_await sky::wait(delayTime - kLeadIn);  // below the lead-in: the next frame

  playClip(s.victimClips, "GotShot");
  co_await sky::wait(kAfterShot);

  if (s.runner1) s.runner1->startMoving();
  if (s.runner2) s.runner2->startMoving();
  playClip(s.runner1Clips, "run");
  playClip(s.runner2Clips, "run");
  co_await sky::wait(kRunning);

  sky::setActive(cutSceneCam, false);
  sky::setActive(dummyCriminals, false);
  sky::setActive(dummyCivilians, false);
  sky::setActive(pickingPosition1, true);
  sky::setActive(realCivilian, true);
  SetSound(false);
  ShowLevelObjective.raise();
}

void TriosLevelHandler::ShowCriminals() {
  startSequence("FadeInOutHandler", FadeInOutHandler());
  sky::setActive(realCivilian2, true);
}

void TriosLevelHandler::ShowPickingPosition() { sky::setActive(pickingPosition2, true); }

// Through black and back. Fades started side by side share the overlay and
// the stored colour, each step going on from the colour the overlay shows.
sky::Sequence TriosLevelHandler::FadeInOutHandler() {
  State& s = *state_;
  if (!blackImage) {
    sky::log::warn("Trio '{}': no overlay to fade", gameObject().name);
    co_return;
  }
  blackImage->gameObject().setActive(true);
  blackImage->setColour({s.temp.r, s.temp.g, s.temp.b, 0});
  s.temp.a = 0;
  co_await sky::wait(kFadeStart);

  while (s.temp.a <= kDarkAlpha) {
    s.temp = blackImage->colour();
    s.temp.a += fadeAmount;
    blackImage->setColour(s.temp);
    co_await sky::wait(fadeDelay);
  }
  OnExitPickingPosition.raise();
  if (pickingPosition2) SetPickUpPosition.raise(pickingPosition2->transform());
  co_await sky::wait(kDark);

  while (s.temp.a >= kClearAlpha) {
    s.temp = blackImage->colour();
    s.temp.a -= fadeAmount;
    blackImage->setColour(s.temp);
    co_await sky::wait(fadeDelay);
  }
  blackImage->gameObject().setActive(false);
}

void TriosLevelHandler::SetSound(bool check) {
  SoundManager* sound = SoundManager::instance.get();
  if (sound && cutSceneTune) (sound->*cutSceneTune)(check);
}
