#pragma once
// The robot selection screen: the player pages through the five robots with
// the arrows, sees each one's ratings as bars and its price, buys robots with
// coins, and starts the chosen level with the robot on show. Robot 0 is owned
// from the start; robots 1 to 4 are bought once ("robot1".."robot4" read 1)
// and kept for good. Coins go through Progress.
//
// Every entry starts at robot 0 with the balance read afresh; while the screen
// is on, the balance follows every change of the coins. A buy the coins do not
// cover says so at once; one they cover asks first. The first entry
// ever ("RobotSelectionFirstTime" reads 0) walks through a buy in one frame:
// the buy, yes and ok buttons are pressed in turn, their pulsing highlight
// clips handed on from one to the next, nothing charged, and robot 0 left
// ready to be selected. The index on show stays within the robots: an arrow is
// shown only where a step that way stays in range.
//
// The ratings and prices are the scene's; the arrays hold one entry per robot
// sprite. Entering the screen switches the level selection's camera off (the
// showroom has its own), and Back switches it on again.

#include <vector>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/setup_check.h"
#include "platform/subscriptions.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class RobotSelectionHandler : public sky::Component {
 public:
  static constexpr int kRobots = 5;
  // The size the walk-through's highlighted buttons rest at, between pulses and once their clip stops.
  static constexpr float kHighlightScale = 0.8f;

  sky::Handle<sky::Image> stamina, health, energy, power;  // rating bars, by their fill
  sky::Handle<sky::Text> cost;
  std::vector<float> staminaDetails, healthDetails, energyDetails, powerDetails;  // 0..1, one per robot
  std::vector<int> costDetails;                                                   // coins, one per robot
  sky::Handle<sky::Text> totalCoinsText;
  sky::Handle<sky::GameObject> selectButton, buyButton;
  // buyButton, yesButton and okButton carry a sky::Animation with one pulsing clip.
  sky::Handle<sky::GameObject> rightArrow, leftArrow, backButton, yesButton, noButton, okButton,
      watchVideoButton;
  std::vector<sky::Handle<sky::GameObject>> robotSprites;
  sky::Handle<sky::GameObject> confirmationDialogue, purchaseSuccessfulDialogue, notEnoughCoinsDialogue;
  sky::Handle<sky::GameObject> levelSelection, levelSelectionCam;
  sky::Handle<sky::GameObject> selectedImage;  // on the robot used last

  void ArrowClicked(bool isLeft);
  void BuyClicked();
  void YesClicked();
  void NoClicked();
  void OkButtonClicked(bool isNotEnoughCoinsDialogue);
  // Plays the level with the robot on show.
  void SelectClicked();
  void BackClicked();
  // Asks for a rewarded video that pays coins once watched to its end.
  void watchVideoToGetCoins();
  // A video watched for coins: onto the balance, which the screen shows at once.
  void AddCoinsForWatchVideo();

  int robotOnShow() const { return state_->currentRobot; }
  bool isShowingTutorial() const { return state_->isShowingTutorial; }

  void handles(sky::HandleFields& fields) const override;
  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void showRobot(int robot);
  void showButtons(int robot);
  void showCoins(int coins);
  bool owns(int robot) const;
  int price(int robot) const;
  void walkThrough();
  void setWalkThroughButtonsInteractable(bool on);
  void handHighlight(sky::Handle<sky::GameObject>& from, sky::Handle<sky::GameObject>* to);

  struct State {
    int currentRobot = 0;
    bool isShowingTutorial = false;
  };
  sky::Fresh<State> state_;
  sky::Subscriptions subscriptions_;
};
