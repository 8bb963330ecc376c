#include <string>

#include "ads/ad_requests.h"
#include "ads/ad_service.h"
#include "audio/sound_manager.h"
#include "hud/gp_ui_manager.h"
#include "levels/objective_dialogue_handler.h"
#include "levels/pause_handler.h"
#include "platform/engine.h"
#include "platform/input/joystick.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui/finger_cover.h"
#include "platform/ui/menu_screen.h"
#include "state/game_constants.h"
#include "state/progress.h"

// The dialogs the HUD opens over a level: the loading covers, the objective,
// pause, and exactly one end-of-level screen per level, with its reward and
// bookkeeping done at the moment it opens. The end screen's advert comes a
// second in; its reveal (the coins, the reason) waits until that has closed, so
// the player sees it. Every dialog here but pause opens by itself, so it lets
// a tap in its first moment go by.

namespace {

constexpr double kRealLoadingSeconds = 6;
constexpr double kRevealDelay = 2;
constexpr double kStampDelay = 0.3;
constexpr double kAdDelay = 1;

SoundManager* sound() { return SoundManager::instance.get(); }

bool advertOnScreen(const sky::Engine& engine) {
  const AdService* ads = engine.service<AdService>();
  return ads && ads->showing();
}

}  // namespace

void GpUiManager::stopWarning() {
  if (sound()) sound()->PlayWarningBeepSound(false);
  GameConstants::isShowingWarning = false;
}

// Controls away, the bars stopped, the robot landed and its input at rest.
void GpUiManager::endOfLevelControls() {
  HideControls();
  ManagePickUp();
  if (!rescueControls.empty()) sky::setActive(rescueControls[0], false);
}

sky::Sequence GpUiManager::ShowRealLoading() {
  sky::setActive(realLoading, true);
  co_await sky::wait(kRealLoadingSeconds);
  sky::setActive(realLoading, false);
}

void GpUiManager::ShowObjectiveDialogue(const std::string& objectiveText) {
  sky::openUnbidden(objectiveDialogue);
  if (!objectiveDialogue) return;
  if (auto* handler = objectiveDialogue->get<ObjectiveDialogueHandler>())
    handler->SetObjectiveText(objectiveText);
  else
    sky::log::warn("HUD: the objective dialog has no ObjectiveDialogueHandler");
}

void GpUiManager::ShowLevelCompleteDialogue() {
  if (!state_->outcome.win(engine().prefs())) return;
  stopWarning();
  if (coinText) coinText->setText(std::to_string(Progress(engine().prefs()).coins()));
  if (sound()) sound()->levelCompleted = true;
  endOfLevelControls();
  if (sound()) sound()->PlayLevelCompleteSound();
  sky::openUnbidden(levelCompleteDialogue);
  sky::log::info("Level {} complete: +{} coins", state_->levelNumber, Progress::kLevelWonReward);
  startSequence("ShowCoins", ShowCoins(true));
  startSequence("CallAd", CallAd());
}

void GpUiManager::TutuorialEnd() {
  if (!state_->outcome.finishTutorial(engine().prefs())) return;
  if (coinText2) coinText2->setText(std::to_string(Progress(engine().prefs()).coins()));
  if (sound()) {
    sound()->SetGp(false);
    sound()->levelCompleted = true;
    sound()->PlayLevelCompleteSound();
  }
  sky::openUnbidden(tutorialEndDialogue);
  startSequence("ShowCoins", ShowCoins(false));
}

void GpUiManager::ShowLevelFailDialogue() {
  if (!state_->outcome.lose()) return;
  stopWarning();
  if (sound()) {
    sound()->playerDied = true;
    sound()->levelCompleted = true;
  }
  endOfLevelControls();
  if (sound()) sound()->PlayLevelFailSound();
  if (state_->outcome.offersVideoUnlock(engine().prefs())) sky::setActive(watchVideoToUnlock, true);
  sky::openUnbidden(levelFailDialogue);
  sky::log::info("Level {} failed: reason {}", state_->levelNumber, GameConstants::reasonOfFailure);
  startSequence("ShowReason", ShowReason());
  startSequence("CallAd", CallAd());
}

sky::Sequence GpUiManager::ShowCoins(bool val) {
  co_await sky::wait(kRevealDelay);
  co_await sky::waitUntil([this] { return !advertOnScreen(engine()); });
  sky::setActive(val ? coinField : coinField2, true);
  co_await sky::wait(kStampDelay);
  if (sound()) sound()->PlaycoinSound();
}

sky::Sequence GpUiManager::ShowReason() {
  co_await sky::wait(kRevealDelay);
  co_await sky::waitUntil([this] { return !advertOnScreen(engine()); });
  const int reason = GameConstants::reasonOfFailure;  // the panels are in the reasons' order
  if (reason >= 0 && static_cast<size_t>(reason) < reasonsOfLevelFail.size())
    sky::setActive(reasonsOfLevelFail[static_cast<size_t>(reason)], true);
  else
    sky::log::warn("HUD: no panel for failure reason {}", reason);
  co_await sky::wait(kStampDelay);
  if (sound()) sound()->PlayStampSound();
}

sky::Sequence GpUiManager::CallAd() {
  co_await sky::wait(kAdDelay);
  requestAd(scene(), AdRequest::NonSkippable);
}

void GpUiManager::ShowPauseDialogue() {
  // Esc is the back key as well: a press that has just resumed from the dialog is not a new pause.
  if (sky::MenuScreen::backTakenIn(engine().time().frameCount)) return;
  // The pause key toggles: pressed again over the open dialog it resumes, as Resume
  // does, instead of asking for another video and opening the dialog again.
  if (pauseDialogue && pauseDialogue->activeSelf()) {
    if (auto* handler = pauseDialogue->get<PauseHandler>()) handler->ResumeClicked();
    return;
  }
  if (thirdPersonJoystick)
    if (auto* stick = thirdPersonJoystick->get<sky::Joystick>()) {
      stick->setStopMovement(true);
      stick->release();
    }
  if (sound()) sound()->PlayWarningBeepSound(false);
  requestAd(scene(), AdRequest::RewardedVideo);
  GameConstants::isShowingWarning = false;
  engine().setTimeScale(kPausedTimeScale);
  state_->isGamePaused = true;
  sky::setActive(pauseDialogue, true);
}

void GpUiManager::PauseIfPlaying() {
  if (state_->isGamePaused || state_->outcome.decided()) return;
  ShowPauseDialogue();
}

void GpUiManager::ShowLoading() {
  if (sound()) sound()->SetGp(false);
  sky::setActive(dummyLoading, true);
}

void GpUiManager::watchVideoToUnlockPressed() {
  SoundManager::click();
  requestVideoForReward(scene(), RewardKind::NextLevelUnlock);
}
