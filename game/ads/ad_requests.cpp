/*
 * Finds the scene's ad manager afresh for each request and calls the method that matches it. Both
 * entry points share one lookup and report only whether a manager was found, not whether an advert
 * appeared.
 */
#include "ads/ad_requests.h"

#include "ads/ad_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace {

const char* nameOf(AdRequest request) {
  switch (request) {
    case AdRequest::Interstitial: return "interstitial";
    case AdRequest::RewardedVideo: return "rewarded video";
    case AdRequest::NonSkippable: return "non-skippable video";
    case AdRequest::TopBanner: return "banner at the top";
    case AdRequest::HideBanner: return "banner hidden";
  }
  // Reached only by a value outside the enumerators, and keeps the log text from being null.
  return "ad";
}

AdManager* adManagerOf(const sky::Scene& scene, const char* what) {
  const sky::GameObject* object = scene.find(kAdsManagerName);
  // A missing object and an object without the component both end as null, giving the same log
  // line and a skipped request.
  AdManager* ads = object ? object->get<AdManager>() : nullptr;
  if (!ads) sky::log::debug("No {}: the scene has no {} with its ad manager", what, kAdsManagerName);
  return ads;
}

}  // namespace

bool requestAd(const sky::Scene& scene, AdRequest request) {
  AdManager* ads = adManagerOf(scene, nameOf(request));
  if (!ads) return false;
  switch (request) {
    case AdRequest::Interstitial: ads->ShowInterstitial(); break;
    case AdRequest::RewardedVideo: ads->ShowRewardedVideo(); break;
    case AdRequest::NonSkippable: ads->ShowNonSkipable(); break;
    case AdRequest::TopBanner: ads->ShowBanner_Top(); break;
    case AdRequest::HideBanner: ads->HideBanner(); break;
  }
  return true;
}

bool requestVideoForReward(const sky::Scene& scene, RewardKind kind, int level) {
  AdManager* ads = adManagerOf(scene, "video for a reward");
  if (!ads) return false;
  // The manager binds the reward itself, and only if the video shows, so true here does not mean a
  // reward is pending.
  ads->ShowRewardedVideoForReward(kind, level);
  return true;
}
