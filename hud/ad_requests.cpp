/*
 * Looks for the ads manager object in the scene and logs the request by its readable name. A true
 * result means the object was found, not that an ad was shown.
 */
#include "hud/ad_requests.h"

#include "platform/log.h"
#include "platform/scene.h"

namespace {

const char* nameOf(AdRequest request) {
  switch (request) {
    case AdRequest::Interstitial: return "interstitial";
    case AdRequest::RewardedVideo: return "rewarded video";
    case AdRequest::NonSkippable: return "non-skippable video";
    case AdRequest::VideoForReward: return "video for a reward";
    case AdRequest::TopBanner: return "banner at the top";
  }
  // Covers a value that matches no case.
  return "ad";
}

}  // namespace

bool requestAd(const sky::Scene& scene, AdRequest request) {
  if (!scene.find(kAdsManagerName)) {
    sky::log::debug("No {}: the scene has no {}", nameOf(request), kAdsManagerName);
    return false;
  }
  sky::log::info("Asking {} for a {}", kAdsManagerName, nameOf(request));
  return true;
}
