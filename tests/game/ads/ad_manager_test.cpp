// The ad manager and what a player sees of it, on the game's services: each
// show's log line and what it puts on the screen, the card that takes every
// touch and closes on Back, the banner the loading screen takes down, the one
// video whose reward is paid, and the line for an advert held back.

#include "ads/ad_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/ad_requests.h"
#include "content/hud/ui_parts.h"
#include "content/scenes/ad_stand_in.h"
#include "platform/game_object.h"
#include "platform/input/key.h"
#include "platform/log.h"
#include "state/game_constants.h"
#include "state/input_names.h"
#include "state/menu_names.h"
#include "state/my_player_prefs.h"
#include "tests/game/gameplay_fixture.h"
#include "tests/support/game_run.h"

namespace skytest {
namespace {

namespace names = menu_names;

constexpr const char* kFixture = "AdvertFixture";
constexpr const char* kUnder = "Under";  // a button of the screen under the advert, off its middle panel

// Sets up a small scene with one button and the ads manager, and counts the presses that reach the
// button. GameConstants is static and outlives a test, so it is reset on both sides of each one.
class Adverts : public testing::Test, protected GameRun {
 protected:
  Adverts() {
    GameConstants::reset();
    canvases.setWindowSize(1280, 720);
    engine.registerScene(kFixture, [this](sky::Scene& scene) {
      sky::GameObject& screen = scene.create("Screen");
      screen.add<sky::Canvas>(ui_parts::canvasSettings());
      ui_parts::textButton(scene, kUnder, screen, {0.5f, 0.5f}, {-480, -290}, {240, 80}, "UNDER",
                           ui_parts::kPrimary)
          .onClick.add(std::function<void()>([this] { ++pressed; }));
      buildAdsManager(scene);
    });
  }
  ~Adverts() override {
    // The scene goes while the fixture is still whole, because the button's callback holds a
    // pointer to it. The frame lets the engine finish the unloading first.
    engine.unloadScene();
    clock.frames(1);
    GameConstants::reset();
  }

  void openFixture() {
    engine.loadScene(kFixture);
    clock.frames(1);
  }
  // Checks nothing on the way, so a scene that holds the manager must already be loaded.
  AdManager& manager() { return *engine.scene()->find(kAdsManagerName)->get<AdManager>(); }
  // False both for an object that does not exist and for one that is there but inactive.
  bool shown(const char* name) {
    const sky::GameObject* o = engine.scene()->find(name);
    return o && o->activeInHierarchy();
  }
  void tap(const char* name) {
    canvases.build();  // laid out as last drawn
    // The qualified name is needed: inside the class a plain tap would find this member and not
    // the helper.
    skytest::tap(engine, canvases, name);
    clock.frames(1);
  }

  int pressed = 0;
};

// The ways a screen asks for an advert.
using Ask = bool (*)(const sky::Scene&);
// Binds the request at compile time, which gives a plain function that fits the Ask pointer and
// can stand in a table.
template <AdRequest kRequest>
bool ask(const sky::Scene& scene) {
  return requestAd(scene, kRequest);
}
// Unlike ask<AdRequest::RewardedVideo>, this also says what the player is to be given for
// watching.
bool askForCoins(const sky::Scene& scene) { return requestVideoForReward(scene, RewardKind::Coins); }

struct ShowCase {
  const char* name;
  Ask ask;
  // Seconds from opening the scene until the format can be shown.
  double loadSeconds;
  const char* line;
  const char* shows;  // on the screen
};

class Showing : public Adverts, public testing::WithParamInterface<ShowCase> {};

// Asks shortly before and shortly after the loading time. For a video with 3 seconds, the first
// ask comes at about 2.8 and must show nothing, and the next come at about 3.1, where the first of
// the two shows it.
TEST_P(Showing, NothingUntilTheFormatIsLoadedThenOneShowWithItsLine) {
  const ShowCase& c = GetParam();
  sky::log::LogCapture log;
  openFixture();
  clock.waitReal(c.loadSeconds - 0.2);
  // True means only that the scene's manager took the request, not that an advert appeared, as the
  // next check shows.
  EXPECT_TRUE(c.ask(*engine.scene()));
  clock.frames(1);
  EXPECT_FALSE(shown(c.shows));
  EXPECT_EQ(log.count(c.line), 0);

  clock.waitReal(0.3);
  c.ask(*engine.scene());
  c.ask(*engine.scene());  // a second ask in a row finds nothing loaded
  clock.frames(1);
  EXPECT_TRUE(shown(c.shows));
  EXPECT_EQ(log.count(c.line), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, Showing,
    testing::Values(ShowCase{"Interstitial", ask<AdRequest::Interstitial>, 2, "Interstitial Displayed",
                             names::kAdvert},
                    ShowCase{"RewardedVideo", ask<AdRequest::RewardedVideo>, 3, "Rewarded Video Displayed",
                             names::kAdvert},
                    ShowCase{"VideoForReward", askForCoins, 3, "Rewarded Video Displayed", names::kAdvert},
                    ShowCase{"NonSkippable", ask<AdRequest::NonSkippable>, 3, "Non SKippable Video Displayed",
                             names::kAdvert},
                    ShowCase{"TopBanner", ask<AdRequest::TopBanner>, 1, "Banner Dispalyed", names::kBanner}),
    [](const testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST_F(Adverts, TheVideoLoadsWithItsLineAndBothVideoShowsShareIt) {
  sky::log::LogCapture log;
  openFixture();
  clock.waitReal(3.1);
  EXPECT_EQ(log.count("Video loadedTrue"), 1);
  manager().ShowNonSkipable();
  // Closes through the service directly, without waiting for the countdown or a close button.
  ads.close();  // cut short
  clock.frames(1);
  // Only a frame later, far less than the three seconds a new video needs to load, so this show
  // can find only what the first one left.
  manager().ShowRewardedVideo();
  clock.frames(1);
  EXPECT_FALSE(shown(names::kAdvert)) << "the non-skippable show used the one video";
  EXPECT_EQ(log.count("Rewarded Video Displayed"), 0);
}

TEST_F(Adverts, TheCardTakesEveryTouchUntilItIsClosed) {
  openFixture();
  clock.waitReal(2.1);
  manager().ShowInterstitial();
  clock.frames(1);
  ASSERT_TRUE(shown(names::kAdvert));
  EXPECT_FALSE(shown(names::kAdvertCloseButton)) << "not in the first second";
  // The button lies beside the card's middle panel, so it is the advert's hold on the whole screen
  // that stops this tap and not the panel covering it.
  tap(kUnder);
  EXPECT_EQ(pressed, 0);

  clock.waitReal(1);
  ASSERT_TRUE(shown(names::kAdvertCloseButton));
  tap(names::kAdvertCloseButton);
  clock.frames(1);
  EXPECT_FALSE(shown(names::kAdvert));
  tap(kUnder);
  EXPECT_EQ(pressed, 1);
}

TEST_F(Adverts, AVideoCanBeClosedOnlyOnceItsCountdownEndsEvenInAPausedLevel) {
  openFixture();
  // Game time all but stands still, as in a paused level. The loading and the countdown must
  // therefore run on real time, or the waits below would never be enough.
  engine.setTimeScale(0.00001);
  clock.waitReal(3.1);
  manager().ShowRewardedVideo();
  clock.frames(1);
  ASSERT_TRUE(shown(names::kAdvert));
  EXPECT_TRUE(shown("Countdown"));
  sky::log::LogCapture log;
  tap(names::kAdvert);  // on the product: a click on the advert, which stays
  EXPECT_EQ(log.count("Rewarded Video Clicked."), 1);
  EXPECT_TRUE(shown(names::kAdvert));
  // The countdown lasts five seconds: after 4.5 the button must be missing, and 0.6 later, at
  // about 5.1, it must be there.
  clock.waitReal(4.5);
  EXPECT_FALSE(shown(names::kAdvertCloseButton));
  clock.waitReal(0.6);
  ASSERT_TRUE(shown(names::kAdvertCloseButton));
  tap(names::kAdvertCloseButton);
  EXPECT_FALSE(shown(names::kAdvert));
}

TEST_F(Adverts, TheBannerGoesWhenTheLoadingScreenStarts) {
  openFixture();
  clock.waitReal(1.1);
  // A static member, which may still hold a value from an earlier test. Clearing it makes sure
  // that the 1 read below comes from this show.
  AdManager::bannerDisplay = 0;
  manager().ShowBanner_Botton();
  clock.frames(1);
  ASSERT_TRUE(shown(names::kBanner));
  EXPECT_EQ(AdManager::bannerDisplay, 1);
  const auto& bannerRect = *engine.scene()->find(names::kBanner)->get<sky::RectTransform>();
  EXPECT_EQ(bannerRect.settings().anchorMin.y, 0) << "at the bottom";

  engine.loadScene("Loading");
  clock.frames(2);
  // Asks the service as well as the screen, since a banner that was merely hidden would pass the
  // second check alone.
  EXPECT_FALSE(ads.banner());
  EXPECT_FALSE(shown(names::kBanner));
}

TEST_F(Adverts, AnAdvertOnScreenStaysThroughASceneLoad) {
  openFixture();
  clock.waitReal(2.1);
  manager().ShowInterstitial();
  // Requested with no frame in between, so the show and the change of scene fall together. The
  // advert is then looked up in the new scene.
  engine.loadScene("Loading");
  clock.frames(2);
  EXPECT_TRUE(shown(names::kAdvert));
}

// The router pays a watched video's reward in coins when the robot selection asked for it.
struct RewardCase {
  const char* name;
  Ask ask;
  double closedAfter;  // real seconds after the show
  // Whether coins are added. A video watched to its end is not enough for that.
  bool paid;
  const char* closedLine;
};

class Rewards : public Adverts, public testing::WithParamInterface<RewardCase> {};

// Keeps two things apart: the service reports a reward for a video that ran its five seconds, but
// coins follow only if they were asked for. ForRewardWatched at 5.2 seconds logs the reward and
// adds 100, RewardedWatched at 5.2 logs it and adds nothing, and ForRewardCutShort at 2 does
// neither.
TEST_P(Rewards, OnlyAVideoAskedForARewardAndWatchedToTheEndPaysOnce) {
  const RewardCase& c = GetParam();
  sky::log::LogCapture log;
  engine.loadScene("GamePlay");  // the main menu, with the router
  clock.frames(1);
  clock.waitReal(3.1);
  const int coins = prefs->getInt(MyPlayerPrefs::coins, 0);
  c.ask(*engine.scene());
  clock.frames(1);
  ASSERT_TRUE(shown(names::kAdvert));
  clock.waitReal(c.closedAfter);
  // The button appears only when the countdown is over, so the closing time of the case decides
  // the branch: 5.2 taps it, 2 goes to the service.
  if (shown(names::kAdvertCloseButton))
    tap(names::kAdvertCloseButton);
  else
    ads.close();  // taken off before its end
  clock.frames(1);
  EXPECT_FALSE(shown(names::kAdvert));
  EXPECT_EQ(log.count(c.closedLine), 1);
  EXPECT_EQ(log.count("Reward: 1 coins"), c.closedAfter >= 5 ? 1 : 0);
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::coins, 0), coins + (c.paid ? 100 : 0));
  // Holds for unpaid cases too: a promise left standing would be paid out by some later video.
  EXPECT_EQ(GameConstants::videoReward, VideoReward{}) << "nothing is left owed";
}

INSTANTIATE_TEST_SUITE_P(
    Videos, Rewards,
    testing::Values(
        RewardCase{"ForRewardWatched", askForCoins, 5.2, true, "Video closedTrue"},
        RewardCase{"ForRewardCutShort", askForCoins, 2, false, "Video closedFalse"},
        RewardCase{"RewardedWatched", ask<AdRequest::RewardedVideo>, 5.2, false, "Video closedTrue"},
        RewardCase{"NonSkippableWatched", ask<AdRequest::NonSkippable>, 5.2, false, "Video closedTrue"}),
    [](const testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

TEST_F(Adverts, ARewardVideoCutShortOwesNothingToTheNextVideo) {
  engine.loadScene("GamePlay");
  clock.frames(1);
  clock.waitReal(3.1);
  const int coins = prefs->getInt(MyPlayerPrefs::coins, 0);
  askForCoins(*engine.scene());
  clock.frames(1);
  ads.close();
  // Gives the next video time to load, so that the second request really shows one.
  clock.waitReal(3.1);
  // Asks for no reward. If the coins promised for the first video were still owed, watching this
  // one to its end would pay 100.
  requestAd(*engine.scene(), AdRequest::RewardedVideo);
  clock.frames(1);
  clock.waitReal(5.2);
  tap(names::kAdvertCloseButton);
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::coins, 0), coins);
}

TEST(AdRequests, ASceneWithoutTheAdManagerSkipsTheRequest) {
  sky::Engine engine;
  engine.registerScene("Empty",
                       [](sky::Scene& scene) { scene.create(kAdsManagerName); });  // no manager on it
  engine.loadScene("Empty");
  engine.frame(1.0 / 60);
  sky::log::LogCapture log;
  for (AdRequest r : {AdRequest::Interstitial, AdRequest::RewardedVideo, AdRequest::NonSkippable,
                      AdRequest::TopBanner, AdRequest::HideBanner})
    EXPECT_FALSE(requestAd(*engine.scene(), r));
  EXPECT_FALSE(askForCoins(*engine.scene()));
  // Five requests from the loop and the one for coins, each with a line of its own.
  EXPECT_EQ(log.count("has no Ads_Manager"), 6);
}

// A bare engine: the gameplay scene without the advertising service.
TEST_F(GamePlayFixture, WithoutTheServiceEveryShowDoesNothing) {
  sky::log::LogCapture log;
  load();
  // Longer than the slowest format takes to load, so the missing service and not an early request
  // is why nothing shows.
  advance(5);
  for (AdRequest r : {AdRequest::Interstitial, AdRequest::RewardedVideo, AdRequest::NonSkippable,
                      AdRequest::TopBanner, AdRequest::HideBanner})
    EXPECT_TRUE(requestAd(scene(), r));
  EXPECT_TRUE(askForCoins(scene()));
  advance(1);
  for (const char* name : {names::kAdvert, names::kBanner}) {
    const sky::GameObject* o = scene().find(name);
    EXPECT_FALSE(o && o->activeInHierarchy()) << name;
  }
  // Both spellings are needed, because the banner's line uses the second one.
  EXPECT_FALSE(log.contains("Displayed"));
  EXPECT_FALSE(log.contains("Dispalyed"));
}

TEST_F(Adverts, BackClosesTheAdvertOnceItsCloseButtonShowsAndGoesNoFurther) {
  openFixture();
  clock.waitReal(2.1);
  manager().ShowInterstitial();
  clock.frames(1);
  // Returns whether the game's own Back button was heard while the key was down. It has to be read
  // before the release, and the last frame clears the key for the next press.
  auto pressBack = [this] {
    input.pressKey(sky::Key::Escape);
    clock.frames(1);
    const bool heardUnder = input.buttonDown(input_names::kBack);
    input.releaseKey(sky::Key::Escape);
    clock.frames(1);
    return heardUnder;
  };
  // Too early to close the advert, yet the press must still not reach the screen beneath it.
  EXPECT_FALSE(pressBack());
  EXPECT_TRUE(shown(names::kAdvert)) << "no close before the close button";
  clock.waitReal(1);
  ASSERT_TRUE(shown(names::kAdvertCloseButton));
  EXPECT_FALSE(pressBack()) << "the screen under the advert heard the Back that closed it";
  EXPECT_FALSE(shown(names::kAdvert));
  EXPECT_FALSE(ads.showing());
}

TEST_F(Adverts, AnAdvertHeldBackSaysWhyButAVideoAskedForIsServed) {
  ads.setSettings({.minSecondsBetween = 60});
  openFixture();
  clock.waitReal(3.1);
  manager().ShowInterstitial();
  // Closed at once, so the ten seconds that follow count as the gap since the last advert.
  ads.close();
  clock.waitReal(10);
  // Started only now, so the counts below leave out the first advert.
  sky::log::LogCapture log;
  // The video has been loaded since about three seconds, so only the gap can stop it: 10 seconds
  // have passed and 60 are required.
  manager().ShowNonSkipable();
  clock.frames(1);
  EXPECT_FALSE(shown(names::kAdvert));
  EXPECT_EQ(
      log.count("Advert held back (non-skippable video): 10 s since the last one; at most one each 60 s"), 1);
  // The same loaded video, still within the 60 seconds, is shown now because the player asked for
  // it.
  ASSERT_TRUE(requestVideoForReward(*engine.scene(), RewardKind::Coins));
  clock.frames(1);
  EXPECT_TRUE(shown(names::kAdvert));
  // Still the one line from before: the video that was asked for added no second one.
  EXPECT_EQ(log.count("Advert held back"), 1);
}

}  // namespace
}  // namespace skytest
