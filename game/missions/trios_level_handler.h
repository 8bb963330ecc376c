#pragma once
// A criminal trio's three stages. When its level object is switched on the
// staged criminals shoot a civilian in front of the cut-scene camera and run
// off; then the first victim's pick-up spot opens with the objective. Once the
// robot has set that victim down at the drop spot the gameplay manager calls
// ShowCriminals: the second victim appears and the screen fades through black,
// the robot put down and told where the next pick-up is while it is dark. When
// the last criminal falls the manager calls ShowPickingPosition, which opens
// the second rescue.

#include <glm/vec4.hpp>

#include "audio/sound_manager.h"
#include "platform/animation/animation.h"
#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/motion/path_follower.h"
#include "platform/sequence.h"
#include "platform/setup_check.h"
#include "platform/transform.h"
#include "platform/ui/image.h"

class TriosLevelHandler : public sky::Component {
 public:
  using ShowObjective = sky::Channel<>;
  using ExitPickingPosition = sky::Channel<>;
  using PickingUpPosition = sky::Channel<sky::Transform&>;
  using Tune = void (SoundManager::*)(bool check);  // plays (true) or pauses (false) a track
  static inline ShowObjective ShowLevelObjective{"TriosLevelHandler.ShowLevelObjective"};
  // The screen is dark: the carried victim is set down.
  static inline ExitPickingPosition OnExitPickingPosition{"TriosLevelHandler.OnExitPickingPosition"};
  // Where the robot is put when it reaches the second victim.
  static inline PickingUpPosition SetPickUpPosition{"TriosLevelHandler.SetPickUpPosition"};

  sky::Handle<sky::GameObject> cutSceneCam;
  // Its first two children run off along their paths ("run"); the first
  // child of the civilians is the one shot ("GotShot").
  sky::Handle<sky::GameObject> dummyCriminals, dummyCivilians;
  sky::Handle<sky::GameObject> pickingPosition1, realCivilian;
  sky::Handle<sky::GameObject> realCriminals;  // taken off for the cut-scene
  sky::Handle<sky::GameObject> pickingPosition2, realCivilian2;
  float delayTime = 5;       // the whole cut-scene
  float fadeAmount = 0.05f;  // alpha a fade step adds or takes off; above 0
  float fadeDelay = 0.03f;   // seconds between fade steps
  sky::Handle<sky::Image> blackImage;
  Tune cutSceneTune = &SoundManager::SetCutScene9;

  void ShowCriminals();
  void ShowPickingPosition();

  // The overlay's colour as the fade last set it.
  glm::vec4 fadeColour() const { return state_->temp; }

  void handles(sky::HandleFields& fields) const override;
  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onEnable() override;

 private:
  sky::Sequence PoliceStationHandling();
  sky::Sequence FadeInOutHandler();
  void SetSound(bool check);

  struct State {
    glm::vec4 temp{0.0f};
    sky::Handle<sky::PathFollower> runner1, runner2;
    sky::Handle<sky::Animation> runner1Clips, runner2Clips, victimClips;
  };
  sky::Fresh<State> state_;
};
