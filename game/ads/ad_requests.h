#pragma once
// The one way game code asks for an advert. The ad manager is the component on
// the scene object named "Ads_Manager", looked up at the moment of each
// request; without one the request is skipped (one debug line), never an error.

#include <string_view>

namespace sky {
class Scene;
}

enum class AdRequest {
  Interstitial,
  RewardedVideo,  // a video between screens: watching it pays nothing
  NonSkippable,
  VideoForReward,  // a video the player asked for: watched to its end, it pays its reward
  TopBanner,
  HideBanner,
};

inline constexpr const char* kAdsManagerName = "Ads_Manager";

// True when an ad manager was there to take the request (whether or not the
// service had the advert loaded).
bool requestAd(const sky::Scene& scene, AdRequest request);
