/*
 * Answers the buttons of the rating dialogue: a click sound first, then that answer's own request
 * or saved flag, then close().
 */
#include "menus/rate_us_handler.h"

#include "ads/ad_requests.h"
#include "audio/sound_manager.h"
#include "platform/browser.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "state/game_pages.h"

void RateUsHandler::RateUsClicked() {
  SoundManager::click();
  requestAd(scene(), AdRequest::Interstitial);
  sky::openPage(engine(), game_pages::kStorePage);
  close();
}

void RateUsHandler::NotNowClicked() {
  SoundManager::click();
  requestAd(scene(), AdRequest::RewardedVideo);
  close();
}

void RateUsHandler::DislikeClicked() { NotNowClicked(); }

void RateUsHandler::NeverClicked() {
  // settings::RateUsClicked writes the same 1 under this key.
  engine().prefs().setInt(kRateUsKey, 1);
  SoundManager::click();
  close();
}

void RateUsHandler::close() { gameObject().setActive(false); }
