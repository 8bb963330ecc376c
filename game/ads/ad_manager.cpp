/*
 * Passes the game's advert requests to the advert service and turns the service's video events
 * into an earned reward. Full-screen requests go through showFullScreen, which asks the service
 * for a reason to hold back before showing anything. A reward is bound when its video shows,
 * marked earned when the video finishes, and announced through raiseEarned. That pending reward
 * lives in GameConstants rather than in the component, so it outlasts the scene that asked for it.
 */
#include "ads/ad_manager.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "state/my_player_prefs.h"

namespace {

const char* flag(bool on) { return on ? "True" : "False"; }

}  // namespace

void AdManager::checkSetup(sky::SetupCheck& check) const {
  if (appKey.empty()) check.fail("appKey", "is empty");
}

AdService* AdManager::service() const {
  AdService* ads = engine().service<AdService>();
  if (!ads) sky::log::debug("{}: no advert service in this run", gameObject().name);
  return ads;
}

void AdManager::onEnable() {
  // The first enabling comes before onStart has initialised the service, so listening begins
  // there; this call serves later enablings, after onDisable has stopped it.
  if (!state_->started) return;
  if (AdService* ads = engine().service<AdService>()) ads->setRewardedVideoListener(this);
}

void AdManager::onStart() {
  state_->started = true;
  AdService* ads = service();
  if (!ads) return;
  // The stand-in asks for no device permission and has no mediated networks,
  // so the permission checks and the network to leave out have nothing to turn off.
  ads->setLogLevel(AdLogLevel::None);
  ads->initialize(appKey, kAdInterstitial | kAdBanner | kAdRewardedVideo, &engine().prefs());
  // Only a stored answer of exactly 1 allows personalised adverts; a missing answer reads as 0 and
  // counts as no.
  ads->setPersonalised(engine().prefs().getInt(MyPlayerPrefs::ConsentDialouge, 0) == 1);
  ads->setRewardedVideoListener(this);
  if (GameConstants::videoReward.earned) raiseEarned();  // watched while the last scene went
}

void AdManager::stopListening() {
  AdService* ads = engine().service<AdService>();
  // Another manager may have registered since, and clearing the listener unconditionally would cut
  // that one off from its events.
  if (ads && ads->rewardedVideoListener() == this) ads->setRewardedVideoListener(nullptr);
}

void AdManager::onDisable() { stopListening(); }
void AdManager::onDestroy() { stopListening(); }

bool AdManager::showBanner(BannerPosition position) {
  AdService* ads = service();
  if (!ads || !ads->showBanner(position)) return false;
  bannerDisplay = 1;
  sky::log::info("Banner Dispalyed");
  return true;
}

void AdManager::ShowBanner_Top() { showBanner(BannerPosition::Top); }
void AdManager::ShowBanner_Botton() { showBanner(BannerPosition::Bottom); }

void AdManager::HideBanner() {
  if (AdService* ads = service()) ads->hideBanner();
}

void AdManager::ShowInterstitial() {
  if (showFullScreen(AdShow::Interstitial)) sky::log::info("Interstitial Displayed");
}

bool AdManager::showFullScreen(AdShow what, bool askedFor) {
  AdService* ads = service();
  if (!ads) return false;
  const AdHold hold = ads->holdOf(what, askedFor);
  if (hold != AdHold::Ready) {
    sky::log::info("Advert held back ({}): {}", nameOf(what), ads->reasonOf(hold));
    return false;
  }
  return ads->show(what, askedFor);
}

void AdManager::ShowRewardedVideo() {
  if (showFullScreen(AdShow::RewardedVideo)) sky::log::info("Rewarded Video Displayed");
}

void AdManager::ShowRewardedVideoForReward(RewardKind kind, int level) {
  // The reward is bound only after the video shows, so a request that is held back leaves the
  // pending reward as it was.
  if (!showFullScreen(AdShow::RewardedVideo, true)) return;
  GameConstants::videoReward = {.kind = kind, .level = level};
  sky::log::info("Rewarded Video Displayed");
}

void AdManager::ShowNonSkipable() {
  if (showFullScreen(AdShow::NonSkippableVideo)) sky::log::info("Non SKippable Video Displayed");
}

void AdManager::onRewardedVideoLoaded(bool video) { sky::log::info("Video loaded{}", flag(video)); }
void AdManager::onRewardedVideoFailedToLoad() { sky::log::info("Video failed"); }
void AdManager::onRewardedVideoShown() { sky::log::info("Video shown"); }

void AdManager::onRewardedVideoClosed(bool video) {
  sky::log::info("Video closed{}", flag(video));
  VideoReward& reward = GameConstants::videoReward;
  // A reward already earned survives the close, so a finish event that arrives before the close
  // event is not undone.
  if (!video && !reward.earned) reward = {};  // a video closed early pays nothing
}

void AdManager::onRewardedVideoFinished(double amount, std::string_view name) {
  sky::log::info("Reward: {} {}", amount, name);
  VideoReward& reward = GameConstants::videoReward;
  // A video shown without a reward has kind None, and a repeated finish finds the reward already
  // earned; neither raises the event again.
  if (reward.kind == RewardKind::None || reward.earned) return;
  reward.earned = true;
  raiseEarned();
}

void AdManager::raiseEarned() const {
  // With no handler the raise reaches no one, but the earned flag stays set for onStart to find in
  // a later scene.
  if (OnRewardEarned.handlerCount() == 0)
    sky::log::warn("{}: a watched video's reward waits for a scene that pays it", gameObject().name);
  OnRewardEarned.raise();
}

void AdManager::onRewardedVideoExpired() { sky::log::info("Rewarded Video Expired"); }
void AdManager::onRewardedVideoClicked() { sky::log::info("Rewarded Video Clicked."); }
