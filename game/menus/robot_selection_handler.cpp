/*
 * Runs the screen where robots are compared, bought and picked. The index in state_ ties it
 * together: the arrows move it, showRobot draws it, and the buy, yes and select handlers act on
 * it. A purchase goes from BuyClicked, which compares price and balance, through the confirmation
 * dialogue to YesClicked, which spends the coins and then saves ownership. On the first visit
 * walkThrough calls these same handlers, with isShowingTutorial bypassing the balance test and the
 * charge.
 */
#include "menus/robot_selection_handler.h"

#include <array>
#include <string>

#include "ads/ad_requests.h"
#include "audio/sound_manager.h"
#include "platform/animation/animation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "state/game_constants.h"
#include "state/my_player_prefs.h"
#include "state/progress.h"

namespace {

// The saved key that reads 1 once robot i is bought; robot 0 is owned from the start.
constexpr std::array<const char*, RobotSelectionHandler::kRobots> kOwnedKeys{
    nullptr, MyPlayerPrefs::robot1, MyPlayerPrefs::robot2, MyPlayerPrefs::robot3, MyPlayerPrefs::robot4};

// Gives a zero value where i is negative or past the end, so a missing rating shows an empty bar
// and a missing price counts as 0. Index 4 in a list of three returns 0 instead of reading out of
// bounds.
template <class T>
T entry(const std::vector<T>& values, int i) {
  return i >= 0 && size_t(i) < values.size() ? values[size_t(i)] : T{};
}

}  // namespace

void RobotSelectionHandler::handles(sky::HandleFields& fields) const {
  fields.required("stamina", stamina)
      .required("health", health)
      .required("energy", energy)
      .required("power", power)
      .required("cost", cost)
      .required("totalCoinsText", totalCoinsText)
      .required("selectButton", selectButton)
      .required("buyButton", buyButton)
      .required("rightArrow", rightArrow)
      .required("leftArrow", leftArrow)
      .required("backButton", backButton)
      .required("yesButton", yesButton)
      .required("noButton", noButton)
      .required("okButton", okButton)
      .required("watchVideoButton", watchVideoButton)
      .required("robotSprites", robotSprites)
      .required("confirmationDialogue", confirmationDialogue)
      .required("purchaseSuccessfulDialogue", purchaseSuccessfulDialogue)
      .required("notEnoughCoinsDialogue", notEnoughCoinsDialogue)
      .required("levelSelection", levelSelection, sky::kSceneWide)
      .required("levelSelectionCam", levelSelectionCam, sky::kSceneWide)
      .required("selectedImage", selectedImage);
}

void RobotSelectionHandler::checkSetup(sky::SetupCheck& check) const {
  // The count must match exactly: six entries fail as well as four. At run time entry() still
  // tolerates a short list.
  const auto needsFive = [&](size_t count, const char* field) {
    if (count != kRobots)
      check.fail(field, fmt::format("holds {} entries, one per robot ({}) expected", count, kRobots));
  };
  needsFive(robotSprites.size(), "robotSprites");
  needsFive(staminaDetails.size(), "staminaDetails");
  needsFive(healthDetails.size(), "healthDetails");
  needsFive(energyDetails.size(), "energyDetails");
  needsFive(powerDetails.size(), "powerDetails");
  needsFive(costDetails.size(), "costDetails");
}

void RobotSelectionHandler::onEnable() {
  sky::setActive(levelSelectionCam, false);
  state_->currentRobot = 0;
  subscriptions_.add<&RobotSelectionHandler::showCoins>(Progress::CoinsChanged, this);
  showCoins(Progress(engine().prefs()).coins());
  showRobot(0);
  // Runs last because the walk-through presses the buttons of a screen already drawn for robot 0.
  if (engine().prefs().getInt(MyPlayerPrefs::RobotSelectionFirstTime, 0) == 0) walkThrough();
}

void RobotSelectionHandler::ArrowClicked(bool isLeft) {
  SoundManager::click();
  const int next = state_->currentRobot + (isLeft ? -1 : 1);
  // A left step from robot 0 gives -1 and a right step from robot 4 gives 5. Both are refused
  // before state_ changes, so the index can be used on the robot lists afterwards.
  if (next < 0 || next >= kRobots) {
    sky::log::warn("Robot selection: no robot {} to show; staying on robot {}", next, state_->currentRobot);
    return;
  }
  state_->currentRobot = next;
  showRobot(next);
}

// Pairs with the add in onEnable, which runs again on the next entry.
void RobotSelectionHandler::onDisable() { subscriptions_.clear(); }

void RobotSelectionHandler::BuyClicked() {
  SoundManager::click();
  // Short of coins, the player is told so at once, with no question and no advert in between.
  const int robot = state_->currentRobot;
  // The walk-through skips this test because its buy is not charged. A price equal to the balance
  // passes: with 500 coins a robot at 500 goes on to the question, one at 501 does not.
  if (!state_->isShowingTutorial && !owns(robot) && price(robot) > Progress(engine().prefs()).coins()) {
    sky::setActive(notEnoughCoinsDialogue, true);
    return;
  }
  sky::setActive(confirmationDialogue, true);
  if (state_->isShowingTutorial) handHighlight(buyButton, &yesButton);
}

void RobotSelectionHandler::YesClicked() {
  SoundManager::click();
  sky::setActive(confirmationDialogue, false);
  requestAd(scene(), AdRequest::Interstitial);
  // The walk-through leaves before spend and before the ownership key is written, so it neither
  // charges nor grants anything. The robot is 0 at that point, so showButtons brings back the
  // select button that walkThrough hid.
  if (state_->isShowingTutorial) {
    showButtons(state_->currentRobot);
    sky::setActive(purchaseSuccessfulDialogue, true);
    handHighlight(yesButton, &okButton);
    return;
  }
  const int robot = state_->currentRobot;
  Progress progress(engine().prefs());
  // Keeps an owned robot from being charged twice, and keeps robot 0, whose entry in kOwnedKeys is
  // null, away from the setInt below.
  if (robot == 0 || owns(robot)) {
    // Nothing to buy: the buy button is not shown for an owned robot.
    showButtons(robot);
    return;
  }
  // Payment comes before the ownership key: if spend refuses, the robot stays locked and the
  // player sees the coins dialogue.
  if (!progress.spend(price(robot))) {
    sky::setActive(notEnoughCoinsDialogue, true);
    return;
  }
  engine().prefs().setInt(kOwnedKeys[size_t(robot)], 1);
  showButtons(robot);
  sky::setActive(purchaseSuccessfulDialogue, true);
}

void RobotSelectionHandler::NoClicked() {
  SoundManager::click();
  requestAd(scene(), AdRequest::NonSkippable);
  sky::setActive(confirmationDialogue, false);
}

void RobotSelectionHandler::OkButtonClicked(bool isNotEnoughCoinsDialogue) {
  SoundManager::click();
  sky::setActive(isNotEnoughCoinsDialogue ? notEnoughCoinsDialogue : purchaseSuccessfulDialogue, false);
  // Closing the dialogue is all an ordinary OK does. During the walk-through it also ends the
  // lesson: the buttons respond again, the highlight stops, and the robot is redrawn with its
  // normal buttons and arrows.
  if (!state_->isShowingTutorial) return;
  setWalkThroughButtonsInteractable(true);
  state_->isShowingTutorial = false;
  handHighlight(okButton, nullptr);
  showRobot(state_->currentRobot);
}

void RobotSelectionHandler::SelectClicked() {
  SoundManager::click();
  if (SoundManager::instance) SoundManager::instance->SetSelectionScreenMusic(false);
  GameConstants::currentRobot = state_->currentRobot;
  requestAd(scene(), AdRequest::Interstitial);
  // On later visits showButtons compares this saved index with the robot on show to place
  // selectedImage.
  engine().prefs().setInt(MyPlayerPrefs::prev_robot, state_->currentRobot);
  GameConstants::PlayLevel = true;
  engine().loadScene("Loading");
}

void RobotSelectionHandler::BackClicked() {
  SoundManager::click();
  requestAd(scene(), AdRequest::RewardedVideo);
  GameConstants::isWatchVideoLevel = false;
  GameConstants::PlayLevel = false;
  sky::setActive(levelSelection, true);
  sky::setActive(levelSelectionCam, true);
  gameObject().setActive(false);
}

void RobotSelectionHandler::watchVideoToGetCoins() {
  SoundManager::click();
  requestVideoForReward(scene(), RewardKind::Coins);
}

void RobotSelectionHandler::AddCoinsForWatchVideo() {
  // The text needs no call here, as showCoins is subscribed to CoinsChanged while the screen is
  // on.
  Progress(engine().prefs()).addCoins(Progress::kVideoReward);
  sky::log::info("Video watched: +{} coins", Progress::kVideoReward);
}

void RobotSelectionHandler::showRobot(int robot) {
  // Hiding the whole list first means the previous robot's index need not be known.
  for (const auto& sprite : robotSprites) sky::setActive(sprite, false);
  if (robot >= 0 && size_t(robot) < robotSprites.size()) sky::setActive(robotSprites[size_t(robot)], true);
  if (stamina) stamina->setFillAmount(entry(staminaDetails, robot));
  if (health) health->setFillAmount(entry(healthDetails, robot));
  if (energy) energy->setFillAmount(entry(energyDetails, robot));
  if (power) power->setFillAmount(entry(powerDetails, robot));
  if (cost) cost->setText(std::to_string(price(robot)));
  showButtons(robot);
  sky::setActive(leftArrow, false);
  sky::setActive(rightArrow, false);
  // Robot 0 gets the right arrow alone, robot 4 the left one alone, and robots 1 to 3 get both.
  sky::setActive(rightArrow, robot < kRobots - 1);
  sky::setActive(leftArrow, robot > 0);
}

void RobotSelectionHandler::showButtons(int robot) {
  if (owns(robot)) {
    sky::setActive(selectButton, true);
    sky::setActive(buyButton, false);
    // With nothing saved yet prev_robot reads as 0, so the mark starts on robot 0.
    sky::setActive(selectedImage, engine().prefs().getInt(MyPlayerPrefs::prev_robot, 0) == robot);
  } else {
    sky::setActive(selectButton, false);
    sky::setActive(selectedImage, false);
    sky::setActive(buyButton, true);
  }
}

void RobotSelectionHandler::showCoins(int coins) {
  if (totalCoinsText) totalCoinsText->setText(std::to_string(coins));
}

bool RobotSelectionHandler::owns(int robot) const {
  if (robot == 0) return true;
  // Bounds the index for kOwnedKeys; robot 0 has already returned, since it has no key to read.
  if (robot < 0 || robot >= kRobots) return false;
  return engine().prefs().getInt(kOwnedKeys[size_t(robot)], 0) == 1;
}

int RobotSelectionHandler::price(int robot) const {
  // The label, the balance test and the charge all take the price from here, so they agree. A
  // listed -50 is logged and becomes 0 for all three.
  const int coins = entry(costDetails, robot);
  if (coins >= 0) return coins;
  sky::log::warn("Robot selection: robot {} has a negative price ({}); it is shown as free", robot, coins);
  return 0;
}

void RobotSelectionHandler::walkThrough() {
  // Saved before the steps run, so the next entry skips the walk-through.
  engine().prefs().setInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);
  state_->isShowingTutorial = true;
  // Must come before OkButtonClicked, which turns the same buttons on again.
  setWalkThroughButtonsInteractable(false);
  sky::setActive(selectedImage, false);
  sky::setActive(selectButton, false);
  BuyClicked();
  YesClicked();
  OkButtonClicked(true);
  // OkButtonClicked(true) closed the not-enough-coins dialogue, so the success dialogue opened by
  // YesClicked still has to be closed here.
  sky::setActive(purchaseSuccessfulDialogue, false);
  if (buyButton)
    if (auto* clip = buyButton->get<sky::Animation>()) clip->play();
}

void RobotSelectionHandler::setWalkThroughButtonsInteractable(bool on) {
  // Buy, yes and ok are absent because they are the buttons the walk-through presses. Unset
  // handles and objects without a Button are passed over.
  for (const auto* object :
       {&selectButton, &backButton, &rightArrow, &leftArrow, &noButton, &watchVideoButton})
    if (*object)
      if (auto* button = (*object)->get<sky::Button>()) button->setInteractable(on);
}

// Moves the pulse from one button to the next; a null `to` ends the chain, as the OK step does.
void RobotSelectionHandler::handHighlight(sky::Handle<sky::GameObject>& from,
                                          sky::Handle<sky::GameObject>* to) {
  if (from) {
    if (auto* clip = from->get<sky::Animation>()) clip->stop();
    // A clip can stop in the middle of a pulse, so the resting size is set explicitly.
    from->transform().localScale = glm::vec3(kHighlightScale);
  }
  if (to && *to)
    if (auto* clip = (*to)->get<sky::Animation>()) clip->play();
}
