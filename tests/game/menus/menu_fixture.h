#pragma once
// The gameplay scene opened on the menus (with no level chosen the router opens
// the main menu; after a level's Next, the level selection). A finger taps shown
// buttons where they are drawn; the pages the game opens, the saved values and
// the log are read back. The advertising service runs as in the game: its
// formats load a while after the start, and a shown advert covers the screen
// until the player closes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_service.h"
#include "audio/sound_manager.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "state/game_constants.h"
#include "state/menu_names.h"
#include "state/my_player_prefs.h"
#include "tests/support/game_run.h"
#include "tests/support/test_clock.h"

namespace skytest {

class MenuFixture : public testing::Test, protected GameRun {
 protected:
  MenuFixture() { GameConstants::reset(); }
  ~MenuFixture() override { GameConstants::reset(); }

  // What the advert manager logs when it puts each kind of advert on the screen.
  static constexpr const char* kInterstitialShown = "Interstitial Displayed";
  static constexpr const char* kRewardedVideoShown = "Rewarded Video Displayed";
  static constexpr const char* kNonSkippableShown = "Non SKippable Video Displayed";
  static constexpr const char* kBannerShown = "Banner Dispalyed";

  void open(const char* name) { engine.loadScene(name); }
  void openMenu() {
    open("GamePlay");
    clock.frames(2);
  }
  // A save from an earlier start: the first-start award has been offered, so
  // the daily award's dialog does not come over the menu.
  void asReturningPlayer() { prefs->setInt(MyPlayerPrefs::playingForTheFirstTime, 1); }
  // Plays on until every advert format the game asks for is loaded, as after a
  // while in the game; the service must have been started (a scene opened).
  void waitForAdvertsToLoad() {
    const AdService::Settings& s = ads.settings();
    const double longest = std::max({s.interstitialLoadSeconds, s.videoLoadSeconds, s.bannerLoadSeconds});
    ASSERT_TRUE(clock.advanceUntil(longest + 1, [&] { return advertsLoaded(); }))
        << "the advert formats did not load";
  }
  bool advertsLoaded() const {
    return ads.isLoaded(kAdInterstitial) && ads.isLoaded(kAdRewardedVideo) && ads.isLoaded(kAdBanner);
  }
  bool advertShown() { return shown(menu_names::kAdvert); }
  // As a player does with an advert on the screen: waits for its close button
  // and taps it. What the close leads to may bring up the next advert.
  void closeAdvert() {
    ASSERT_TRUE(advertShown() && ads.showing()) << "no advert on the screen";
    const int number = ads.showing()->number;
    const AdService::Settings& s = ads.settings();
    const double longest = std::max(s.videoSeconds, s.interstitialCloseAfter);
    ASSERT_TRUE(clock.advanceUntil(longest + 1, [&] { return shown(menu_names::kAdvertCloseButton); }))
        << "the advert never offered its close button";
    skytest::tap(engine, canvases, menu_names::kAdvertCloseButton);
    clock.frames(1);
    ASSERT_FALSE(ads.showing() && ads.showing()->number == number)
        << "the close button left the advert on the screen";
  }

  sky::Scene& scene() { return *engine.scene(); }
  // A finger on a shown element, and the frames it takes to land. An advert on
  // the screen would take the finger instead, so one there fails the tap.
  void tap(const char* name) {
    clock.frames(1);
    ASSERT_FALSE(advertShown()) << "an advert covers " << name;
    ASSERT_TRUE(shown(name)) << name << " is not on the screen";
    skytest::tap(engine, canvases, name);
    clock.frames(2);
  }
  void tap(const std::string& name) { tap(name.c_str()); }
  // On the screen: it and every parent switched on.
  bool shown(const char* name) { return scene().find(name) != nullptr; }
  bool shown(const std::string& name) { return shown(name.c_str()); }
  // The words of a shown text.
  std::string textOf(const char* name) {
    const sky::GameObject* o = scene().find(name);
    const sky::Text* text = o ? o->get<sky::Text>() : nullptr;
    return text ? text->settings().text : std::string();
  }
  // An object by name, switched on or not.
  sky::GameObject* anyNamed(const char* name) {
    for (sky::GameObject* root : scene().roots())
      if (sky::GameObject* found = search(*root, [&](sky::GameObject& o) { return o.name == name; }))
        return found;
    return nullptr;
  }
  // The camera the picture is drawn from: of the switched-on ones, the one of highest depth.
  sky::GameObject* drawnCamera() {
    sky::GameObject* best = nullptr;
    int depth = 0;
    for (sky::GameObject* root : scene().roots())
      search(*root, [&](sky::GameObject& o) {
        const sky::Camera* camera = o.activeInHierarchy() ? o.get<sky::Camera>() : nullptr;
        if (camera && (!best || camera->settings().depth > depth)) {
          best = &o;
          depth = camera->settings().depth;
        }
        return false;
      });
    return best;
  }
  const std::vector<std::string>& pages() const { return browser.opened(); }
  sky::Prefs& saved() { return *prefs; }
  // A saved whole number, -1 when it was never saved.
  int saved(const char* key) { return prefs->getInt(key, -1); }

  sky::log::LogCapture log;

 private:
  // The first object of the tree under `o` for which `match` holds, parents first.
  template <class Match>
  static sky::GameObject* search(sky::GameObject& o, Match&& match) {
    if (match(o)) return &o;
    for (sky::GameObject* child : o.children())
      if (sky::GameObject* found = search(*child, match)) return found;
    return nullptr;
  }
};

}  // namespace skytest
