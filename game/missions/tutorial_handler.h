#pragma once
// The tutorial, in four steps: walk to a marker with the stick, look round with
// the look pad, take off with the fly button, fly to a second marker and press
// fly again to land and finish. Each step shows its instruction in the heading
// and the controls it teaches; a fade to black puts the robot back at the
// start after the walk. The two markers report through TutorialWalkPoint; the
// end is reported on LevelCompleteHandler four seconds after the last press.
//
// The instructions are seven texts, by index: 0 the walk, 1 the look pad, 2 the
// fly button (6 s later), 3 after the first fly press, 4 six seconds after it,
// 5 twelve seconds after it with the second marker, 6 at the second marker.
// A text names the controls as {move}, {look} and {fly}, said in the words of
// the device the player last pressed with, and said again when that changes.

#include <array>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/input/input.h"
#include "platform/sequence.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class TutorialHandler : public sky::Component {
 public:
  using JoyStickManager = sky::Channel<>;
  using LevelComplete = sky::Channel<>;
  static inline JoyStickManager DisableJoyStick{"TutorialHandler.DisableJoyStick"};
  static inline LevelComplete LevelCompleteHandler{"TutorialHandler.LevelCompleteHandler"};

  static constexpr size_t kTextCount = 7;
  std::vector<std::string> tutorialTexts;
  struct ControlWords {
    std::string move, look, fly;
  };
  std::array<ControlWords, sky::kInputDeviceCount> controlWords;  // by sky::InputDevice
  sky::Handle<sky::Text> tutorialTextField;
  sky::Handle<sky::GameObject> tutorialHeading;
  sky::Handle<sky::GameObject> joyStickButton;  // carries the on-screen stick
  sky::Handle<sky::GameObject> FlyButton;
  std::vector<sky::Handle<sky::GameObject>> touchDetails;  // the look pad's hints
  sky::Handle<sky::GameObject> pointerToFly;
  sky::Handle<sky::GameObject> playerPoint;  // the first marker
  sky::Handle<sky::GameObject> mapData;      // the second marker's map marks
  sky::Handle<sky::GameObject> secondPosition;
  sky::Handle<sky::GameObject> StartPosition;
  sky::Handle<sky::GameObject> myPlayer;  // the robot
  sky::Handle<sky::Image> blackImage;
  float fadeDelay = 0.03f;  // seconds between two steps of the fade
  float fadeAmount = 0.05f;

  void FlyButtonClicked();
  void JoyStickTutorialEnd();
  void FinalPointReached();

  void handles(sky::HandleFields& fields) const override;
  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  struct State {
    glm::vec4 temp{0.0f};  // the overlay's colour as the fade sets it
    bool isFlying = false;
    size_t shown = 0;  // the text on show, and in whose words
    sky::InputDevice device = sky::InputDevice::Keyboard;
  };

  sky::InputDevice lastDevice() const;
  std::string worded(const std::string& text, sky::InputDevice device) const;

  void showText(size_t index);
  void showJoyStickStep(bool on);
  void releaseJoyStick();
  sky::Sequence Fade();
  sky::Sequence StartTutorial();
  sky::Sequence FadeInOut();
  sky::Sequence TouchPadTutorial();
  sky::Sequence PointerToFlyHandler();
  sky::Sequence CompleteLevel();

  sky::Fresh<State> state_;
};
