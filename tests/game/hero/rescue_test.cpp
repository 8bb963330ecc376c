// The rescue spots with the real robot: each reacts to the robot once, and to
// nothing else; and the swap of the lying people for the carried one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/person_switching_handler.h"
#include "hero/rescue_triggers.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/subscriptions.h"
#include "tests/game/hero/hero_fixture.h"

namespace skytest {
namespace {

// Counters instead of flags, so that a second report can be told from the first: "once" is what
// most cases here check.
struct Reports {
  int pickUps = 0, drops = 0, completions = 0;
  void pickedUp() { ++pickUps; }
  void dropped() { ++drops; }
  void completed() { ++completions; }
};

class RescueTest : public HeroFixture {
 protected:
  // Subscribes before load(), so a report raised while the scene starts would be counted too.
  // Calling load() from this body is sound: the members are already initialised, so the pointers
  // addParts() fills are not reset afterwards, and the virtual call already reaches this class's
  // override.
  RescueTest() {
    subscriptions.add<&Reports::pickedUp>(PickUpHandler::OnPickingPosition, &reports);
    subscriptions.add<&Reports::dropped>(DropPerson::OnDropingPosition, &reports);
    subscriptions.add<&Reports::completed>(FinalSpotHandler::LevelCompleteHandler, &reports);
    load();
    advance(0.5);  // the robot settles on the ground
  }
  // The channels are static and hold the address of reports, which dies with the fixture, so the
  // subscriptions must go first.
  ~RescueTest() override { subscriptions.clear(); }

  // A spot: a trigger volume, a marker as its first child and a drawn figure as its second.
  sky::GameObject& spot(sky::Scene& s, const char* name, glm::vec3 at) {
    sky::GameObject& o = s.create(name);
    o.transform().localPosition = at;
    // Centred 2 up with a height of 4, the volume spans y from 0 to 4, and 2 to each side of the
    // spot in x and z.
    o.add<sky::BoxCollider>(
        sky::BoxCollider::Settings{.size = {4, 4, 4}, .center = {0, 2, 0}, .trigger = true});
    // The order of the two children matters: the beacon takes index 0 and the figure index 1,
    // which is where figureShown() looks.
    s.create("Beacon", &o);
    sky::GameObject& figure = s.create("Figure", &o);
    figure.add<sky::MeshRenderer>({.mesh = sky::Mesh::box()});
    return o;
  }

  // The spots lie far enough apart for one visit at a time: their volumes cover z from 58 to 62,
  // 18 to 22 and -22 to -18. The origin is outside them all, so moving the robot there counts as
  // leaving.
  void addParts(sky::Scene& s) override {
    sky::GameObject& safe = spot(s, "SafeSpot", {0, 0, 60});
    // Switched off before its handler is added, so the safe spot starts out of play until the
    // pick-up, or a case, switches it on.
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
    // Kinematic and without gravity, so the car stays where a case puts it. It is parked at x =
    // 30, clear of all three volumes.
    car->add<sky::Rigidbody>({.useGravity = false, .isKinematic = true});
    car->add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = {2, 1.5f, 4}, .center = {0, 1, 0}});
    car->transform().localPosition = {30, 0, 0};
  }

  // Placing the robot is not enough by itself: the trigger is noticed when physics runs, hence the
  // 0.1 s. Cases that time something after a move must count this time in.
  void moveRobotTo(glm::vec3 at) {
    robot->transform().setPosition(at);
    advance(0.1);
  }
  // Looks at the renderer's switch, not at whether the object is active. It needs the child order
  // spot() sets up.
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

// The car gets the same 0.1 s in each volume that is enough for the robot in the cases below, and
// its box, from y = 0.25 to 1.75, lies inside the volume's height. Zero reports therefore mean it
// was ignored, not missed.
TEST_F(RescueTest, OnlyTheRobotSetsOffASpot) {
  for (glm::vec3 at : {glm::vec3(0, 0, 20), glm::vec3(0, 0, -20)}) {
    car->transform().setPosition(at);
    advance(0.1);
  }
  EXPECT_EQ(reports.pickUps, 0);
  EXPECT_EQ(reports.drops, 0);
  // The spot must also be unspent, or the robot arriving later would get nothing.
  EXPECT_FALSE(pickUp->once());
  EXPECT_TRUE(mapMarker->activeSelf());
}

TEST_F(RescueTest, ThePickUpSpotRevealsTheSafeSpotAndReportsOnce) {
  moveRobotTo({0, 0, 20});
  EXPECT_EQ(reports.pickUps, 1);
  EXPECT_TRUE(finalSpot->gameObject().activeSelf());
  EXPECT_FALSE(mapMarker->activeSelf());
  EXPECT_FALSE(figureShown(*pickUp));

  // Leaves the volume and enters it again, which makes a second entry for the handler to ignore.
  moveRobotTo({0, 0, 0});
  moveRobotTo({0, 0, 20});
  EXPECT_EQ(reports.pickUps, 1) << "coming back raises nothing";
  EXPECT_TRUE(finalSpot->gameObject().activeSelf());
}

TEST_F(RescueTest, TheDropSpotReportsOnce) {
  moveRobotTo({0, 0, -20});
  moveRobotTo({0, 0, 0});
  moveRobotTo({0, 0, -20});
  EXPECT_EQ(reports.drops, 1);
  EXPECT_FALSE(dropMarker->activeSelf());
  EXPECT_FALSE(figureShown(*drop));
}

TEST_F(RescueTest, TheSafeSpotStopsTheRobotAtOnceAndReportsTwoSecondsLater) {
  // Switched on by hand, which skips the pick-up that would otherwise reveal the spot.
  finalSpot->gameObject().setActive(true);
  // The robot arrives in flight, at the middle of the volume's height, so the stop is checked on a
  // flying robot and not just on a standing one.
  hero->StartFlying();
  advance(1);
  moveRobotTo({0, 2, 60});
  EXPECT_FALSE(hero->enabled()) << "the controller is off the moment the robot arrives";
  EXPECT_EQ(reports.completions, 0);
  EXPECT_TRUE(figureShown(*finalSpot));

  // The move has already used 0.1 s. With a delay of 2 s this step ends 1.9 s after the robot was
  // placed, and the next one at 2.1 s, so the report has to fall between them.
  advance(FinalSpotHandler::kReportDelay - 0.2);
  EXPECT_EQ(reports.completions, 0);
  advance(0.2);
  EXPECT_EQ(reports.completions, 1);
  EXPECT_FALSE(figureShown(*finalSpot));

  moveRobotTo({0, 0, 0});
  moveRobotTo({0, 2, 60});
  // Waits out a whole further delay, so that a second report, had the return visit started one,
  // would have arrived by now.
  advance(FinalSpotHandler::kReportDelay + 0.1);
  EXPECT_EQ(reports.completions, 1);
}

// One level's people: two lying at the spot (as in the three-person levels),
// the one the robot then holds, and a bystander no swap touches.
class PersonSwitchingTest : public testing::Test {
 protected:
  PersonSwitchingTest() {
    GameConstants::reset();
    engine.setPrefs(*prefs);
    engine.registerScene("Persons", [this](sky::Scene& s) {
      handler = &s.create("PersonSwitching").add<PersonSwitchingHandler>();
      for (const char* name : kPeople) {
        sky::GameObject& person = s.create(name);
        // Any name containing "InHand" starts hidden, so InHand and PlazaInHand are off while
        // Lying1, Lying2 and Bystander are on. changed() applies the same rule to tell what moved.
        person.setActive(std::string(name).find("InHand") == std::string::npos);  // lying persons are shown
        // The one person the handler knows in advance; the others reach it through the swap.
        if (std::string(name) == "PlazaInHand") handler->level14PersonInHand = &person;
      }
    });
    engine.loadScene("Persons");
  }
  ~PersonSwitchingTest() override { GameConstants::reset(); }

  static constexpr const char* kPeople[] = {"Lying1", "Lying2", "InHand", "Bystander", "PlazaInHand"};
  // Gives null for a name the scene lacks, which the "" case relies on. It must find inactive
  // roots too, as the carried persons start hidden.
  sky::GameObject* person(const char* name) const {
    for (sky::GameObject* root : engine.scene()->roots())
      if (root->name == name) return root;
    return nullptr;
  }
  // The persons whose shown state differs from the start: hidden lying ones and shown carried ones.
  std::vector<std::string> changed() const {
    std::vector<std::string> names;
    for (const char* name : kPeople) {
      const bool lying = std::string(name).find("InHand") == std::string::npos;
      // For a lying person the start is "on", so being off is a change; for a carried one it is
      // the reverse. After a swap of Lying1 for InHand the result is {"Lying1", "InHand"}.
      if (person(name)->activeSelf() != lying) names.push_back(name);
    }
    return names;
  }

  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  PersonSwitchingHandler* handler = nullptr;
};

struct SwitchCase {
  const char* name;
  std::vector<const char*> lying;  // "" for a person the scene lacks
  const char* inHand;              // null: the level lifts nobody
  // Null means that the swap must log nothing; otherwise exactly one line is expected.
  const char* note;
  std::vector<std::string> changed;  // in the order of kPeople
};

class PersonSwitchingTable : public PersonSwitchingTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(PersonSwitchingTable, TheLevelsSwapHidesItsLyingPeopleAndShowsTheOneHeld) {
  const SwitchCase& c = GetParam();
  // Set after the scene has loaded, so a level the handler had remembered at load would not be 9.
  GameConstants::currentLevel = 9;
  PersonSwap swap;
  // For "" this pushes a null pointer, which the swap has to pass over and still show the person
  // held.
  for (const char* name : c.lying) swap.lying.push_back(person(name));
  if (c.inHand) swap.inHand = person(c.inHand);
  if (c.note) swap.note = c.note;
  // Starts right before the swap, so lines logged while the scene loaded do not spoil the count.
  sky::log::LogCapture capture;
  handler->SwitchPersons(swap);
  EXPECT_EQ(handler->currentLevel(), 9);
  EXPECT_EQ(changed(), c.changed);
  EXPECT_EQ(capture.lines().size(), c.note ? 1u : 0u);
  EXPECT_TRUE(!c.note || capture.contains(c.note));
}

INSTANTIATE_TEST_SUITE_P(
    Swaps, PersonSwitchingTable,
    testing::Values(SwitchCase{"NobodyToLift", {}, nullptr, nullptr, {}},
                    SwitchCase{"OneLying", {"Lying1"}, "InHand", nullptr, {"Lying1", "InHand"}},
                    SwitchCase{
                        "TwoLying", {"Lying1", "Lying2"}, "InHand", nullptr, {"Lying1", "Lying2", "InHand"}},
                    SwitchCase{"WithADebugLine", {"Lying1"}, "InHand", "lying 2", {"Lying1", "InHand"}},
                    SwitchCase{"NobodyButADebugLine", {}, nullptr, "lying 1", {}},
                    SwitchCase{"APersonTheSceneLacks", {""}, "InHand", nullptr, {"InHand"}}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(PersonSwitchingTest, HidingTheCarriedPersonHidesThePlazasWhateverTheLevel) {
  GameConstants::currentLevel = 15;
  handler->SwitchPersons({.lying = {person("Lying1")}, .inHand = person("InHand")});
  // The plaza's person starts hidden and the swap did not touch it. Unless it is shown first, the
  // check below would hold without anything being hidden.
  person("PlazaInHand")->setActive(true);
  handler->HidePersonInHand();
  EXPECT_FALSE(person("PlazaInHand")->activeSelf());
  // The person the swap put in hand stays: the call acts on the handler's own person, not on the
  // last swap, even at level 15.
  EXPECT_TRUE(person("InHand")->activeSelf());
}

}  // namespace
}  // namespace skytest
