// Ten minutes of a new player's first start, scripted through the controls:
// every place that asks for an advert, again and again (Esc on the main menu,
// DISLIKE, the level card, SELECT, YES on BUY, the pause, losing focus, a level
// played to its end, HOME). The advertising service holds them to one a minute
// and none in the first two; the same walk with the service unpaced shows how
// many the game asks for.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/scenes/ad_stand_in.h"
#include "hud/gp_ui_manager.h"
#include "platform/input/key.h"
#include "state/hud_names.h"
#include "state/menu_names.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

namespace hud = hud_names;
namespace menu = menu_names;

// Counts each full-screen advert once, the frame it comes on screen.
class AdvertCounter : public sky::EngineService {
 public:
  explicit AdvertCounter(const AdService& ads) : ads_(ads) {}
  void readInput(sky::Engine&) override {
    const auto& showing = ads_.showing();
    if (showing && showing->number != lastNumber_) {
      lastNumber_ = showing->number;
      ++shown;
    }
  }
  int shown = 0;

 private:
  const AdService& ads_;
  int lastNumber_ = 0;
};

class AdvertWalk : public PlayFixture {
 protected:
  static constexpr double kWalkSeconds = 600;

  // One walk; the number of adverts it met.
  int walk(const AdService::Settings& settings) {
    ads.setSettings(settings);
    AdvertCounter counter(ads);
    engine.addService(counter, sky::ServicePhase::Input);
    open("GamePlay");
    while (engine.time().unscaledTime < kWalkSeconds) round();
    engine.removeService(counter);
    return counter.shown;
  }

 private:
  bool shown(const char* name) { return screen().isShown(name); }
  // Waits for `name` as a player would, getting adverts out of the way.
  bool waitFor(const char* name, double seconds = 20) {
    return clock.advanceUntil(seconds, [&] {
      if (screen().isShown(menu::kAdvert)) closeAdvert();
      return shown(name);
    });
  }
  void press(const char* name) {
    if (waitFor(name, 3)) {
      clock.waitReal(0.6);  // a player's reaction: see it, then press it
      pilot->controls().tap(name);
    }
    closeAdvert();
  }

  // The main menu, the way into level 1, a minute of it, and HOME.
  void round() {
    if (!waitFor(menu::kMainMenu)) return;
    clock.waitReal(1.5);  // the rate prompt and the daily award come by themselves
    if (shown(menu::kDailyAwardDialogue)) press(menu::kClaimButton);
    if (shown(menu::kRateUsDialogue)) press(menu::kRateUsDislikeButton);
    input.pressKey(sky::Key::Escape);
    clock.frames(1);
    input.releaseKey(sky::Key::Escape);
    closeAdvert();
    press(menu::kExitNoButton);
    press(menu::kPlayButton);
    press(menu::levelCard(1).c_str());
    if (waitFor(menu::kRobotSelection, 5)) {
      press(menu::kRightArrow);
      press(menu::kBuyButton);
      if (shown(menu::kConfirmationDialogue)) press(menu::kYesButton);
      for (const char* ok : {menu::kNotEnoughCoinsOkButton, menu::kPurchaseOkButton})
        if (shown(ok)) press(ok);
      press(menu::kLeftArrow);
      press(menu::kSelectButton);
    }
    pilot.emplace(engine);  // a pilot for this level's run
    pilot->onStep = [this](const std::string& line) { steps.push_back(line); };
    startPilot();  // through the opening and its objective, into the fight
    clock.advance(25);
    stopPilot();
    press(hud::kPauseButton);
    press(hud::kResumeButton);
    if (GpUiManager* ui = GpUiManager::instance.get()) ui->PauseIfPlaying();  // the window loses focus
    closeAdvert();
    press(hud::kResumeButton);
    playToTheEnd(60);
    stopPilot();
    clock.waitReal(3);
    if (!shown(hud::kHomeButton)) press(hud::kPauseButton);
    press(hud::kHomeButton);
  }
};

TEST_F(AdvertWalk, TenMinutesOfAFirstStartMeetAnAdvertAtMostOnceAMinute) {
  const int paced = walk(gameAdSettings());
  std::printf("adverts in a scripted 10-minute walk: %d\n", paced);
  const AdService::Settings& s = gameAdSettings();
  EXPECT_LE(paced, static_cast<int>((kWalkSeconds - s.firstStartQuietSeconds) / s.minSecondsBetween) + 1);
  EXPECT_GE(paced, 3) << "the walk should still meet adverts\n" << log();
}

TEST_F(AdvertWalk, TheSameWalkUnpacedMeetsAnAdvertAtEveryAsk) {
  const int unpaced = walk(AdService::Settings{});
  std::printf("adverts in the same walk with the service unpaced: %d\n", unpaced);
  EXPECT_GT(unpaced, 15) << log();
}

}  // namespace
}  // namespace skytest
