/*
 * Runs simulated adverts from the engine's clock. Each frame readInput takes the time into now_,
 * which the other methods measure against, and turns a requested format loaded once its readyAt
 * has passed. A show spends that load, which also starts the next one, and sets showing_; close
 * clears it. Input cover follows showing_, so both call coverInput after changing it. Listener
 * events cover the video format only.
 */
#include "ads/ad_service.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {

constexpr size_t kKeyDigits = 48;

// The cast matters: std::isxdigit is undefined for a negative value, which a plain char can hold
// for a non-ASCII byte.
bool isAppKey(std::string_view key) {
  if (key.size() != kKeyDigits) return false;
  for (char c : key)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Repairs the value in place. The finite test also catches NaN and infinity, so a videoLoadSeconds
// of -1 becomes 3, while 0 is kept.
void mendTime(double& value, double fallback, const char* name) {
  if (std::isfinite(value) && value >= 0) return;
  sky::log::warn("Advert service: {} must be a time of zero or more seconds; using {}", name, fallback);
  value = fallback;
}

}  // namespace

const char* nameOf(AdShow what) {
  switch (what) {
    case AdShow::Interstitial: return "interstitial";
    case AdShow::RewardedVideo: return "rewarded video";
    case AdShow::NonSkippableVideo: return "non-skippable video";
  }
  return "advert";
}

AdService::AdService(Settings settings) { setSettings(std::move(settings)); }

// The defaults come from a fresh Settings, so they are written only in the header. A new load time
// does not move a readyAt already set; it counts from the next spend. The other times are read on
// use and hold at once, even for an advert already up.
void AdService::setSettings(Settings settings) {
  const Settings d;
  mendTime(settings.interstitialLoadSeconds, d.interstitialLoadSeconds, "interstitialLoadSeconds");
  mendTime(settings.videoLoadSeconds, d.videoLoadSeconds, "videoLoadSeconds");
  mendTime(settings.bannerLoadSeconds, d.bannerLoadSeconds, "bannerLoadSeconds");
  mendTime(settings.interstitialCloseAfter, d.interstitialCloseAfter, "interstitialCloseAfter");
  mendTime(settings.interstitialSeconds, d.interstitialSeconds, "interstitialSeconds");
  mendTime(settings.videoSeconds, d.videoSeconds, "videoSeconds");
  mendTime(settings.expireSeconds, d.expireSeconds, "expireSeconds");
  mendTime(settings.minSecondsBetween, d.minSecondsBetween, "minSecondsBetween");
  mendTime(settings.firstStartQuietSeconds, d.firstStartQuietSeconds, "firstStartQuietSeconds");
  if (!std::isfinite(settings.rewardAmount)) {
    sky::log::warn("Advert service: rewardAmount must be a number; using {}", d.rewardAmount);
    settings.rewardAmount = d.rewardAmount;
  }
  settings_ = std::move(settings);
}

void AdService::say(std::string_view what) const {
  if (logLevel_ != AdLogLevel::None) sky::log::debug("Advert service: {}", what);
}

// Shares the const overload's switch. Casting const away is allowed here because this overload
// runs only on a non-const service.
AdService::Load& AdService::loadOf(AdFormat format) {
  return const_cast<Load&>(static_cast<const AdService&>(*this).loadOf(format));
}

const AdService::Load& AdService::loadOf(AdFormat format) const {
  switch (format) {
    case kAdInterstitial: return interstitial_;
    case kAdBanner: return bannerLoad_;
    case kAdRewardedVideo: return video_;
  }
  return video_;
}

double AdService::loadSecondsOf(AdFormat format) const {
  switch (format) {
    case kAdInterstitial: return settings_.interstitialLoadSeconds;
    case kAdBanner: return settings_.bannerLoadSeconds;
    case kAdRewardedVideo: return settings_.videoLoadSeconds;
  }
  return settings_.videoLoadSeconds;
}

// Starts out false, so a first call with false changes nothing and logs nothing.
void AdService::setPersonalised(bool personalised) {
  if (personalised == personalised_) return;
  personalised_ = personalised;
  say(personalised ? "adverts personalised, with the player's consent" : "adverts not personalised");
}

// Only the first call reads its arguments: a later one with another key or more formats gets the
// first result back.
bool AdService::initialize(std::string_view appKey, unsigned formats, sky::Prefs* save) {
  if (started_) return !failed_;
  started_ = true;
  startedAt_ = now_;
  if (save) {
    // Read before the mark is written below, or no start would ever count as the first. Without a
    // save firstStart_ stays false and there is no quiet time.
    firstStart_ = save->getInt(kAdsStartedKey, 0) == 0;
    save->setInt(kAdsStartedKey, 1);
  }
  // A bad key still lets the formats be marked as asked below, so that readInput can report the
  // video's failure after its usual load time.
  failed_ = !isAppKey(appKey);
  if (failed_)
    sky::log::error("Advert service: the application key is not {} hexadecimal digits; no advert will load",
                    kKeyDigits);
  for (AdFormat format : {kAdInterstitial, kAdBanner, kAdRewardedVideo}) {
    // The formats are bits: 5 (1 + 4) asks for the interstitial and the rewarded video and leaves
    // the banner out.
    if (!(formats & format)) continue;
    Load& load = loadOf(format);
    load.asked = true;
    load.readyAt = now_ + loadSecondsOf(format);
  }
  say("started");
  return !failed_;
}

bool AdService::isLoaded(AdFormat format) const { return !failed_ && loadOf(format).loaded; }

// Leaves `asked` set, so the format loads again by itself once readyAt passes.
void AdService::spend(AdFormat format) {
  Load& load = loadOf(format);
  load.loaded = false;
  load.readyAt = now_ + loadSecondsOf(format);
}

// The order decides the answer. A screen in use or a missing load holds back even a video the
// player asked for; only the two pacing rules after them are skipped for it. With
// minSecondsBetween at 30 and the last show at 100, time 129 gives TooSoon and 130 gives Ready.
AdHold AdService::holdOf(AdShow what, bool askedFor) const {
  if (showing_) return AdHold::OtherOnScreen;
  if (!isLoaded(what == AdShow::Interstitial ? kAdInterstitial : kAdRewardedVideo)) return AdHold::NotLoaded;
  if (askedFor) return AdHold::Ready;
  if (firstStart_ && now_ - startedAt_ < settings_.firstStartQuietSeconds) return AdHold::FirstStart;
  if (lastShownAt_ && now_ - *lastShownAt_ < settings_.minSecondsBetween) return AdHold::TooSoon;
  return AdHold::Ready;
}

std::string AdService::reasonOf(AdHold hold) const {
  switch (hold) {
    case AdHold::Ready: return "";
    case AdHold::NotLoaded: return "none loaded yet";
    case AdHold::OtherOnScreen: return "another advert is on the screen";
    case AdHold::FirstStart:
      return fmt::format("{:.0f} s into a first start; none before {:.0f} s", now_ - startedAt_,
                         settings_.firstStartQuietSeconds);
    case AdHold::TooSoon:
      // With no show yet, value_or makes this read 0 s instead of reading an empty optional.
      return fmt::format("{:.0f} s since the last one; at most one each {:.0f} s",
                         now_ - lastShownAt_.value_or(now_), settings_.minSecondsBetween);
  }
  return "";
}

// The listener is told last, when the load is spent, showing_ is set and the input is covered, so
// whatever it asks the service is already up to date.
bool AdService::show(AdShow what, bool askedFor) {
  if (holdOf(what, askedFor) != AdHold::Ready) return false;
  const AdFormat format = what == AdShow::Interstitial ? kAdInterstitial : kAdRewardedVideo;
  spend(format);
  lastShownAt_ = now_;
  showing_ = Showing{.what = what, .shownAt = now_, .number = ++shows_};
  coverInput();
  say(fmt::format("showing a {}", nameOf(what)));
  if (format == kAdRewardedVideo && listener_) listener_->onRewardedVideoShown();
  return true;
}

// Does not go through holdOf, so a full-screen advert or the pacing rules do not stop it. A banner
// already up is replaced, and the raised count tells the view that this is a new one.
bool AdService::showBanner(BannerPosition position) {
  if (!isLoaded(kAdBanner)) return false;
  spend(kAdBanner);
  banner_ = position;
  ++bannersShown_;
  say(position == BannerPosition::Top ? "banner at the top" : "banner at the bottom");
  return true;
}

// Call only while showing_ is set; an empty optional must not be dereferenced.
double AdService::shownFor() const { return now_ - showing_->shownAt; }

bool AdService::canClose() const {
  if (!showing_) return false;
  return shownFor() >=
         (showing_->what == AdShow::Interstitial ? settings_.interstitialCloseAfter : settings_.videoSeconds);
}

// Falls from 1 to 0: two seconds into a five-second video it is 1 - 2/5 = 0.6. A video of zero
// length returns early, which avoids dividing by zero.
float AdService::countdownLeft() const {
  if (!showing_ || showing_->what == AdShow::Interstitial) return 0;
  if (settings_.videoSeconds <= 0) return 0;
  const double left = 1 - shownFor() / settings_.videoSeconds;
  return static_cast<float>(std::clamp(left, 0.0, 1.0));
}

// Does not refuse an early close; that only makes `watched` false. The copy and `watched` must be
// taken before the reset, since canClose returns false once showing_ is empty. The reset comes
// before the events, so the listener finds the screen free.
void AdService::close() {
  if (!showing_) return;
  const Showing closed = *showing_;
  const bool watched = closed.what != AdShow::Interstitial && canClose();  // the countdown ended
  showing_.reset();
  coverInput();
  say(fmt::format("the {} closed", nameOf(closed.what)));
  if (closed.what == AdShow::Interstitial || !listener_) return;
  if (watched) listener_->onRewardedVideoFinished(settings_.rewardAmount, settings_.rewardName);
  // The listener may have gone with the finished event's work (a scene switched).
  if (listener_) listener_->onRewardedVideoClosed(watched);
}

// Only reports the tap; the advert stays up.
void AdService::click() {
  if (!showing_) return;
  say("advert clicked");
  if (showing_->what != AdShow::Interstitial && listener_) listener_->onRewardedVideoClicked();
}

// Does nothing until the first readInput has found the input, which is why that method calls it
// again each frame.
void AdService::coverInput() const {
  if (input_) input_->setCovered(showing_.has_value());
}

// The time is taken first, as everything below compares with it. The input is looked up anew each
// frame and given the current cover.
void AdService::readInput(sky::Engine& engine) {
  now_ = engine.time().unscaledTime;
  input_ = engine.service<sky::Input>();
  coverInput();
  for (AdFormat format : {kAdInterstitial, kAdBanner, kAdRewardedVideo}) {
    Load& load = loadOf(format);
    // An expired load is spent like a shown one. The `continue` matters when the load time is 0:
    // without it the format would load again in this same pass.
    if (load.loaded && now_ - load.loadedAt >= settings_.expireSeconds) {
      spend(format);
      if (format == kAdRewardedVideo && listener_) listener_->onRewardedVideoExpired();
      continue;
    }
    // A format never asked for has a readyAt of 0, so without the `asked` test it would load at
    // once.
    if (!load.asked || load.loaded || now_ < load.readyAt) continue;
    if (failed_) {
      load.asked = false;  // one failure per format: nothing will come
      if (format == kAdRewardedVideo && listener_) listener_->onRewardedVideoFailedToLoad();
      continue;
    }
    load.loaded = true;
    load.loadedAt = now_;
    if (format == kAdRewardedVideo && listener_) listener_->onRewardedVideoLoaded(true);
  }
  // Only interstitials end by themselves; a video stays up until close is called, however long ago
  // its countdown ended.
  if (showing_ && showing_->what == AdShow::Interstitial && shownFor() >= settings_.interstitialSeconds)
    close();
}
