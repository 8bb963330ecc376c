#include "app/autopilot/menu_walk.h"

#include <fmt/format.h>

#include "platform/scene.h"
#include "state/level_numbers.h"
#include "state/menu_names.h"
#include "state/scene_names.h"

namespace autopilot {
namespace {

namespace menu = menu_names;

// Real seconds between two taps: the next screen shows and is read, as a player would.
constexpr double kTapEvery = 1.5;
// Real seconds a newly shown button is read before it is pressed.
constexpr double kReadTheButton = 0.4;

}  // namespace

bool MenuWalk::tap(const std::string& button, const std::string& why) {
  const double now = engine_->time().unscaledTime;
  if (lastTap_ < 0) lastTap_ = now;  // the first screen is read before anything is pressed
  // A dialog that comes up by itself takes no taps at first: a new button is read a moment.
  if (button != seenButton_) {
    seenButton_ = button;
    seenSince_ = now;
  }
  if (now - lastTap_ < kTapEvery || now - seenSince_ < kReadTheButton || !screen_.placeOf(button.c_str()))
    return false;
  if (onStep) onStep(fmt::format("[{:6.2f} s] {}", engine_->time().time, why));
  controls_.tap(button.c_str());
  lastTap_ = now;
  return true;
}

void MenuWalk::readInput(sky::Engine& engine) {
  if (!arrived_ && selected_ && engine.scene() && engine.scene()->name() == scene_names::kLoading)
    arrived_ = true;
  if (arrived_) {
    next_->readInput(engine);
    return;
  }
  if (!engine.scene()) return;
  if (screen_.isShown(menu::kAdvert)) {
    tap(menu::kAdvertCloseButton, "close the advert");
  } else if (screen_.isShown(menu::kConsentDialogue)) {
    tap(menu::kConsentAcceptButton, "accept the privacy consent");
  } else if (screen_.isShown(menu::kDailyAwardDialogue)) {
    tap(menu::kClaimButton, "claim the daily award");
  } else if (screen_.isShown(menu::kRateUsDialogue)) {
    tap(menu::kRateUsNotNowButton, "not now to the rating");
  } else if (screen_.isShown(menu::kExitDialogue)) {
    tap(menu::kExitNoButton, "stay in the game");
  } else if (screen_.isShown(menu::kRobotSelection)) {
    if (tap(menu::kSelectButton, fmt::format("select the robot for level {}", level_))) selected_ = true;
  } else if (screen_.isShown(menu::kLevelSelection)) {
    chooseTheLevel();
  } else if (screen_.isShown(menu::kMainMenu)) {
    tap(menu::kPlayButton, "press play");
  }
}

void MenuWalk::chooseTheLevel() {
  if (level_ == kTrainingLevel) {
    tap(menu::kTrainingButton, "choose the training");
    return;
  }
  const bool contract = level_ > kSimpleLevels;
  if (contract && !screen_.isShown(menu::kContractLevels)) {
    tap(menu::kContractsButton, "open the contracts");
    return;
  }
  if (!contract && !screen_.isShown(menu::kSimpleLevels)) {
    tap(menu::kSimpleLevelsButton, "back to the simple levels");
    return;
  }
  const std::string card = menu::levelCard(level_);
  const sky::GameObject* shownCard = screen_.shown(card.c_str());
  const sky::GameObject* lock =
      shownCard && !shownCard->children().empty() ? shownCard->children().front() : nullptr;
  if (!contract && lock && lock->activeInHierarchy())
    tap(menu::watchVideoToPlay(level_), fmt::format("level {} is locked: watch a video to play it", level_));
  else
    tap(card, fmt::format("choose level {}", level_));
}

}  // namespace autopilot
