#pragma once
// The router of the gameplay scene. When the scene loads it reads the
// cross-scene flags and switches on exactly one of the main menu, the level
// selection or the level. It also pays out a watched rewarded video, opens the
// daily-award dialog when an award falls due, and keeps or removes the fighter
// as the level end says when the player leaves a level. Its fields are the
// scene's parts it switches.

#include <vector>

#include "levels/level_end_handler.h"
#include "menus/level_selection_script.h"
#include "menus/robot_selection_handler.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/instance.h"
#include "platform/subscriptions.h"

class GameManager : public sky::Component {
 public:
  static inline sky::Instance<GameManager> instance;  // the first of a load

  sky::Handle<sky::GameObject> mainMenu;
  std::vector<sky::Handle<sky::GameObject>> ssDetails;
  sky::Handle<sky::GameObject> levelHandler;
  sky::Handle<sky::GameObject> gpManager;
  sky::Handle<sky::GameObject> gpUiManager;
  sky::Handle<sky::GameObject> Environment;
  sky::Handle<sky::GameObject> npcManager;
  sky::Handle<sky::GameObject> character;
  sky::Handle<sky::GameObject> punchingCharacter;
  sky::Handle<sky::GameObject> mainCam;
  sky::Handle<sky::GameObject> thirdPersonCamera;
  sky::Handle<sky::GameObject> dailyAwardDialogue;
  sky::Handle<LevelSelectionScript> levelSelectionScript;
  sky::Handle<RobotSelectionHandler> robotSelectionHandler;
  sky::Handle<LevelEndHandler> levelEndHandler;

  // The single entry for a rewarded video watched to its end (the ad manager's OnRewardEarned):
  // pays the reward that video earned, once.
  void onRewardedVideoAdShownEvent();
  void OnClaimReward();

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void openLevelSelection();
  void openMainMenu();
  void openLevel();
  void onFighterDone(FighterAfterLevel after);

  sky::Subscriptions subscriptions_;
};
