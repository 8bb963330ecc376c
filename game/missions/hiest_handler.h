#pragma once
// A heist's opening and its rescue stage. When its level object is switched on
// the staged criminals raid the place in front of the cut-scene camera to the
// level's cut-scene tune (in a two-phase level an officer may be shot); then
// the real criminals take over and the objective opens. Once the last criminal
// of a two-phase level is down the gameplay manager calls ShowPickingPosition,
// which opens the rescue.

#include "audio/sound_manager.h"
#include "missions/heist_kind.h"
#include "platform/animation/animation.h"
#include "platform/channel.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/sequence.h"
#include "platform/setup_check.h"

class HiestHandler : public sky::Component {
 public:
  using ShowObjective = sky::Channel<>;
  using Tune = void (SoundManager::*)(bool check);                 // plays (true) or pauses (false) a track
  static constexpr Tune kUsualTune = &SoundManager::SetCutScene9;  // the tune of most heists
  static inline ShowObjective ShowLevelObjective{"HiestHandler.ShowLevelObjective"};

  sky::Handle<sky::GameObject> cutSceneCam, dummyCriminals, realCriminals;
  float delayTime = 4.5f;  // the cut-scene's first part plus 2.5 s
  bool isDualLevel = false;
  Tune cutSceneTune = kUsualTune;
  // Two-phase levels only (the set-up check asks for the references there):
  HeistOpening opening = HeistOpening::OfficerShot;
  sky::Handle<sky::GameObject> dummyOfficers, realOfficers;
  sky::Handle<sky::Animation> OfficerToDie;  // plays "GotShot"; only where an officer is shot
  sky::Handle<sky::GameObject> pickingPosition;
  // Set off at the end of the getaway path, where the scene binds one; may stay empty.
  sky::Handle<sky::GameObject> exp_1, exp_2;

  void ShowPickingPosition();
  void LastWaypointEvent();

  void handles(sky::HandleFields& fields) const override;
  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onEnable() override;

 private:
  sky::Sequence PoliceStationHandling();
  void SetSound(bool check);
};
