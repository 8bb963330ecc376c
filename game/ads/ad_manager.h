#pragma once
// The game's one contact with the advertising service, on the scene object
// named "Ads_Manager". Once before its first frame it starts the service with
// the application key and the formats the game uses (interstitial, banner,
// rewarded video) and listens to the service's rewarded-video events, writing
// each to the log.
//
// Each show asks the service to show its advert, which it does only when the
// service has it ready (loaded, nothing else on screen, and, unless the player
// asked for the video, not held back by its frequency cap or a first start);
// otherwise it does nothing but say in the log that the advert was held back,
// and why. Nothing waits for an advert or reports back. Without the service (a
// bare engine) every show does nothing. The service learns from the save
// whether this is its first start.
//
// A video asked for with a reward binds that reward to itself in the
// cross-scene flags (GameConstants::videoReward) when it shows: closed early,
// the reward is gone; watched to its end, it is earned and OnRewardEarned is
// raised once, for whoever pays it. A video on screen outlives the scene that
// asked for it, so a reward earned where no one pays it is raised again when
// the next scene's ad manager starts. No other advert changes the game.

#include <string>
#include <string_view>

#include "ads/ad_service.h"
#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/setup_check.h"
#include "state/game_constants.h"

class AdManager : public sky::Component, public RewardedVideoListener {
 public:
  using RewardEarned = sky::Channel<>;
  static inline RewardEarned OnRewardEarned{"AdManager.OnRewardEarned"};

  static inline int bannerDisplay = 0;  // 1 once a banner has been shown in this run

  std::string appKey;  // the game's account with the service: a setting, never written to the log

  void ShowBanner_Top();
  void ShowBanner_Botton();
  void HideBanner();
  void ShowInterstitial();
  void ShowRewardedVideo();
  void ShowNonSkipable();
  // A rewarded video that pays `kind` (for a locked level, opening `level`) once
  // it is watched to its end; a video closed early or not loaded earns nothing.
  void ShowRewardedVideoForReward(RewardKind kind, int level = 0);

  void onRewardedVideoLoaded(bool video) override;
  void onRewardedVideoFailedToLoad() override;
  void onRewardedVideoShown() override;
  void onRewardedVideoClosed(bool video) override;
  void onRewardedVideoFinished(double amount, std::string_view name) override;
  void onRewardedVideoExpired() override;
  void onRewardedVideoClicked() override;

  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onEnable() override;
  void onStart() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  AdService* service() const;
  bool showBanner(BannerPosition position);
  bool showFullScreen(AdShow what, bool askedFor = false);
  void raiseEarned() const;
  void stopListening();

  struct State {
    bool started = false;
  };
  sky::Fresh<State> state_;
};
