#include "menus/main_menu_handler.h"

#include <limits>

#include "ads/ad_requests.h"
#include "audio/sound_manager.h"
#include "menus/rate_us_handler.h"
#include "platform/browser.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/ui/finger_cover.h"
#include "platform/ui/menu_screen.h"
#include "state/game_pages.h"
#include "state/input_names.h"
#include "state/progress.h"
#include "state/saved_values.h"

void MainMenuHandler::handles(sky::HandleFields& fields) const {
  // Each dialog and the level selection are screens of their own.
  constexpr sky::Reach screen = sky::kSceneWide;
  fields.required("settingsDialogue", settingsDialogue, screen)
      .required("levelSelection", levelSelection, screen)
      .required("rateUsDialogue", rateUsDialogue, screen)
      .required("ExitDialogue", ExitDialogue, screen);
}

void MainMenuHandler::onCreate() {
  requestAd(scene(), AdRequest::TopBanner);
  // The first level is open from the start, before the level selection reads it.
  Progress(engine().prefs()).openFirstLevel();
}

// Lost, with the opening uncounted, when the menu closes first.
void MainMenuHandler::onEnable() { startSequence("RatePrompt", RatePrompt()); }

void MainMenuHandler::onStart() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->SetMainMenuMusic(true);
}

void MainMenuHandler::onUpdate() {
  const sky::Input* input = engine().service<sky::Input>();
  if (!input) return;
  // A press that backed out of a screen over the menu (or went down under one) is
  // that screen's, for as long as it is held.
  if (!input->button(input_names::kBack)) state_->pressIsElsewhere = false;
  const sky::MenuScreen* screen = gameObject().get<sky::MenuScreen>();
  if (input->buttonDown(input_names::kBack) && screen &&
      (!screen->onTop() || sky::MenuScreen::backTakenIn(engine().time().frameCount)))
    state_->pressIsElsewhere = true;
  if (!input->button(input_names::kBack) || state_->pressIsElsewhere || state_->once) return;
  state_->once = true;
  requestAd(scene(), AdRequest::NonSkippable);
  startSequence("EnableExitAd", EnableExitAd());
}

sky::Sequence MainMenuHandler::EnableExitAd() {
  co_await sky::wait(kExitDialogueDelay);
  sky::openUnbidden(ExitDialogue);
  state_->once = false;
}

sky::Sequence MainMenuHandler::RatePrompt() {
  co_await sky::wait(kRatePromptDelay);
  runRatePrompt();
}

void MainMenuHandler::runRatePrompt() {
  sky::Prefs& prefs = engine().prefs();
  constexpr int kLargest = std::numeric_limits<int>::max();
  // A damaged count (below 0) reads as 0, with one warning.
  const int count = readIntWithin(prefs, kRateItKey, 1, 0, kLargest);
  if (prefs.getInt(RateUsHandler::kRateUsKey, 0) == 0 && count % kRateEvery == 0)
    sky::openUnbidden(rateUsDialogue);
  prefs.setInt(kRateItKey,
               count == kLargest ? 1 : count + 1);  // the count starts again instead of overflowing
}

void MainMenuHandler::PlayButtonClicked() {
  SoundManager::click();
  if (SoundManager* sound = SoundManager::instance.get()) {
    sound->SetMainMenuMusic(false);
    sound->SetSelectionScreenMusic(true);
  }
  sky::setActive(levelSelection, true);
  gameObject().setActive(false);
}

void MainMenuHandler::SettingsClicked() {
  SoundManager::click();
  sky::setActive(settingsDialogue, true);
}

void MainMenuHandler::AboutUsClicked() { SoundManager::click(); }

void MainMenuHandler::MoreGames() {
  SoundManager::click();
  requestAd(scene(), AdRequest::Interstitial);
  startSequence("MoreApps_Link", MoreApps_Link());
}

void MainMenuHandler::RateUs() {
  SoundManager::click();
  requestAd(scene(), AdRequest::Interstitial);
  startSequence("RateUS_Link", RateUS_Link());
}

sky::Sequence MainMenuHandler::MoreApps_Link() {
  co_await sky::wait(kLinkDelay);
  sky::openPage(engine(), game_pages::kDeveloperPage);
}

sky::Sequence MainMenuHandler::RateUS_Link() {
  co_await sky::wait(kLinkDelay);
  sky::openPage(engine(), game_pages::kStorePage);
}

void MainMenuHandler::ExitYesPress() { engine().quit(); }

void MainMenuHandler::ExitNoPress() { sky::setActive(ExitDialogue, false); }

void MainMenuHandler::PrivacyPolicy() { sky::openPage(engine(), game_pages::kMainMenuPrivacyPage); }
