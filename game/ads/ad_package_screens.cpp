/*
 * Moves the player between the package's screens by loading scenes, with the saved consent answer
 * deciding where the start leads. The demonstration's buttons go through requestAd, so they work
 * on whatever ad manager their scene holds.
 */
#include "ads/ad_package_screens.h"

#include "ads/ad_requests.h"
#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "state/my_player_prefs.h"

void loading::onStart() {
  // Either answer counts as asked: a refusal is stored as 2, so it skips the consent just as an
  // agreement does.
  const bool asked = engine().prefs().getInt(MyPlayerPrefs::result_gdpr, 0) != 0;
  engine().loadScene(asked ? demoScene : consentScene);
}

void AdPackageConsent::answer(int result) {
  SoundManager::click();
  engine().prefs().setInt(MyPlayerPrefs::result_gdpr, result);
  engine().loadScene(nextScene);
}

void AdPackageDemo::ShowInterstitial() {
  SoundManager::click();
  requestAd(scene(), AdRequest::Interstitial);
}

void AdPackageDemo::ShowVideo() {
  SoundManager::click();
  requestAd(scene(), AdRequest::RewardedVideo);
}

void AdPackageDemo::ShowBanner() {
  SoundManager::click();
  requestAd(scene(), AdRequest::TopBanner);
}

void AdPackageDemo::HideBanner() {
  SoundManager::click();
  requestAd(scene(), AdRequest::HideBanner);
}

void AdPackageDemo::BackToGame() {
  SoundManager::click();
  engine().loadScene(gameScene);
}
