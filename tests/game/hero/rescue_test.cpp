// The rescue spots with the real robot: each reacts to the robot once, and to
// nothing else; and the swap of the lying person for the carried one, by level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/person_switching_handler.h"
#include "hero/rescue_triggers.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/subscriptions.h"
#include "tests/game/hero/hero_fixture.h"

namespace skytest {
namespace {

// Plain counters, so that a second report shows up as 2 where a flag would hide it.
struct Reports {
  int pickUps = 0, drops = 0, completions = 0;
  void pickedUp() { ++pickUps; }
  void dropped() { ++drops; }
  void completed() { ++completions; }
};

// Lays the spots out along z: pick-up at 20, drop at -20, safe spot at 60, with the car parked at
// x = 30. They are far enough apart for the robot to be in one volume at a time, and the origin
// lies outside them.
class RescueTest : public HeroFixture {
 protected:
  RescueTest() {
    // Subscribed before load(), so a report raised while the scene loads or the robot settles
    // would be counted too.
    subscriptions.add<&Reports::pickedUp>(PickUpHandler::OnPickingPosition, &reports);
    subscriptions.add<&Reports::dropped>(DropPerson::OnDropingPosition, &reports);
    subscriptions.add<&Reports::completed>(FinalSpotHandler::LevelCompleteHandler, &reports);
    load();
    advance(0.5);  // the robot settles on the ground
  }
  // The channels are static and hold the address of reports, so the links are cut before that
  // member goes away.
  ~RescueTest() override { subscriptions.clear(); }

  // A spot: a trigger volume, a marker as its first child and a drawn figure as its second.
  sky::GameObject& spot(sky::Scene& s, const char* name, glm::vec3 at) {
    sky::GameObject& o = s.create(name);
    o.transform().localPosition = at;
    // The volume reaches from the ground to 4 units up and 2 units to each side of the spot, so a
    // robot on the ground or flying low is caught.
    o.add<sky::BoxCollider>(
        sky::BoxCollider::Settings{.size = {4, 4, 4}, .center = {0, 2, 0}, .trigger = true});
    // The order of creation matters: the marker becomes child 0 and the figure child 1, which is
    // the one figureShown() reads.
    s.create("Beacon", &o);
    sky::GameObject& figure = s.create("Figure", &o);
    figure.add<sky::MeshRenderer>({.mesh = sky::Mesh::box()});
    return o;
  }

  void addParts(sky::Scene& s) override {
    // Made before the pick-up spot, which needs its address, and hidden at the start so that a
    // case can see it being revealed.
    sky::GameObject& safe = spot(s, "SafeSpot", {0, 0, 60});
    safe.setActive(false);
    finalSpot = &safe.add<FinalSpotHandler>();
    mapMarker = &s.create("MapMarker");
    sky::GameObject& pick = spot(s, "PickUpSpot", {0, 0, 20});
    pickUp = &pick.add<PickUpHandler>();
    pickUp->finalSpot = &safe;
    pickUp->mapPoint = mapMarker;
    dropMarker = &s.create("DropMarker");
    drop = &spot(s, "DropSpot", {0, 0, -20}).add<DropPerson>();
    drop->mapPoint = dropMarker;
    // Something other than the robot that moves through the spots.
    car = &s.create("Car");
    // Kinematic and without gravity, the car stays where a case puts it, yet it has a body and a
    // solid collider as a visitor to the triggers.
    car->add<sky::Rigidbody>({.useGravity = false, .isKinematic = true});
    car->add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = {2, 1.5f, 4}, .center = {0, 1, 0}});
    car->transform().localPosition = {30, 0, 0};
  }

  // The robot jumps to the place without crossing what lies between. The short advance gives the
  // physics steps in which to notice the new overlap.
  void moveRobotTo(glm::vec3 at) {
    robot->transform().setPosition(at);
    advance(0.1);
  }
  static bool figureShown(const sky::Component& spotHandler) {
    return spotHandler.gameObject().child(1)->get<sky::MeshRenderer>()->enabled();
  }

  Reports reports;
  sky::Subscriptions subscriptions;
  PickUpHandler* pickUp = nullptr;
  DropPerson* drop = nullptr;
  FinalSpotHandler* finalSpot = nullptr;
  sky::GameObject* mapMarker = nullptr;
  sky::GameObject* dropMarker = nullptr;
  sky::GameObject* car = nullptr;
};

TEST_F(RescueTest, OnlyTheRobotSetsOffASpot) {
  // The car visits both spots while the robot stays at the start, so a report here could only come
  // from the car.
  for (glm::vec3 at : {glm::vec3(0, 0, 20), glm::vec3(0, 0, -20)}) {
    car->transform().setPosition(at);
    advance(0.1);
  }
  EXPECT_EQ(reports.pickUps, 0);
  EXPECT_EQ(reports.drops, 0);
  EXPECT_FALSE(pickUp->once());
  // The map marker is hidden by a real pick-up, so its being shown confirms that nothing was set
  // off.
  EXPECT_TRUE(mapMarker->activeSelf());
}

TEST_F(RescueTest, ThePickUpSpotRevealsTheSafeSpotAndReportsOnce) {
  moveRobotTo({0, 0, 20});
  EXPECT_EQ(reports.pickUps, 1);
  EXPECT_TRUE(finalSpot->gameObject().activeSelf());
  EXPECT_FALSE(mapMarker->activeSelf());
  EXPECT_FALSE(figureShown(*pickUp));

  // Leaving first makes the next move a new entry; staying inside would not test the repeat.
  moveRobotTo({0, 0, 0});
  moveRobotTo({0, 0, 20});
  EXPECT_EQ(reports.pickUps, 1) << "coming back raises nothing";
  EXPECT_TRUE(finalSpot->gameObject().activeSelf());
}

TEST_F(RescueTest, TheDropSpotReportsOnce) {
  moveRobotTo({0, 0, -20});
  moveRobotTo({0, 0, 0});
  // The second entry is the one that must not count; the marker and the figure stay hidden after
  // it.
  moveRobotTo({0, 0, -20});
  EXPECT_EQ(reports.drops, 1);
  EXPECT_FALSE(dropMarker->activeSelf());
  EXPECT_FALSE(figureShown(*drop));
}

TEST_F(RescueTest, TheSafeSpotStopsTheRobotAtOnceAndReportsTwoSecondsLater) {
  // Switched on by hand, because this case skips the pick-up spot that would reveal it.
  finalSpot->gameObject().setActive(true);
  hero->StartFlying();
  advance(1);
  // At y = 2 the robot arrives in mid-air, halfway up the volume, so the stop is tested on a
  // flying robot.
  moveRobotTo({0, 2, 60});
  EXPECT_FALSE(hero->enabled()) << "the controller is off the moment the robot arrives";
  EXPECT_EQ(reports.completions, 0);
  EXPECT_TRUE(figureShown(*finalSpot));

  // moveRobotTo() has already used 0.1 s. With a delay of 2 s, this brings the time since the move
  // to 0.1 + 1.8 = 1.9 s, just too early; the next 0.2 s bring it to 2.1 s, just past it.
  advance(FinalSpotHandler::kReportDelay - 0.2);
  EXPECT_EQ(reports.completions, 0);
  advance(0.2);
  EXPECT_EQ(reports.completions, 1);
  EXPECT_FALSE(figureShown(*finalSpot));

  moveRobotTo({0, 0, 0});
  moveRobotTo({0, 2, 60});
  // Waits out the whole delay again, since a repeated report would come late and an immediate
  // check would miss it.
  advance(FinalSpotHandler::kReportDelay + 0.1);
  EXPECT_EQ(reports.completions, 1);
}

// The persons of every level, lying and in the robot's hands, by their field names.
class PersonSwitchingTest : public testing::Test {
 protected:
  PersonSwitchingTest() {
    GameConstants::reset();
    engine.setPrefs(*prefs);
    engine.registerScene("Persons", [this](sky::Scene& s) {
      handler = &s.create("PersonSwitching").add<PersonSwitchingHandler>();
      for (auto [field, name] : fields()) {
        sky::GameObject& person = s.create(name);
        // The field name decides the starting state: names containing "InHand" begin hidden, the
        // others shown. changed() applies the same test to know what a person started as.
        person.setActive(std::string(name).find("InHand") == std::string::npos);  // lying persons are shown
        handler->*field = &person;
      }
    });
    // The scene is loaded before a case sets the level, so the persons are in place whatever
    // number it picks.
    engine.loadScene("Persons");
  }
  ~PersonSwitchingTest() override { GameConstants::reset(); }

  using Field = PersonSwitchingHandler::Person PersonSwitchingHandler::*;
  // One table serves both to fill the handler's fields and to look them over afterwards. Its row
  // order is also the order of the names from changed(), so moving a row can break the expected
  // lists. A new person field needs a row here, or the cases neither create nor check it.
  static std::vector<std::pair<Field, const char*>> fields() {
    using P = PersonSwitchingHandler;
    return {
        {&P::level1LyingPerson, "level1LyingPerson"},     {&P::level1PersonInHand, "level1PersonInHand"},
        {&P::level3LyingPerson, "level3LyingPerson"},     {&P::level3PersonInHand, "level3PersonInHand"},
        {&P::level22LyingPerson, "level22LyingPerson"},   {&P::level22PersonInHand, "level22PersonInHand"},
        {&P::level6LyingPerson, "level6LyingPerson"},     {&P::level6PersonInHand, "level6PersonInHand"},
        {&P::level8LyingPerson, "level8LyingPerson"},     {&P::level8PersonInHand, "level8PersonInHand"},
        {&P::level9LyingPerson, "level9LyingPerson"},     {&P::level9PersonInHand, "level9PersonInHand"},
        {&P::level10LyingPerson, "level10LyingPerson"},   {&P::level10PersonInHand, "level10PersonInHand"},
        {&P::level13LyingPerson, "level13LyingPerson"},   {&P::level13PersonInHand, "level13PersonInHand"},
        {&P::level14LyingPerson1, "level14LyingPerson1"}, {&P::level14LyingPerson2, "level14LyingPerson2"},
        {&P::level14PersonInHand, "level14PersonInHand"}, {&P::level15LyingPerson1, "level15LyingPerson1"},
        {&P::level15LyingPerson2, "level15LyingPerson2"}, {&P::level15PersonInHand, "level15PersonInHand"},
        {&P::level16LyingPerson1, "level16LyingPerson1"}, {&P::level16LyingPerson2, "level16LyingPerson2"},
        {&P::level16PersonInHand, "level16PersonInHand"}};
  }
  // The persons whose shown state differs from the start: hidden lying ones and shown carried ones.
  std::vector<std::string> changed() const {
    std::vector<std::string> names;
    for (auto [field, name] : fields()) {
      const bool lying = std::string(name).find("InHand") == std::string::npos;
      // For a lying person lying is true, so it is listed once hidden; for a carried one it is
      // false, so it is listed once shown.
      if ((handler->*field)->activeSelf() != lying) names.push_back(name);
    }
    return names;
  }

  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  PersonSwitchingHandler* handler = nullptr;
};

// An empty list is a real expectation: at that level nobody may change.
struct SwitchCase {
  int level;
  std::vector<std::string> changed;  // in field order
};

// Adds the parameter to the plain fixture by a second base, so TEST_F cases can go on using
// PersonSwitchingTest without one.
class PersonSwitchingTable : public PersonSwitchingTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(PersonSwitchingTable, TheLevelNumberDecidesWhichPersonsSwap) {
  // Set after the scene has loaded, so the handler has to take the level up when SwitchPersons()
  // is called and not keep one from loading.
  GameConstants::currentLevel = GetParam().level;
  handler->SwitchPersons();
  EXPECT_EQ(handler->currentLevel(), GetParam().level);
  // Compares the full list, so a person swapped by mistake fails the case just as a missing one
  // does.
  EXPECT_EQ(changed(), GetParam().changed);
}

// Level numbers and field names do not match one to one: 2 uses the level22 pair, 5 the level1
// pair, 4 shares with 3, 7 with 6, 11 with 8 and 12 with 9. Levels 14 to 16 hide two lying persons
// for one carried. Levels 1 and 17 swap nobody, although level1 fields exist.
INSTANTIATE_TEST_SUITE_P(
    Levels, PersonSwitchingTable,
    testing::Values(SwitchCase{1, {}}, SwitchCase{2, {"level22LyingPerson", "level22PersonInHand"}},
                    SwitchCase{3, {"level3LyingPerson", "level3PersonInHand"}},
                    SwitchCase{4, {"level3LyingPerson", "level3PersonInHand"}},
                    SwitchCase{5, {"level1LyingPerson", "level1PersonInHand"}},
                    SwitchCase{6, {"level6LyingPerson", "level6PersonInHand"}},
                    SwitchCase{7, {"level6LyingPerson", "level6PersonInHand"}},
                    SwitchCase{8, {"level8LyingPerson", "level8PersonInHand"}},
                    SwitchCase{11, {"level8LyingPerson", "level8PersonInHand"}},
                    SwitchCase{9, {"level9LyingPerson", "level9PersonInHand"}},
                    SwitchCase{12, {"level9LyingPerson", "level9PersonInHand"}},
                    SwitchCase{10, {"level10LyingPerson", "level10PersonInHand"}},
                    SwitchCase{13, {"level13LyingPerson", "level13PersonInHand"}},
                    SwitchCase{14, {"level14LyingPerson1", "level14LyingPerson2", "level14PersonInHand"}},
                    SwitchCase{15, {"level15LyingPerson1", "level15LyingPerson2", "level15PersonInHand"}},
                    SwitchCase{16, {"level16LyingPerson1", "level16LyingPerson2", "level16PersonInHand"}},
                    SwitchCase{17, {}}),
    [](const testing::TestParamInfo<SwitchCase>& info) {
      // The suffix must be unique and made of letters, digits or underscores, so a level may
      // appear in the table once.
      return "Level" + std::to_string(info.param.level);
    });

TEST_F(PersonSwitchingTest, HidingTheCarriedPersonHidesLevel14sWhateverTheLevel) {
  GameConstants::currentLevel = 15;
  handler->SwitchPersons();
  // Level 15 has shown its own carried person, so level 14's is shown by hand. With both visible,
  // the checks can tell which of them HidePersonInHand() hides.
  handler->level14PersonInHand->setActive(true);
  handler->HidePersonInHand();
  EXPECT_FALSE(handler->level14PersonInHand->activeSelf());
  EXPECT_TRUE(handler->level15PersonInHand->activeSelf());
}

}  // namespace
}  // namespace skytest
