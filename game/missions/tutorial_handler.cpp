/*
 * Runs the tutorial as a chain of timed sequences joined by calls from outside. The opening fade
 * leads to the walk; JoyStickTutorialEnd fades again and leads to the look pad and the fly button;
 * the first press starts the flight, and after FinalPointReached the next press ends the level.
 * Text goes to the field through showText, which keeps the index and device that onUpdate
 * compares. The fades share one stored colour, so they run one after the other.
 */
#include "missions/tutorial_handler.h"

#include "audio/sound_manager.h"
#include "platform/handle_fields.h"
#include "platform/input/joystick.h"
#include "platform/setup_check.h"
#include "platform/transform.h"

void TutorialHandler::handles(sky::HandleFields& fields) const {
  fields.required("tutorialTextField", tutorialTextField)
      .required("tutorialHeading", tutorialHeading)
      .required("joyStickButton", joyStickButton, sky::kSceneWide)
      .required("FlyButton", FlyButton)
      .required("touchDetails", touchDetails)
      .required("pointerToFly", pointerToFly)
      .required("playerPoint", playerPoint)
      .required("mapData", mapData)
      .required("secondPosition", secondPosition)
      .required("StartPosition", StartPosition)
      .required("myPlayer", myPlayer, sky::kSceneWide)
      .required("blackImage", blackImage);
}

void TutorialHandler::checkSetup(sky::SetupCheck& check) const {
  // Extra texts pass, as showText is only asked for indices 0 to 6.
  if (tutorialTexts.size() < kTextCount)
    check.fail("tutorialTexts", "holds fewer than the tutorial's seven instructions");
}

void TutorialHandler::onStart() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->SetGp(true);
  startSequence("StartTutorial", StartTutorial());
}

sky::InputDevice TutorialHandler::lastDevice() const {
  const sky::Input* input = engine().service<sky::Input>();
  // Without an input service this matches the device State starts with, so onUpdate sees no
  // change.
  return input ? input->lastDevice() : sky::InputDevice::Keyboard;
}

std::string TutorialHandler::worded(const std::string& text, sky::InputDevice device) const {
  const ControlWords& words = controlWords[static_cast<size_t>(device)];
  std::string out = text;
  // The search resumes behind the inserted words, so a wording that itself holds "{move}" is not
  // replaced again without end.
  for (const auto& [name, said] : {std::pair<std::string_view, const std::string&>{"{move}", words.move},
                                   {"{look}", words.look},
                                   {"{fly}", words.fly}})
    for (size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + said.size()))
      out.replace(at, name.size(), said);
  return out;
}

void TutorialHandler::showText(size_t index) {
  State& s = *state_;
  // Index and device are kept even when no text can be set; otherwise onUpdate would see a changed
  // device again on every update.
  s.shown = index;
  s.device = lastDevice();
  if (tutorialTextField && index < tutorialTexts.size())
    tutorialTextField->setText(worded(tutorialTexts[index], s.device));
}

// The player picked up another device: the text on show names its controls.
void TutorialHandler::onUpdate() {
  if (lastDevice() != state_->device) showText(state_->shown);
}

void TutorialHandler::showJoyStickStep(bool on) {
  sky::setActive(tutorialHeading, on);
  // Text 0 is written even when the step is switched off, so a caller that wants another text must
  // set it afterwards.
  showText(0);
  sky::setActive(joyStickButton, on);
}

void TutorialHandler::releaseJoyStick() {
  if (!joyStickButton) return;
  if (sky::Joystick* stick = joyStickButton->get<sky::Joystick>()) stick->release();
}

// To black and back, the robot put back at the start while the screen is dark.
sky::Sequence TutorialHandler::Fade() {
  State& s = *state_;
  // Without an overlay the fade ends at once and the callers go on, but the robot is not moved
  // back.
  if (!blackImage) co_return;
  s.temp = blackImage->colour();
  s.temp.a = 0;
  blackImage->setColour(s.temp);
  blackImage->gameObject().setActive(true);
  co_await sky::wait(0.5);
  // Each step starts from the colour the overlay shows. At the default 0.05 a step, alpha passes
  // 0.9 after 18 or 19 steps, depending on float rounding, so the dark screen is not quite opaque.
  while (s.temp.a <= 0.9f) {
    s.temp = blackImage->colour();
    s.temp.a += fadeAmount;
    blackImage->setColour(s.temp);
    co_await sky::wait(fadeDelay);
  }
  co_await sky::wait(0.5);
  // The move sits between two half-second waits, so it happens while the overlay is at its
  // darkest.
  if (myPlayer && StartPosition) myPlayer->transform().setWorldPose(StartPosition->transform());
  co_await sky::wait(0.5);
  while (s.temp.a >= 0.01f) {
    s.temp = blackImage->colour();
    s.temp.a -= fadeAmount;
    blackImage->setColour(s.temp);
    co_await sky::wait(fadeDelay);
  }
  blackImage->gameObject().setActive(false);
}

sky::Sequence TutorialHandler::StartTutorial() {
  co_await Fade();
  showJoyStickStep(true);
}

void TutorialHandler::JoyStickTutorialEnd() {
  sky::setActive(playerPoint, false);
  showJoyStickStep(false);
  releaseJoyStick();
  DisableJoyStick.raise();
  // The stick is off and released before the fade begins, so the walk's input is finished when the
  // robot is put back.
  startSequence("FadeInOut", FadeInOut());
}

sky::Sequence TutorialHandler::FadeInOut() {
  co_await Fade();
  startSequence("TouchPadTutorial", TouchPadTutorial());
}

sky::Sequence TutorialHandler::TouchPadTutorial() {
  sky::setActive(tutorialHeading, true);
  showText(1);
  for (const auto& hint : touchDetails) sky::setActive(hint, true);
  // The look pad's hints get six seconds alone before the fly button appears.
  co_await sky::wait(6);
  for (const auto& hint : touchDetails) sky::setActive(hint, false);
  showText(2);
  sky::setActive(FlyButton, true);
}

void TutorialHandler::FlyButtonClicked() {
  State& s = *state_;
  sky::setActive(FlyButton, false);
  // Each press hides the button, and isFlying tells the first press from the second; it is set
  // here and not cleared again.
  if (!s.isFlying) {
    s.isFlying = true;
    showText(3);
    if (!touchDetails.empty()) sky::setActive(touchDetails.front(), true);
    sky::setActive(pointerToFly, true);
    startSequence("PointerToFlyHandler", PointerToFlyHandler());
  } else {
    sky::setActive(tutorialHeading, false);
    startSequence("CompleteLevel", CompleteLevel());
  }
}

sky::Sequence TutorialHandler::PointerToFlyHandler() {
  co_await sky::wait(6);
  showText(4);
  sky::setActive(pointerToFly, false);
  // The stick has been off since the walk ended and returns six seconds before the second marker
  // is switched on.
  sky::setActive(joyStickButton, true);
  co_await sky::wait(6);
  showText(5);
  sky::setActive(mapData, true);
  sky::setActive(secondPosition, true);
}

void TutorialHandler::FinalPointReached() {
  sky::setActive(mapData, false);
  sky::setActive(secondPosition, false);
  showJoyStickStep(false);
  releaseJoyStick();
  DisableJoyStick.raise();
  // This must follow showJoyStickStep(false), which has just hidden the heading and put text 0 in
  // the field.
  sky::setActive(tutorialHeading, true);
  showText(6);
  sky::setActive(FlyButton, true);
}

sky::Sequence TutorialHandler::CompleteLevel() {
  co_await sky::wait(4);
  LevelCompleteHandler.raise();
  // The object stays on for one more second after the report, and goes off five seconds after the
  // press.
  co_await sky::wait(1);
  gameObject().setActive(false);
}
