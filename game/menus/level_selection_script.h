#pragma once
// The level selection screen. Two panels of cards: the simple levels, open up
// to the highest unlocked one ("LevelsUnlocked"), and the contracts, numbered
// above GameConstants::TotalLevels and always open. Choosing an open level
// stores it in the cross-scene flags and hands over to the robot selection; a
// locked simple level can be played once for a rewarded video watched to its end.
//
// Child n of `levelCards` is the card of level n (child 0 is the tutorial's
// slot, never shown), and each card's first child is its lock icon. The lock
// icons are set once, when the screen is created: a level unlocked later shows
// open after the next load of the scene.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"

class LevelSelectionScript : public sky::Component {
 public:
  sky::Handle<sky::GameObject> levelCards;
  sky::Handle<sky::GameObject> robotSelection;
  sky::Handle<sky::GameObject> simpleLevels;
  sky::Handle<sky::GameObject> contractLevels;
  sky::Handle<sky::GameObject> tickImage;  // the contracts button's pressed look

  // A card: an open level goes on to the robot selection, a locked one is only remembered.
  void LevelCardClicked(int levelNumber);
  void LockClicked();
  // Asks for the video that opens locked level `value`.
  void watchVideoToPlay(int value);
  // The video was watched: level `level` is played once, through the robot selection.
  void startWatchVideoLevel(int level);
  // Back to the main menu, by way of an interstitial and the loading scene.
  void backButtonPressed();
  void ContractsButtonDown();
  void ContractsButtonUp();
  void BackToSimpleLevelsPressed();

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onCreate() override;

 private:
  void openRobotSelection();
};
