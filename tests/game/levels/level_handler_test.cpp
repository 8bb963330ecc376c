/*
 * Runs the level handler on a simulated clock and compares what it announces, and at what second,
 * with the level definitions. Announcements is a listener inside the scene that turns each event
 * into a line such as "2s enemies 5", so a whole timeline is checked as one list of strings.
 * LevelTimeline opens the full game scene with that listener, while TwoKindLevel and the set-up
 * tests build small scenes by hand. FightingLevel starts from a level already on screen and
 * follows enemy deaths to completion and reward. The level number travels through static
 * GameConstants and must be set before the handler is switched on.
 */
#include "levels/level_handler.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <cmath>
#include <string>
#include <vector>

#include "content/levels/level_table.h"
#include "hud/gp_ui_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/subscriptions.h"
#include "state/my_player_prefs.h"
#include "tests/game/gameplay_fixture.h"
#include "tests/support/test_clock.h"

namespace skytest {
namespace {

// Writes down every announcement of the level handler with the time it came.
class Announcements : public sky::Component {
 public:
  // In order of arrival, so comparing the whole list also checks the order of events that share a
  // second.
  std::vector<std::string> heard;

 protected:
  void onEnable() override {
    subscriptions.add<&Announcements::kind>(LevelHandler::SetLevelType, this);
    subscriptions.add<&Announcements::pickUp>(LevelHandler::SetPickUpPosition, this);
    subscriptions.add<&Announcements::enemies>(LevelHandler::SetEnemiesToKill, this);
    subscriptions.add<&Announcements::weapons>(LevelHandler::ShowWeaponary, this);
    subscriptions.add<&Announcements::start>(LevelHandler::SetStartPosition, this);
    subscriptions.add<&Announcements::objective>(LevelHandler::SetLevelObjectiveText, this);
  }
  void onDisable() override { subscriptions.clear(); }

 private:
  sky::Subscriptions subscriptions;
  void note(const std::string& what) {
    // Rounds to hundredths and lets {:g} drop trailing zeros: 2.004 is written as "2s", but 2.016
    // as "2.02s". A timeline more than about five milliseconds off therefore fails the comparison.
    heard.push_back(fmt::format("{:g}s {}", std::round(time().time * 100) / 100, what));
  }
  void kind(int type) { note(fmt::format("kind {}", type)); }
  // Only x is written down, so positions in these tests have to differ in x to be told apart.
  void pickUp(sky::Transform& t) { note(fmt::format("pick-up {:g}", t.position().x)); }
  void enemies(int n) { note(fmt::format("enemies {}", n)); }
  void weapons() { note("weapons"); }
  void start(sky::Transform& t) { note(fmt::format("start {:g}", t.position().x)); }
  void objective(const std::string& text) { note("objective " + text); }
};

class LevelTimeline : public GamePlayFixture {
 protected:
  // Opens `level` the way the robot selection does, with a listener in place
  // before the level handler's first announcement.
  Announcements& play(int level) {
    GameConstants::currentLevel = level;
    GameConstants::PlayLevel = true;
    engine.registerScene("Level", [](sky::Scene& s) {
      s.create("Announcements").add<Announcements>();
      buildGamePlay(s);
    });
    engine.loadScene("Level");
    // The listener lives in the scene, so the reference is good until the next scene is loaded.
    return *scene().find("Announcements")->get<Announcements>();
  }
};

// Formats x as the listener does, so that expected and heard strings match exactly.
std::string at(const glm::vec3& p) { return fmt::format("{:g}", p.x); }

struct TimelineCase {
  const char* name;
  int level;
  std::vector<std::string> heard;
};

class LevelTimelineTable : public LevelTimeline, public testing::WithParamInterface<TimelineCase> {};

TEST_P(LevelTimelineTable, AnnouncesOnTheTimeline) {
  Announcements& log = play(GetParam().level);
  // One second past the last expected entry at 11s, so a late extra announcement would show up as
  // well.
  advance(12);
  EXPECT_EQ(log.heard, GetParam().heard);
}

// The level number is the index into the table, with the tutorial at 0.
const LevelEntry& level(int n) { return levelTable()[static_cast<size_t>(n)]; }

// Shooting, rescue, dual and fighting levels announce kinds 1 to 4. Enemies and weapons come for
// the shooting and dual kinds, a pick-up for rescue and dual, and the tutorial announces no kind,
// only its start. Entries of the same second are listed in the order they must come: kind,
// pick-up, enemies.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelTimelineTable,
    testing::Values(
        TimelineCase{"Tutorial", 0, {"11s start " + at(level(0).start)}},
        TimelineCase{
            "Shooting", 1, {"2s kind 1", "2s enemies 5", "9s weapons", "11s start " + at(level(1).start)}},
        TimelineCase{"Rescue",
                     3,
                     {"2s kind 2", "2s pick-up " + at(level(3).pickUp), "11s start " + at(level(3).start)}},
        TimelineCase{"Dual",
                     8,
                     {"2s kind 3", "2s pick-up " + at(level(8).pickUp), "2s enemies 4", "9s weapons",
                      "11s start " + at(level(8).start)}},
        TimelineCase{"Fighting", 11, {"2s kind 4", "11s start " + at(level(11).start)}},
        // a contract level without waves announces its target like a simple level
        TimelineCase{"ContractDual",
                     14,
                     {"2s kind 3", "2s pick-up " + at(level(14).pickUp), "2s enemies 3", "9s weapons",
                      "11s start " + at(level(14).start)}},
        // a robot battle hears its targets wave by wave from its scenario
        TimelineCase{"Waves", 17, {"2s kind 1", "9s weapons", "11s start " + at(level(17).start)}},
        TimelineCase{
            "ContractRescue",
            21,
            {"2s kind 2", "2s pick-up " + at(level(21).pickUp), "11s start " + at(level(21).start)}}),
    [](const testing::TestParamInfo<TimelineCase>& info) {
      return "Level" + std::to_string(info.param.level) + info.param.name;
    });

// A level of its own whose definition carries two kind flags.
class TwoKindLevel : public GamePlayFixture {
 protected:
  TwoKindLevel() {
    engine.registerScene("TwoKinds", [this](sky::Scene& s) {
      s.create("Announcements").add<Announcements>();
      sky::GameObject& levels = s.create("Levels");
      container = &levels;
      // Switched off while the scene is built, so the handler does not start before the level
      // under it has its definition. The constructor switches it on once the load is done.
      levels.setActive(false);
      levels.add<LevelHandler>();
      sky::GameObject& level = s.create("Level0", &levels);
      level.setActive(false);
      auto& model = level.add<LevelModel>();
      model.isShootingLevel = model.isDualLevel = true;
      model.criminalCount = 4;
      model.startPosition = &s.create("Start", &level);
      model.startPosition->transform().localPosition = {30, 0, 0};
      model.pickingPosition = &s.create("PickUp", &level);
      model.pickingPosition->transform().localPosition = {55, 0, 0};
    });
    engine.loadScene("TwoKinds");
    container->setActive(true);
  }
  sky::Handle<sky::GameObject> container;
};

// Both kinds are announced, 1 before 3, but what follows is one dual set: a single pick-up at 55
// and "enemies 4" once rather than once for each flag.
TEST_F(TwoKindLevel, AnnouncesBothKindsInCodeOrderThenAsADualLevel) {
  advance(12);
  EXPECT_EQ(scene().find("Announcements")->get<Announcements>()->heard,
            (std::vector<std::string>{"2s kind 1", "2s kind 3", "2s pick-up 55", "2s enemies 4", "9s weapons",
                                      "11s start 30"}));
}

TEST_F(LevelTimeline, TheLevelObjectAppearsAtNineSeconds) {
  play(3);
  // The children of Levels are in level order, so child 3 is level 3 and child 2 a neighbour that
  // must stay off.
  sky::GameObject& level = *scene().find("Levels")->child(3);
  // 8.9 and then 9.1 seconds close in on the switch at 9 from both sides.
  advance(8.9);
  EXPECT_FALSE(level.activeInHierarchy());
  advance(0.2);
  EXPECT_TRUE(level.activeInHierarchy());
  EXPECT_FALSE(scene().find("Levels")->child(2)->activeInHierarchy());
}

// No time passes between the load and the checks, so the state has to be filled while the scene
// loads and not at the first announcement two seconds later. The start position is the same object
// as the definition's.
TEST_F(LevelTimeline, TheHandlerCopiesTheDefinitionAtOnce) {
  play(8);
  const LevelHandler::State& handler = LevelHandler::instance->state();
  ASSERT_TRUE(handler.levelModel);
  EXPECT_EQ(handler.currentLevel, 8);
  EXPECT_TRUE(handler.isDualLevel);
  EXPECT_FALSE(handler.isShootingLevel);
  EXPECT_EQ(handler.objectiveText, handler.levelModel->objectiveText);
  EXPECT_EQ(handler.startPosition, handler.levelModel->startPosition);
}

TEST_F(LevelTimeline, ObjectiveTextIsAnnouncedOnRequest) {
  Announcements& log = play(2);
  LevelHandler::instance->SetObjectiveText();
  // The size of one also shows that nothing was announced unasked at time 0; it is fatal because
  // the next line reads the first entry.
  ASSERT_EQ(log.heard.size(), 1u);
  EXPECT_EQ(log.heard[0], std::string("0s objective ") + level(2).objective);
}

// Uses load() instead of play(), so no Announcements object is in the scene and the events are
// raised with nobody subscribed. The level object must still come on.
TEST_F(LevelTimeline, TheTimelineGoesOnWithoutListeners) {
  GameConstants::currentLevel = 3;
  GameConstants::PlayLevel = true;
  load();
  advance(12);
  EXPECT_TRUE(scene().find("Levels")->child(3)->activeInHierarchy());
}

TEST(LevelHandlerSetUp, ALevelNumberWithoutADefinitionIsReportedAndSetsNothingUp) {
  // A plain test without a fixture, so the static constants are reset by hand here and again at
  // the end, or level 4 would leak into the next test.
  GameConstants::reset();
  sky::Engine engine;
  TestClock clock{engine};
  sky::Handle<sky::GameObject> levels;
  sky::Handle<Announcements> announcements;
  engine.registerScene("Levels", [&](sky::Scene& s) {
    announcements = &s.create("Announcements").add<Announcements>();
    sky::GameObject& container = s.create("Levels");
    levels = &container;
    container.setActive(false);
    container.add<LevelHandler>();
    sky::GameObject& level0 = s.create("Level0", &container);
    level0.add<LevelModel>().startPosition = &s.create("StartPosition", &level0);
  });
  engine.loadScene("Levels");
  // The scene holds Level0 only, so 4 has no child to match. The number and the log capture must
  // both be in place before the container is switched on, because that is when the handler looks
  // for its level.
  GameConstants::currentLevel = 4;
  sky::log::LogCapture log;
  levels->setActive(true);
  // Long enough for a full timeline, so the empty list below means none was started, not that it
  // had yet to speak.
  clock.advance(12);
  EXPECT_EQ(log.count("Level 4 has no definition", sky::log::Level::Error), 1);
  EXPECT_TRUE(announcements->heard.empty());
  GameConstants::reset();
}

// A person the level's swap names but the scene lacks is found when the scene
// is built, as a set-up error of that level, not when the robot lifts nobody.
TEST(LevelModelSetUp, APersonToSwapThatTheSceneLacksIsReported) {
  sky::Engine engine;
  engine.registerScene("Level", [](sky::Scene& s) {
    sky::GameObject& level = s.create("Level4");
    auto& model = level.add<LevelModel>();
    model.isRescueLevel = true;
    model.startPosition = &s.create("StartPosition", &level);
    model.pickingPosition = &s.create("PickUpPosition", &level);
    // One valid person and one empty entry. With inHand never set, that makes the two errors
    // expected: one for lying[], one for inHand.
    model.persons.lying = {&s.create("Lying", &level), {}};
  });
  sky::log::LogCapture log;
  engine.loadScene("Level");
  EXPECT_EQ(log.count("Set-up error", sky::log::Level::Error), 2);
  EXPECT_EQ(log.count("persons.lying[]", sky::log::Level::Error), 1);
  EXPECT_EQ(log.count("persons.inHand", sky::log::Level::Error), 1);
}

// Level 11 just after its object came on at 9s, with two thugs put under it. The constructor does
// the waiting, so the times in the tests count from there.
class FightingLevel : public LevelTimeline {
 protected:
  FightingLevel() {
    play(11);
    advance(9.05);  // the level object is on
    model = scene().find("Levels")->child(11)->get<LevelModel>();
    for (const char* name : {"Thug1", "Thug2"})
      enemies.push_back(&scene().create(name, &model->gameObject()));
  }
  // Reads the text on the screen rather than the model's number, so the tests also cover the link
  // between them.
  std::string counter() { return GpUiManager::instance->criminalCountPunch->text(); }

  LevelModel* model = nullptr;
  // Plain pointers stay usable after a death, because a dead enemy is switched off and not
  // destroyed.
  std::vector<sky::GameObject*> enemies;
};

TEST_F(FightingLevel, TheCounterShowsTheEnemiesAsSoonAsTheLevelAppears) { EXPECT_EQ(counter(), "2"); }

// The counter drops at once while the body stays: still on at 2.9 seconds, off at 3.1. The other
// thug and the level's completion are untouched.
TEST_F(FightingLevel, ADeadEnemyIsSwitchedOffThreeSecondsLater) {
  model->EnemyDied(*enemies[0]);
  EXPECT_EQ(counter(), "1");
  advance(2.9);
  EXPECT_TRUE(enemies[0]->activeInHierarchy());
  advance(0.2);
  EXPECT_FALSE(enemies[0]->activeInHierarchy());
  EXPECT_TRUE(enemies[1]->activeInHierarchy());
  EXPECT_FALSE(GameConstants::levelComplete);
}

// The count belongs to each copy: after one death the original has 1 left, while a copy made from
// it starts at 2 and does not disturb the original. No time passes in between, so the dead thug
// has not been switched off yet.
TEST_F(FightingLevel, ACopyOfTheLevelCountsItsEnemiesFromTheStart) {
  model->EnemyDied(*enemies[0]);
  ASSERT_EQ(model->enemiesLeft(), 1);
  sky::GameObject& copy = scene().instantiate(model->gameObject(), model->gameObject().parent());
  EXPECT_EQ(copy.get<LevelModel>()->enemiesLeft(), 2);
  EXPECT_EQ(model->enemiesLeft(), 1);
}

TEST_F(FightingLevel, TheLevelIsCompleteWithinOneAndAHalfSecondsOfTheLastDeathAndPaysOnce) {
  model->EnemyDied(*enemies[0]);
  model->EnemyDied(*enemies[1]);
  EXPECT_EQ(counter(), "0");
  advance(1.5);
  EXPECT_TRUE(GameConstants::levelComplete);
  // A second payment in these five seconds would make both totals 100 instead of 50.
  advance(5);  // the loop goes on; the latch keeps the reward to one
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::coins, 0), 50);
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::totalCoinsEarned, 0), 50);
}

}  // namespace
}  // namespace skytest
