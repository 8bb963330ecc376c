#include "menus/daily_reward_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/subscriptions.h"
#include "state/game_constants.h"
#include "state/my_player_prefs.h"
#include "state/stored_time.h"
#include "tests/support/test_clock.h"

namespace skytest {
namespace {

using namespace std::chrono;
using stored_time::Moment;

// Stands in for the router and the player: counts the awards announced to it
// and claims each at once.
class AwardListener : public sky::Component {
 public:
  int heard = 0;
  void onAward() {
    ++heard;
    DailyRewardManager::setAwardWaiting(engine().prefs(), false);
  }

 protected:
  void onEnable() override {
    subscriptions_.add<&AwardListener::onAward>(DailyRewardManager::OnClaimReward, this);
  }
  void onDisable() override { subscriptions_.clear(); }

 private:
  sky::Subscriptions subscriptions_;
};

// A main menu, switched off until the test opens it, with the manager under it
// reading the test's clock, and a listener beside it.
class DailyRewardManagerTest : public testing::Test {
 protected:
  DailyRewardManagerTest() {
    GameConstants::reset();
    engine.setPrefs(*prefs);
    engine.registerScene("Menu", [this](sky::Scene& s) {
      listener = &s.create("Router").add<AwardListener>();
      menu = &s.create("MainMenu");
      menu->setActive(false);
      manager = &s.create("DailyRewardManager", menu).add<DailyRewardManager>();
      manager->clock = [this] { return now; };
    });
    engine.loadScene("Menu");
    clock.frames(1);
  }
  ~DailyRewardManagerTest() override { GameConstants::reset(); }

  void openMenu() { menu->setActive(true); }
  // A save from an earlier start: the first-start award taken, `built` gathered, saved `ago`.
  void savedEarlier(TimeSpan built, TimeSpan ago) {
    prefs->setInt(MyPlayerPrefs::playingForTheFirstTime, 1);
    prefs->setString("differnce", stored_time::formatDuration(built));
    prefs->setString("sysString", stored_time::formatMoment(now - ago));
  }
  std::string saved(const char* key) const { return prefs->getString(key, "(none)"); }

  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  TestClock clock{engine};
  Moment now = Moment(sys_days(year(2026) / 12 / 24)) + hours(9);
  sky::GameObject* menu = nullptr;
  DailyRewardManager* manager = nullptr;
  AwardListener* listener = nullptr;
};

TEST_F(DailyRewardManagerTest, TheFirstStartAnnouncesTheAwardASecondLaterWithNoDayBuiltUp) {
  openMenu();
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::playingForTheFirstTime, 0), 1);
  EXPECT_TRUE(DailyRewardManager::awardWaiting(*prefs));  // saved before it is announced
  EXPECT_TRUE(GameConstants::adjustTimer);
  EXPECT_EQ(GameConstants::gameStartTime, stored_time::packMoment(now));
  clock.advance(0.9);
  EXPECT_EQ(listener->heard, 0);
  clock.advance(0.2);
  EXPECT_EQ(listener->heard, 1);
  EXPECT_EQ(GameConstants::difference, TimeSpan::zero());
  EXPECT_EQ(saved("sysString"), "(none)");  // no day built up: nothing to save yet
  clock.advance(3);
  EXPECT_EQ(listener->heard, 1);
}

// The time built up before this start, the gap since it was saved, and what follows.
struct DayCase {
  const char* name;
  TimeSpan built, gap;
  bool award;
  TimeSpan after;  // GameConstants::difference once the check is done
};

class DayBuiltUp : public DailyRewardManagerTest, public testing::WithParamInterface<DayCase> {};

TEST_P(DayBuiltUp, AWholeDayGivesAnAwardAndStartsTheCountAgain) {
  const DayCase& c = GetParam();
  savedEarlier(c.built, c.gap);
  const std::string earlierMoment = saved("sysString");
  sky::log::LogCapture log;
  openMenu();
  clock.advance(1.1);
  EXPECT_EQ(listener->heard, c.award ? 1 : 0);
  EXPECT_EQ(log.count("behind the last count", sky::log::Level::Warn), c.gap < TimeSpan::zero() ? 1 : 0);
  EXPECT_EQ(GameConstants::difference, c.after);
  if (c.award) {
    // Saved at once, from zero and with this start's moment.
    EXPECT_EQ(saved("differnce"), "00:00:00");
    EXPECT_EQ(saved("sysString"), stored_time::formatMoment(now));
  } else {
    EXPECT_EQ(saved("differnce"), stored_time::formatDuration(c.built));
    EXPECT_EQ(saved("sysString"), earlierMoment);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DayBuiltUp,
    testing::Values(
        DayCase{"AMinuteShort", hours(23), minutes(59), false, hours(23) + minutes(59)},
        DayCase{"ExactlyADay", hours(23), hours(1), true, TimeSpan::zero()},
        DayCase{"OverTheDayByAMinute", hours(23) + minutes(59), minutes(2), true, TimeSpan::zero()},
        DayCase{"AwayForAWeek", TimeSpan::zero(), days(7), true, TimeSpan::zero()},
        // A clock set back counts as no time: it takes nothing from what was built up.
        DayCase{"ClockSetBack", hours(12), -hours(2), false, hours(12)},
        DayCase{"ClockSetBackPastTheBuiltUpTime", hours(1), -hours(3), false, hours(1)},
        DayCase{"ClockSetBackAfterADay", days(1) + hours(5), -hours(6), true, TimeSpan::zero()},
        // A saved time at the very end of the range neither wraps round nor loses the award.
        DayCase{"LongestSavedTimePlusAGap", TimeSpan::max(), hours(1), true, TimeSpan::zero()},
        // Below zero, as older builds saved after the clock went back, counts as none.
        DayCase{"MostNegativeSavedTimeMinusAGap", TimeSpan::min(), -hours(1), false, TimeSpan::zero()},
        DayCase{"NegativeSavedTimeThenAWeekAway", -days(18261), days(7), true, TimeSpan::zero()}),
    [](const testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

TEST_F(DailyRewardManagerTest, QuittingSavesTheTimeSinceTheGameStarted) {
  savedEarlier(hours(5), TimeSpan::zero());
  openMenu();
  now += minutes(30);
  engine.quit();
  EXPECT_EQ(saved("differnce"), "05:30:00");
  EXPECT_EQ(saved("sysString"), stored_time::formatMoment(now));
}

TEST_F(DailyRewardManagerTest, WithNobodyListeningNothingIsRaisedAndTheAwardWaits) {
  listener->gameObject().setActive(false);
  sky::log::LogCapture log;
  openMenu();
  clock.advance(2);
  EXPECT_EQ(listener->heard, 0);
  EXPECT_TRUE(log.contains("nothing opens its dialog", sky::log::Level::Warn));

  listener->gameObject().setActive(true);
  menu->setActive(false);
  openMenu();
  clock.advance(1.1);
  EXPECT_EQ(listener->heard, 1);
}

TEST_F(DailyRewardManagerTest, AMenuClosedWithinTheSecondStillOffersTheAwardWhenItOpensAgain) {
  openMenu();
  clock.advance(0.5);
  menu->setActive(false);
  clock.advance(2);
  EXPECT_EQ(listener->heard, 0);
  openMenu();
  clock.advance(1.1);
  EXPECT_EQ(listener->heard, 1);
  menu->setActive(false);
  openMenu();
  clock.advance(2);
  EXPECT_EQ(listener->heard, 1);  // offered once
}

// A damaged save: one warning each, the defaults (no gap; the gap as the built-up
// time), no crash, and the next save writes good values again.
TEST_F(DailyRewardManagerTest, ADamagedSaveReadsAsTheDefaultsAndIsMendedByTheNextSave) {
  prefs->setInt(MyPlayerPrefs::playingForTheFirstTime, 1);
  prefs->setString("sysString", "not a time");
  prefs->setString("differnce", "23:61:00");
  sky::log::LogCapture log;
  openMenu();
  EXPECT_EQ(log.count("sysString", sky::log::Level::Warn), 1);
  EXPECT_EQ(log.count("differnce", sky::log::Level::Warn), 1);
  EXPECT_EQ(GameConstants::difference, TimeSpan::zero());
  now += minutes(10);
  engine.quit();
  EXPECT_EQ(saved("differnce"), "00:10:00");
  EXPECT_EQ(stored_time::parseMoment(saved("sysString")), now);
}

// One step of the player's time with the game, for the table below.
enum class Do { Menu, Later, Quit, Restart };
struct Step {
  Do what;
  TimeSpan by{};
};
// The main menu opens in a fresh load of the scene (back from a level) and stays a second.
constexpr Step kMenu{Do::Menu};
// The game quits with the menu on the screen.
constexpr Step kQuit{Do::Quit};
// The game starts again: the run's flags are fresh, the save is as it was left.
constexpr Step kRestart{Do::Restart};
// The menu closes and `by` passes on the device's clock: played, or the clock moved.
Step play(TimeSpan by) { return {Do::Later, by}; }
Step clockMoved(TimeSpan by) { return {Do::Later, by}; }

std::vector<Step> repeated(int times, std::vector<Step> steps) {
  std::vector<Step> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), steps.begin(), steps.end());
  return all;
}

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct RunCase {
  const char* name;
  const char* savedTime;  // "differnce" as an earlier start left it, with "sysString" just then
  std::vector<Step> steps;
  int awards;
  const char* savedAfter;  // "differnce" once the steps are done
};

class Runs : public DailyRewardManagerTest, public testing::WithParamInterface<RunCase> {
 protected:
  // Plays the steps; returns the awards announced over all of them.
  int liveThrough(const std::vector<Step>& steps) {
    int heard = 0;
    for (const Step& step : steps) {
      switch (step.what) {
        case Do::Menu:
          heard += listener->heard;
          engine.loadScene("Menu");
          clock.frames(1);
          openMenu();
          clock.advance(1.1);
          break;
        case Do::Later:
          menu->setActive(false);
          now += step.by;
          break;
        case Do::Quit: engine.quit(); break;
        case Do::Restart: GameConstants::reset(); break;
      }
    }
    return heard + listener->heard;
  }
};

// Every stretch of time counts once, a clock set back counts as none, a damaged
// time counts as none, and one start of the game pays at most one award.
TEST_P(Runs, TimeCountsOnceAndOneStartPaysAtMostOneAward) {
  const RunCase& c = GetParam();
  savedEarlier(TimeSpan::zero(), TimeSpan::zero());
  prefs->setString("differnce", c.savedTime);
  EXPECT_EQ(liveThrough(c.steps), c.awards);
  EXPECT_EQ(saved("differnce"), c.savedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Runs,
    testing::Values(RunCase{"TenHoursOfPlayEndingAtTheMenu",
                            "00:00:00",
                            {kMenu, play(hours(10)), kMenu, kQuit},
                            0,
                            "10:00:00"},
                    RunCase{"TwelveHoursWithHourlyMenuVisits", "00:00:00",
                            std::vector<Step>{kMenu} + repeated(12, {play(hours(1)), kMenu}) +
                                std::vector<Step>{kQuit},
                            0, "12:00:00"},
                    RunCase{"AnHourAfterAnAwardMidRun",
                            "14:00:00",
                            {kMenu, play(hours(10)), kMenu, play(hours(1)), kMenu, kQuit},
                            1,
                            "01:00:00"},
                    RunCase{"ADamagedTimeWithAGoodMomentCountsTheGapOnce",
                            "",
                            {clockMoved(hours(13)), kMenu, kQuit},
                            0,
                            "13:00:00"},
                    RunCase{"ClockSetBackMidRun",
                            "12:00:00",
                            {kMenu, clockMoved(-hours(5)), kMenu, play(hours(1)), kMenu, kQuit},
                            0,
                            "13:00:00"},
                    // Fifty years ahead pays once; set right, the next day pays again instead of years later.
                    RunCase{"ClockFiftyYearsAheadThenSetRight",
                            "00:00:00",
                            {clockMoved(days(18262)), kMenu, kRestart, clockMoved(-days(18262)), kMenu,
                             play(hours(24)), kMenu},
                            2,
                            "00:00:00"},
                    RunCase{"ClockADayAheadAtEveryMenuVisit", "00:00:00",
                            std::vector<Step>{kMenu} + repeated(5, {clockMoved(days(1)), kMenu}) +
                                std::vector<Step>{kQuit, kRestart, kMenu},
                            2, "00:00:00"}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skytest
