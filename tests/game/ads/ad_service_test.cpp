// The advertising stand-in on its own: when formats load, what a show spends,
// what a close reports, start-up with a key that is not the right shape, and
// the adverts it holds back: too soon after the last, or early in a first start.

#include "ads/ad_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "tests/support/test_clock.h"

namespace skytest {
namespace {

// Runs the advert service inside an engine whose time a test clock supplies, and checks what it
// lets through, what it tells its listener and what it logs. The shared fixture registers the
// service, attaches a recorder and runs one frame; a test then usually starts the service, waits
// real seconds for loads, shows an advert and closes it. Loads, shows and closes act on the same
// state, so the order of calls and the waits between them decide each result. The pacing tests add
// a minimum gap, a quiet first start and a save held in memory.
constexpr const char* kKey = "0123456789abcdef0123456789ABCDEF0123456789abcdef";
constexpr unsigned kAll = kAdInterstitial | kAdBanner | kAdRewardedVideo;

// Every event the service raises, as the log line a listener would write.
struct Recorder : RewardedVideoListener {
  std::vector<std::string> events;
  void onRewardedVideoLoaded(bool v) override { events.push_back(v ? "loaded" : "loaded false"); }
  void onRewardedVideoFailedToLoad() override { events.push_back("failed"); }
  void onRewardedVideoShown() override { events.push_back("shown"); }
  void onRewardedVideoClosed(bool v) override { events.push_back(v ? "closed watched" : "closed early"); }
  void onRewardedVideoFinished(double amount, std::string_view name) override {
    // The cast drops any fraction: an amount of 1 gives "finished 1 coins", and 1.9 would read the
    // same.
    events.push_back("finished " + std::to_string(static_cast<int>(amount)) + " " + std::string(name));
  }
  void onRewardedVideoExpired() override { events.push_back("expired"); }
  void onRewardedVideoClicked() override { events.push_back("clicked"); }
};

class AdServiceTest : public testing::Test {
 protected:
  AdServiceTest() {
    engine.addService(ads, sky::ServicePhase::Input);
    // Attached before any start, so that an event raised by the start itself would be recorded
    // too; the bad-key cases expect "failed".
    ads.setRewardedVideoListener(&recorder);
    clock.frames(1);
  }
  // A failed assertion here returns from this helper only, so the calling test carries on with a
  // service that did not start.
  void start() { ASSERT_TRUE(ads.initialize(kKey, kAll)); }

  sky::Engine engine;
  AdService ads;
  Recorder recorder;
  // Must stay below the engine: members are built in the order they are declared, and the clock is
  // built from the engine.
  TestClock clock{engine};
};

struct LoadCase {
  const char* name;
  AdFormat format;
  double seconds;  // after the start, and after a show
};

class Loading : public AdServiceTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(Loading, AFormatLoadsAfterItsTimeAndAgainAfterEachShow) {
  const LoadCase& c = GetParam();
  start();
  // The checks sit 0.1 s either side of the load time: a banner that takes 1 s is looked for at
  // 0.9 s and again at 1.1 s.
  clock.waitReal(c.seconds - 0.1);
  EXPECT_FALSE(ads.isLoaded(c.format));
  clock.waitReal(0.2);
  ASSERT_TRUE(ads.isLoaded(c.format));

  const bool shown = c.format == kAdBanner         ? ads.showBanner(BannerPosition::Top)
                     : c.format == kAdInterstitial ? ads.show(AdShow::Interstitial)
                                                   : ads.show(AdShow::RewardedVideo);
  ASSERT_TRUE(shown);
  EXPECT_FALSE(ads.isLoaded(c.format)) << "a show spends the load";
  // Nothing has closed the advert, so the next load has to count from the show and not from a
  // close.
  clock.waitReal(c.seconds - 0.1);
  EXPECT_FALSE(ads.isLoaded(c.format));
  clock.waitReal(0.2);
  EXPECT_TRUE(ads.isLoaded(c.format));
}

INSTANTIATE_TEST_SUITE_P(Formats, Loading,
                         testing::Values(LoadCase{"Interstitial", kAdInterstitial, 2},
                                         LoadCase{"Banner", kAdBanner, 1},
                                         LoadCase{"Video", kAdRewardedVideo, 3}),
                         [](const testing::TestParamInfo<LoadCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(AdServiceTest, OnlyTheFormatsAskedForLoadAndNothingBeforeTheStart) {
  // Longer than the slowest load, 3 s for the video, so a format still missing afterwards was not
  // merely late.
  clock.waitReal(5);
  EXPECT_FALSE(ads.isLoaded(kAdInterstitial));
  EXPECT_FALSE(ads.show(AdShow::Interstitial));
  ASSERT_TRUE(ads.initialize(kKey, kAdBanner));
  clock.waitReal(5);
  EXPECT_TRUE(ads.isLoaded(kAdBanner));
  EXPECT_FALSE(ads.isLoaded(kAdInterstitial));
  EXPECT_FALSE(ads.isLoaded(kAdRewardedVideo));
  // The second start returns true, yet its wider set of formats is ignored: the video is still
  // missing 5 s later.
  EXPECT_TRUE(ads.initialize(kKey, kAll)) << "a second start changes nothing";
  clock.waitReal(5);
  EXPECT_FALSE(ads.isLoaded(kAdRewardedVideo));
}

TEST_F(AdServiceTest, BothVideoShowsSpendTheOneVideo) {
  start();
  clock.waitReal(3.1);
  ASSERT_TRUE(ads.show(AdShow::NonSkippableVideo));
  // Clears the screen first, so the refusal that follows comes from the spent load and not from
  // another advert still showing.
  ads.close();  // cut short
  EXPECT_FALSE(ads.show(AdShow::RewardedVideo)) << "the non-skippable show used the video";
  clock.waitReal(3.1);
  EXPECT_TRUE(ads.show(AdShow::RewardedVideo));
}

TEST_F(AdServiceTest, OneFullScreenAdvertAtATime) {
  start();
  // Past the 3 s video load, the slowest of the three, so the refused video below is ready and
  // only the interstitial on screen stands in its way.
  clock.waitReal(3.1);
  ASSERT_TRUE(ads.show(AdShow::Interstitial));
  EXPECT_FALSE(ads.show(AdShow::RewardedVideo));
  EXPECT_TRUE(ads.isLoaded(kAdRewardedVideo)) << "a refused show spends nothing";
  EXPECT_TRUE(ads.showBanner(BannerPosition::Bottom)) << "a banner sits beside it";
  EXPECT_EQ(ads.banner(), BannerPosition::Bottom);
  ads.hideBanner();
  EXPECT_FALSE(ads.banner());
}

struct CloseCase {
  const char* name;
  AdShow what;
  double closedAfter;  // real seconds; negative: left to end by itself
  // What canClose() should answer just before the close; not read when closedAfter is negative.
  bool closable;
  std::vector<std::string> events;  // from the show on
};

class Closing : public AdServiceTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, ACloseReportsWhetherTheVideoWasWatched) {
  const CloseCase& c = GetParam();
  start();
  clock.waitReal(3.1);
  // Drops the "loaded" from the wait above, so the list compared at the end begins with the show.
  recorder.events.clear();
  engine.setTimeScale(0.00001);  // a paused level: adverts run on the real clock
  ASSERT_TRUE(ads.show(c.what));
  if (c.closedAfter >= 0) {
    clock.waitReal(c.closedAfter);
    // canClose() only advises: close() still ends the advert when the answer is no, as with the
    // video cut short at 2 s, which then reports "closed early" and pays nothing.
    EXPECT_EQ(ads.canClose(), c.closable);
    ads.close();
  } else {
    // Long enough for the interstitial to end with no call to close().
    clock.waitReal(6);
  }
  EXPECT_FALSE(ads.showing());
  // Events of the next load (3 s after the show) are not what this is about.
  std::erase(recorder.events, "loaded");
  // Compared in order, so the reward must come after "shown" and before "closed watched". The
  // interstitial cases expect an empty list, since this listener hears only about videos.
  EXPECT_EQ(recorder.events, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Shows, Closing,
    testing::Values(CloseCase{"VideoWatched",
                              AdShow::RewardedVideo,
                              5.1,
                              true,
                              {"shown", "finished 1 coins", "closed watched"}},
                    CloseCase{"VideoCutShort", AdShow::RewardedVideo, 2, false, {"shown", "closed early"}},
                    CloseCase{"NonSkippableWatched",
                              AdShow::NonSkippableVideo,
                              5.1,
                              true,
                              {"shown", "finished 1 coins", "closed watched"}},
                    CloseCase{"InterstitialClosable", AdShow::Interstitial, 1.1, true, {}},
                    CloseCase{"InterstitialNotYet", AdShow::Interstitial, 0.5, false, {}},
                    CloseCase{"InterstitialEndsItself", AdShow::Interstitial, -1, false, {}}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, TheCountdownRunsDownOverTheVideo) {
  start();
  clock.waitReal(3.1);
  ASSERT_TRUE(ads.show(AdShow::RewardedVideo));
  EXPECT_FLOAT_EQ(ads.countdownLeft(), 1);
  clock.waitReal(2.5);
  // The countdown is a fraction of the video's length, not seconds: 2.5 s into 5 s leaves 0.5. By
  // 5.5 s it has stopped at 0 and does not go negative.
  EXPECT_NEAR(ads.countdownLeft(), 0.5f, 0.01f);
  clock.waitReal(3);
  EXPECT_EQ(ads.countdownLeft(), 0);
  EXPECT_TRUE(ads.showing()) << "a video waits for the player to close it";
}

TEST_F(AdServiceTest, AClickOnAVideoIsReported) {
  start();
  clock.waitReal(3.1);
  // Must leave no trace: the list below holds a single "clicked", the one made while the video was
  // showing.
  ads.click();  // nothing on screen
  ASSERT_TRUE(ads.show(AdShow::RewardedVideo));
  ads.click();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded", "shown", "clicked"}));
}

TEST(AdServiceExpiry, ALoadLeftUnshownExpiresAndLoadsAgain) {
  sky::Engine engine;
  // Builds its own service because the short expiry is handed to the constructor, which the shared
  // fixture calls with defaults.
  AdService ads(AdService::Settings{.expireSeconds = 10});
  engine.addService(ads, sky::ServicePhase::Input);
  Recorder recorder;
  ads.setRewardedVideoListener(&recorder);
  TestClock clock{engine};
  clock.frames(1);
  ASSERT_TRUE(ads.initialize(kKey, kAll));
  clock.frames(60 * 12);  // loaded at 3 s, expired at 13 s
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded"}));
  // Now at 14 s: the load has expired at 13 s and its replacement, due 3 s later at 16 s, is not
  // there yet. The last wait ends at 17 s, just after it.
  clock.frames(60 * 2);
  EXPECT_FALSE(ads.isLoaded(kAdRewardedVideo));
  clock.frames(60 * 3);
  EXPECT_TRUE(ads.isLoaded(kAdRewardedVideo));
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"loaded", "expired", "loaded"}));
}

TEST_F(AdServiceTest, AListenerThatLeftHearsNothing) {
  start();
  // Removed before the first load is due, so even "loaded" must go unheard; the show and close
  // still work with no listener set.
  ads.setRewardedVideoListener(nullptr);
  clock.waitReal(3.1);
  ASSERT_TRUE(ads.show(AdShow::RewardedVideo));
  clock.waitReal(5.1);
  ads.close();
  EXPECT_TRUE(recorder.events.empty());
}

struct KeyCase {
  const char* name;
  std::string key;
  bool good;
};

class AppKey : public AdServiceTest, public testing::WithParamInterface<KeyCase> {};

// The good key has 48 hexadecimal digits in mixed case. The bad ones are empty, 47 or 49 digits
// long, or 48 characters ending in "g", so length and alphabet are tested apart.
TEST_P(AppKey, AKeyOfTheWrongShapeLoadsNothingAndIsNeverLogged) {
  const KeyCase& c = GetParam();
  // Has to be in place before the start, or the error about the key would be missed.
  sky::log::LogCapture log;
  EXPECT_EQ(ads.initialize(c.key, kAll), c.good);
  clock.waitReal(5);
  EXPECT_EQ(ads.isLoaded(kAdRewardedVideo), c.good);
  EXPECT_EQ(ads.isLoaded(kAdInterstitial), c.good);
  EXPECT_EQ(ads.showBanner(BannerPosition::Top), c.good);
  EXPECT_EQ(log.count("hexadecimal digits", sky::log::Level::Error), c.good ? 0 : 1);
  // Exactly one event in 5 s: the load at 3 s for a good key, or a single failure for a bad one.
  EXPECT_EQ(recorder.events, std::vector<std::string>{c.good ? "loaded" : "failed"});
  // Searching for an empty string succeeds at position 0 of any text, so the check would fail on
  // every line logged.
  if (!c.key.empty()) {
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(c.key), std::string::npos) << line.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, AppKey,
                         testing::Values(KeyCase{"Good", kKey, true}, KeyCase{"Empty", "", false},
                                         KeyCase{"OneShort", std::string(kKey).substr(1), false},
                                         KeyCase{"OneLong", std::string(kKey) + "0", false},
                                         KeyCase{"NotHex", std::string(47, 'a') + "g", false}),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(AdServiceSettings, BadTimesAreReportedAndReplaced) {
  // Created before the service, because the warnings counted below come from its constructor.
  sky::log::LogCapture log;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  AdService ads(AdService::Settings{.interstitialLoadSeconds = -1, .videoSeconds = nan, .rewardAmount = nan});
  const AdService::Settings defaults;
  EXPECT_EQ(ads.settings().interstitialLoadSeconds, defaults.interstitialLoadSeconds);
  // Equality also proves the NaN is gone, since NaN equals nothing, itself included.
  EXPECT_EQ(ads.settings().videoSeconds, defaults.videoSeconds);
  EXPECT_EQ(ads.settings().rewardAmount, defaults.rewardAmount);
  // One warning for each of the three bad values.
  EXPECT_EQ(log.count("Advert service", sky::log::Level::Warn), 3);
}

// The game's pacing: one a minute, none in the first two minutes of a first start.
class Pacing : public AdServiceTest {
 protected:
  // Fields not named here take their defaults, so the load times the other tests rely on still
  // hold.
  Pacing() { ads.setSettings({.minSecondsBetween = 60, .firstStartQuietSeconds = 120}); }
  void startOn(bool firstStart) {
    // The service knows a returning player by this saved value, so it must be written before
    // initialize() reads the save.
    if (!firstStart) save->setInt(kAdsStartedKey, 1);
    ASSERT_TRUE(ads.initialize(kKey, kAll, save.get()));
    clock.waitReal(3.1);  // everything loaded
  }
  // Shows `what` and closes it, when the service lets it through.
  bool showAndClose(AdShow what, bool askedFor = false) {
    if (!ads.show(what, askedFor)) return false;
    // Closes at once, so a later refusal comes from the pacing or a missing load and not from an
    // advert still on screen.
    ads.close();
    return true;
  }

  // Each test gets a new fixture, so the save begins with nothing in it, which counts as a first
  // start.
  std::unique_ptr<sky::Prefs> save = sky::Prefs::inMemory();
};

TEST_F(Pacing, AFirstStartShowsOnlyTheVideosThePlayerAsksForForTwoMinutes) {
  startOn(true);
  EXPECT_EQ(save->getInt(kAdsStartedKey, 0), 1) << "the next start is not a first one";
  for (AdShow what : {AdShow::Interstitial, AdShow::NonSkippableVideo, AdShow::RewardedVideo}) {
    SCOPED_TRACE(nameOf(what));
    EXPECT_EQ(ads.holdOf(what), AdHold::FirstStart);
    EXPECT_FALSE(ads.show(what));
    EXPECT_THAT(ads.reasonOf(ads.holdOf(what)), testing::HasSubstr("first start"));
  }
  EXPECT_TRUE(showAndClose(AdShow::RewardedVideo, true)) << "a video the player asked for is served";
  // startOn() has already used 3.1 s, so this ends 120.5 s after the start and 117.4 s after the
  // video, clear of both the quiet time and the 60 s gap.
  clock.waitReal(120 - 3.1 + 0.5);
  EXPECT_TRUE(showAndClose(AdShow::Interstitial))
      << "the quiet ends after two minutes, and a minute after the video";
}

TEST_F(Pacing, AReturningPlayerGetsAnAdvertAtOnceThenAtMostOneAMinute) {
  startOn(false);
  ASSERT_TRUE(showAndClose(AdShow::Interstitial));
  clock.waitReal(30);
  EXPECT_EQ(ads.holdOf(AdShow::NonSkippableVideo), AdHold::TooSoon);
  EXPECT_EQ(ads.reasonOf(AdHold::TooSoon), "30 s since the last one; at most one each 60 s");
  EXPECT_FALSE(ads.show(AdShow::NonSkippableVideo));
  EXPECT_TRUE(ads.isLoaded(kAdRewardedVideo)) << "a held-back show spends nothing";
  EXPECT_TRUE(showAndClose(AdShow::RewardedVideo, true)) << "asked for, it is served inside the minute";
  // By now 89 s have passed since the interstitial but only 59 s since the video, so the refusal
  // shows that a video the player asked for restarts the gap. At 60.1 s the next one is served.
  clock.waitReal(59);
  EXPECT_FALSE(showAndClose(AdShow::Interstitial)) << "the minute counts from the video";
  clock.waitReal(1.1);
  EXPECT_TRUE(showAndClose(AdShow::Interstitial));
}

TEST_F(Pacing, NoSaveIsNoFirstStartAndALoadIsStillNeeded) {
  ASSERT_TRUE(ads.initialize(kKey, kAll));
  // Being asked for lifts the pacing but not the need for a load.
  EXPECT_EQ(ads.holdOf(AdShow::RewardedVideo, true), AdHold::NotLoaded);
  clock.waitReal(3.1);
  // Only 3.1 s in, well inside the 120 s quiet time, yet ready: without a save the start is not
  // treated as a first one.
  EXPECT_EQ(ads.holdOf(AdShow::Interstitial), AdHold::Ready);
}

}  // namespace
}  // namespace skytest
