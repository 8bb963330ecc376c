/*
 * Walks a robot through the tutorial, marker by marker, and checks which controls, texts and hints
 * are on at each stage. The Tutorial fixture builds the scene and starts it; the tests then move
 * the robot with put(), press the fly button by calling FlyButtonClicked(), and let time pass for
 * the fades and timed texts. The markers' trigger boxes notice the robot, and TutorialEar counts
 * what the handler raises. The last test stands apart and checks that a tutorial saved as done
 * switches its training ground off.
 */
#include "missions/tutorial_handler.h"

#include <gtest/gtest.h>

#include "missions/tutorial_show_enabler.h"
#include "missions/tutorial_walk_point.h"
#include "platform/input/input.h"
#include "platform/input/joystick.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/my_player_prefs.h"
#include "state/tags.h"
#include "tests/game/missions/mission_fixture.h"

namespace skytest {
namespace {

// Far enough apart that a mover touches at most one trigger: the boxes reach 2 units each way and
// the spheres 0.5.
constexpr glm::vec3 kFirstMarker{10, 0, 0}, kSecondMarker{30, 0, 0}, kAway{0, 0, -20};

// Counts what the tutorial tells the game.
class TutorialEar : public sky::Component {
 public:
  int joystickDisabled = 0;
  int ended = 0;

 protected:
  void onEnable() override {
    subscriptions.add<&TutorialEar::disabled>(TutorialHandler::DisableJoyStick, this);
    subscriptions.add<&TutorialEar::end>(TutorialHandler::LevelCompleteHandler, this);
  }
  void onDisable() override { subscriptions.clear(); }

 private:
  void disabled() { ++joystickDisabled; }
  void end() { ++ended; }
  sky::Subscriptions subscriptions;
};

class Tutorial : public MissionFixture {
 protected:
  Tutorial() {
    engine.addService(input, sky::ServicePhase::Input);
    engine.addService(physics, sky::ServicePhase::Simulation);
    load([this](sky::Scene& s, sky::GameObject& level) { build(s, level); });
    start();
  }
  // input and physics belong to this class and are destroyed before the base's engine, so the
  // scene is unloaded while both still exist.
  ~Tutorial() override { engine.unloadScene(); }

  sky::GameObject& mover(sky::Scene& s, const char* name, const char* tag) {
    sky::GameObject& o = s.create(name);
    o.tag = tag;
    o.transform().localPosition = kAway;
    // Kinematic, so neither gravity nor a push moves it from where a test puts it.
    o.add<sky::Rigidbody>().setKinematic(true);
    o.add<sky::SphereCollider>(sky::SphereCollider::Settings{.radius = 0.5f});
    return o;
  }
  sky::GameObject& marker(sky::Scene& s, const char* name, glm::vec3 at, bool last) {
    sky::GameObject& o = child(s, name);
    o.transform().localPosition = at;
    o.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = glm::vec3(4), .trigger = true});
    auto& point = o.add<TutorialWalkPoint>();
    // Reads the fixture's handle, so build() must fill in tutorial before it makes a marker.
    point.tutorialHandler = tutorial;
    point.isLevelComplete = last;
    return o;
  }
  void build(sky::Scene& s, sky::GameObject& level) {
    ear = &s.create("Ear").add<TutorialEar>();
    robot = &mover(s, "Robot", tags::kPlayer);
    car = &mover(s, "Car", tags::kUntagged);
    sky::GameObject& ui = child(s, "Ui");
    ui.add<sky::Canvas>();
    tutorial = &level.add<TutorialHandler>();
    TutorialHandler& t = *tutorial;
    // The {fly} in the last text is replaced by the fly word of the device used last: T for the
    // keyboard, the FLY button for touch.
    t.tutorialTexts = {"walk", "look", "fly", "flying", "jet", "second", "land with {fly}"};
    t.controlWords[static_cast<size_t>(sky::InputDevice::Keyboard)].fly = "T";
    t.controlWords[static_cast<size_t>(sky::InputDevice::Touch)].fly = "the FLY button";
    t.tutorialHeading = &child(s, "Heading", false);
    t.tutorialTextField = &t.tutorialHeading->add<sky::Text>();
    t.joyStickButton = &child(s, "Stick", false);
    t.joyStickButton->add<sky::Joystick>();
    t.FlyButton = &child(s, "Fly", false);
    t.touchDetails = {&child(s, "LookPad", false), &child(s, "LookHint", false)};
    t.pointerToFly = &child(s, "Pointer", false);
    t.playerPoint = &marker(s, "FirstMarker", kFirstMarker, false);
    t.mapData = &child(s, "Map", false);
    t.secondPosition = &marker(s, "SecondMarker", kSecondMarker, true);
    // marker() makes it switched on, so it is put off here until the flight's texts are through.
    t.secondPosition->setActive(false);
    t.StartPosition = &child(s, "Start");
    t.myPlayer = robot;
    t.blackImage = &child(s, "Black", false).add<sky::Image>();
    t.fadeDelay = 0.02f;
  }

  void put(sky::Handle<sky::GameObject>& who, glm::vec3 at) {
    who->transform().localPosition = at;
    // Moving the transform alone raises nothing; the time lets a physics step find the overlap.
    advance(0.1);
  }
  std::string text() const { return tutorial->tutorialTextField->text(); }
  bool on(const sky::Handle<sky::GameObject>& o) const { return o->activeInHierarchy(); }

  sky::Input input;
  sky::PhysicsWorld physics;
  sky::Handle<TutorialHandler> tutorial;
  sky::Handle<TutorialEar> ear;
  sky::Handle<sky::GameObject> robot, car;
};

TEST_F(Tutorial, OnlyTheRobotEndsTheWalkAndOnlyOnce) {
  advance(3);  // the opening fade
  EXPECT_EQ(text(), "walk");
  EXPECT_TRUE(on(tutorial->joyStickButton));
  put(car, kFirstMarker);
  EXPECT_TRUE(on(tutorial->playerPoint)) << "a car at the marker is no robot";
  EXPECT_EQ(ear->joystickDisabled, 0);

  put(robot, kFirstMarker);
  EXPECT_FALSE(on(tutorial->playerPoint));
  EXPECT_FALSE(on(tutorial->joyStickButton));
  EXPECT_EQ(ear->joystickDisabled, 1);
  advance(3);  // the fade puts it back at the start
  EXPECT_EQ(robot->transform().position(), tutorial->StartPosition->transform().position());
  // Switched on by hand, since the first visit put it off; a second visit must not raise the event
  // again.
  tutorial->playerPoint->setActive(true);
  put(robot, kFirstMarker);
  EXPECT_EQ(ear->joystickDisabled, 1) << "the marker counts the robot once";
}

TEST_F(Tutorial, TheFlyButtonShowsForTheTakeOffAndAtTheSecondMarkerOnly) {
  advance(3);
  put(robot, kFirstMarker);
  advance(3);  // the fade
  EXPECT_EQ(text(), "look");
  EXPECT_TRUE(on(tutorial->touchDetails[1]));
  EXPECT_FALSE(on(tutorial->FlyButton));
  advance(6);
  EXPECT_EQ(text(), "fly");
  EXPECT_FALSE(on(tutorial->touchDetails[1]));
  ASSERT_TRUE(on(tutorial->FlyButton));

  tutorial->FlyButtonClicked();
  EXPECT_FALSE(on(tutorial->FlyButton));
  EXPECT_TRUE(on(tutorial->touchDetails[0])) << "the look pad comes back for the flight";
  advance(12.1);
  EXPECT_EQ(text(), "second");
  EXPECT_TRUE(on(tutorial->secondPosition));
  EXPECT_TRUE(on(tutorial->mapData));
  EXPECT_FALSE(on(tutorial->FlyButton)) << "no way to end the tutorial before the second marker";

  put(robot, kSecondMarker);
  EXPECT_EQ(text(), "land with T") << "in the words of the keyboard, pressed last";
  // No click and no new step of the tutorial here: noting a touch is enough to have the shown text
  // rewritten.
  input.noteTouch();
  advance(0.1);
  EXPECT_EQ(text(), "land with the FLY button") << "a finger on the screen: the words change with it";
  EXPECT_FALSE(on(tutorial->secondPosition));
  ASSERT_TRUE(on(tutorial->FlyButton));
  EXPECT_EQ(ear->joystickDisabled, 2);

  tutorial->FlyButtonClicked();
  EXPECT_FALSE(on(tutorial->tutorialHeading));
  // With the 0.2 s that follows, this brackets the end at four seconds after the landing click.
  advance(3.9);
  EXPECT_EQ(ear->ended, 0);
  advance(0.2);
  EXPECT_EQ(ear->ended, 1);
  // Another second shows that the end is raised once and that the tutorial's own object has gone
  // off.
  advance(1);
  EXPECT_FALSE(tutorial->gameObject().activeSelf());
  EXPECT_EQ(ear->ended, 1);
}

TEST_F(MissionFixture, ADoneTutorialRemovesWhatOnlyItsPlayersMeet) {
  for (const int done : {0, 1}) {
    // Saved before the scene loads, so the value is there when the enabler starts; 0 must leave
    // the ground on and 1 must take it off.
    prefs->setInt(MyPlayerPrefs::Tutorial_Done, done);
    sky::Handle<sky::GameObject> ground;
    load([&](sky::Scene& s, sky::GameObject&) {
      ground = &child(s, "TrainingGround");
      auto& enabler = ground->add<Tutorial_Show_Enabler>();
      enabler.car = &child(s, "Car");
      enabler.transformButton = &child(s, "Barrier");
    });
    start();
    advance(0.1);
    EXPECT_EQ(ground->activeSelf(), done == 0) << done;
  }
}

}  // namespace
}  // namespace skytest
