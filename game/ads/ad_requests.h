#pragma once
// The one way game code asks for an advert. The ad manager is the component on
// the scene object named "Ads_Manager", looked up at the moment of each
// request; without one the request is skipped (one debug line), never an error.

#include "state/game_constants.h"

namespace sky {
class Scene;
}

enum class AdRequest {
  Interstitial,
  RewardedVideo,  // a video between screens: watching it pays nothing
  NonSkippable,
  TopBanner,
  HideBanner,
};

inline constexpr const char* kAdsManagerName = "Ads_Manager";

// True when an ad manager was there to take the request (whether or not the
// service had the advert loaded).
bool requestAd(const sky::Scene& scene, AdRequest request);
// A video the player asked for: watched to its end, it pays `kind` (for a locked
// level, opening `level`); a video that cannot show owes nothing.
bool requestVideoForReward(const sky::Scene& scene, RewardKind kind, int level = 0);
