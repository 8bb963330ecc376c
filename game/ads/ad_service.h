#pragma once
// The advertising service the game runs against: a stand-in that behaves like
// an ad-mediation library without any network. It lives for the whole run (the
// app and the test runs add it to the engine beside the other services), so an
// advert that is showing stays on screen across a scene load, as a real one does.
//
// Formats are asked for once, with the game's application key (48 hexadecimal
// digits; a key of any other shape fails the start-up with one error line and
// nothing ever loads). Each asked format becomes loaded a short time after the
// start and again a short time after each show of it; one video format serves
// both the rewarded and the non-skippable shows. A load left unshown for an
// hour expires and loads afresh. Showing needs a loaded format
// and no other full-screen advert on screen; otherwise it does nothing.
//
// Like a real ad service, it also decides whether a full-screen advert is ready
// to go out: at most one in each minSecondsBetween (counted from the last one
// shown), and none in the first firstStartQuietSeconds of a save's first start
// (the service marks the save once it starts on it: kAdsStartedKey). A video
// the player asked for (a reward) is always served once it is loaded, and
// counts as the last advert. Banners are not held back.
//
// Like a real advert, which opens over the game and takes the whole screen, a
// full-screen advert on screen covers the player's input (sky::Input::setCovered)
// from the moment it shows until it closes: no key or pad button reaches the game
// under it. Its own close control is a touch on its card, which lies on top.
//
// Time here is the engine's unscaled clock: a paused level (time scale ~0) does
// not hold an advert up. The service never logs the application key.

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace sky {
class Input;
class Prefs;
}  // namespace sky

// Set in the save once the advertising service has started on it: the save's first start is over.
inline constexpr const char* kAdsStartedKey = "AdsStarted";

// The service's format flags, combined when the formats are asked for.
enum AdFormat : unsigned {
  kAdInterstitial = 1,
  kAdBanner = 2,
  kAdRewardedVideo = 4,
};

// What a full-screen show puts on screen. Both videos are the one video format.
enum class AdShow { Interstitial, RewardedVideo, NonSkippableVideo };
const char* nameOf(AdShow what);  // for the log: "interstitial", ...
enum class BannerPosition { Top, Bottom };
// How much the service itself writes to the log.
enum class AdLogLevel { None, Debug };
// Why a full-screen show would be held back, or Ready.
enum class AdHold { Ready, NotLoaded, OtherOnScreen, FirstStart, TooSoon };

// The rewarded-video events, raised on the main thread during the frame.
class RewardedVideoListener {
 public:
  virtual ~RewardedVideoListener() = default;
  virtual void onRewardedVideoLoaded(bool video) = 0;
  virtual void onRewardedVideoFailedToLoad() = 0;
  virtual void onRewardedVideoShown() = 0;
  // `video` is true when the video was watched to its end.
  virtual void onRewardedVideoClosed(bool video) = 0;
  // Raised before the close of a video watched to its end.
  virtual void onRewardedVideoFinished(double amount, std::string_view name) = 0;
  virtual void onRewardedVideoExpired() = 0;
  virtual void onRewardedVideoClicked() = 0;
};

class AdService : public sky::EngineService {
 public:
  struct Settings {
    double interstitialLoadSeconds = 2;  // after the start, and after each show
    double videoLoadSeconds = 3;
    double bannerLoadSeconds = 1;
    double interstitialCloseAfter = 1;  // an interstitial can be closed this long after it shows
    double interstitialSeconds = 5;     // and closes itself after this long
    double videoSeconds = 5;            // a video's countdown; it can be closed once it ends
    double expireSeconds = 3600;        // a load not shown for this long expires and loads again
    double rewardAmount = 1;            // what a watched video reports as its reward
    std::string rewardName = "coins";
    double minSecondsBetween = 0;       // the frequency cap; 0 lets every advert through
    double firstStartQuietSeconds = 0;  // none this long into a save's first start
  };

  // The full-screen advert on screen.
  struct Showing {
    AdShow what = AdShow::Interstitial;
    double shownAt = 0;  // unscaled seconds
    int number = 0;      // counts the shows of the run, from 1
  };

  AdService() : AdService(Settings{}) {}
  explicit AdService(Settings settings);

  const Settings& settings() const { return settings_; }
  // A time that is negative or not a number, or a reward amount that is not a
  // number, is reported and replaced by the default.
  void setSettings(Settings settings);

  // Start-up. The log level holds from the next line the service writes.
  void setLogLevel(AdLogLevel level) { logLevel_ = level; }
  // The first call starts the service and returns whether the key was good;
  // later calls change nothing and return the same. With the save, a save that
  // never had the service start on it is a first start, and is marked.
  bool initialize(std::string_view appKey, unsigned formats, sky::Prefs* save = nullptr);
  // Null stops the events; a listener that goes away must clear itself.
  void setRewardedVideoListener(RewardedVideoListener* listener) { listener_ = listener; }
  RewardedVideoListener* rewardedVideoListener() const { return listener_; }

  bool isLoaded(AdFormat format) const;
  // Whether `what` can go on screen now; `askedFor` is a video the player asked for.
  AdHold holdOf(AdShow what, bool askedFor = false) const;
  // Why, in words for the log (empty when Ready).
  std::string reasonOf(AdHold hold) const;
  // True when the advert went on screen (its format's load is spent).
  bool show(AdShow what, bool askedFor = false);
  bool showBanner(BannerPosition position);
  void hideBanner() { banner_.reset(); }

  // The player's privacy consent, as a real service is told it: with it the
  // adverts are personalised, without it they are not. None until told.
  void setPersonalised(bool personalised);
  bool personalised() const { return personalised_; }

  const std::optional<Showing>& showing() const { return showing_; }
  std::optional<BannerPosition> banner() const { return banner_; }
  int bannersShown() const { return bannersShown_; }
  // Whether the advert on screen may be closed now.
  bool canClose() const;
  // How much of a video's countdown is left, 1 to 0 (0 for an interstitial or nothing).
  float countdownLeft() const;
  // Takes the advert off the screen. A video closed before its countdown
  // ended reports that it was not watched; one closed after it reports its reward.
  void close();
  // The player tapped the advert itself.
  void click();

  // The clock: loads come in, an interstitial ends itself; and the engine's input,
  // covered while a full-screen advert shows.
  void readInput(sky::Engine& engine) override;

 private:
  struct Load {
    bool asked = false;
    bool loaded = false;
    double readyAt = 0;
    double loadedAt = 0;
  };
  Load& loadOf(AdFormat format);
  const Load& loadOf(AdFormat format) const;
  double loadSecondsOf(AdFormat format) const;
  void spend(AdFormat format);
  double shownFor() const;  // unscaled seconds the advert on screen has been up
  void coverInput() const;
  void say(std::string_view what) const;

  Settings settings_;
  AdLogLevel logLevel_ = AdLogLevel::Debug;
  bool started_ = false;
  bool failed_ = false;
  bool firstStart_ = false;
  bool personalised_ = false;
  double now_ = 0;
  double startedAt_ = 0;
  std::optional<double> lastShownAt_;  // unscaled seconds of the last full-screen show
  Load interstitial_, bannerLoad_, video_;
  std::optional<Showing> showing_;
  std::optional<BannerPosition> banner_;
  int shows_ = 0;
  int bannersShown_ = 0;
  RewardedVideoListener* listener_ = nullptr;
  sky::Input* input_ = nullptr;  // the input of the engine this service runs on
};
