// The gameplay manager at the start of a level: the robot's paint, where the
// hero is placed, and which mission openings bring up the objective.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/robot/robot_paints.h"
#include "missions/ambulance_handler.h"
#include "missions/atmhack_script.h"
#include "missions/person_hit_handler.h"
#include "missions/push_person_roof_top.h"
#include "missions/roof_top_fire_handler.h"
#include "platform/subscriptions.h"
#include "tests/game/gameplay/manager_fixture.h"

namespace skytest {
namespace {

// Collects each announced objective in order. It must outlive the subscription that points at it,
// so it is declared before the Subscriptions object and destroyed after it.
struct Objectives {
  std::vector<std::string> texts;
  void announced(const std::string& text) { texts.push_back(text); }
};

using LevelStartTest = ManagerFixture;

TEST_F(LevelStartTest, TheChosenRobotIsPaintedBeforeTheFirstFrame) {
  // Set before start(), which runs no frame of its own, so the paint checked below was put on
  // while the level loaded or the manager was switched on.
  GameConstants::currentRobot = 3;
  start(3);
  EXPECT_EQ(robotArmour(*robot)->mainTexture(), robotPaints().robots[3]);
}

TEST_F(LevelStartTest, TheRobotIsPlacedAtTheStartAndItsCameraSwitchedOn) {
  start(3);
  // Switched off first, so that finding it on proves the start position did it.
  camera->setActive(false);
  sky::GameObject& spot = point(*engine.scene(), "Spot", nullptr, {12, 3, -4}, 60);
  LevelHandler::SetStartPosition.raise(spot.transform());
  EXPECT_EQ(robot->transform().position(), spot.transform().position());
  EXPECT_EQ(robot->transform().rotation(), spot.transform().rotation());
  EXPECT_TRUE(camera->activeSelf());
}

TEST_F(LevelStartTest, AFightingLevelPlacesTheFighterAndSwapsTheCameras) {
  start(11);
  // Both the robot and the fighter could take the start position, so the case also checks that the
  // robot has not moved.
  const glm::vec3 robotAt = robot->transform().position();
  sky::GameObject& spot = point(*engine.scene(), "Spot", nullptr, {12, 0, -4}, 60);
  LevelHandler::SetStartPosition.raise(spot.transform());
  EXPECT_EQ(fighter->transform().position(), spot.transform().position());
  EXPECT_EQ(robot->transform().position(), robotAt);
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_TRUE(fighterCamera->activeSelf());
  EXPECT_EQ(manager->playerController(), nullptr) << "no robot controller in a fighting level";
}

TEST_F(LevelStartTest, AFighterThatIsGoneIsFoundAgainByItsTag) {
  start(11);
  // The manager is off while the fighter is replaced, and switching it on again makes it search.
  // The newcomer shares only the tag with the old fighter, and no reference of the rig points to
  // it.
  manager->gameObject().setActive(false);
  robot->setActive(false);  // fighting levels leave the robot off
  engine.scene()->destroy(*fighter);
  // Lets the destruction take effect before the replacement is made.
  engine.frame(TestClock::kFrame);
  sky::GameObject& newcomer = engine.scene()->create("Fighter");
  newcomer.tag = tags::kPlayer;
  manager->gameObject().setActive(true);
  EXPECT_EQ(manager->punchingCharacter.get(), &newcomer);
}

TEST_F(LevelStartTest, TheObjectiveOpensForEachScenarioThatEndsButNotForTheAtmHack) {
  start(1);
  Objectives objectives;
  sky::Subscriptions subscriptions;
  subscriptions.add<&Objectives::announced>(LevelHandler::SetLevelObjectiveText, &objectives);

  atmhack_script::ShowLevelObjective.raise();
  EXPECT_TRUE(objectives.texts.empty());
  HiestHandler::ShowLevelObjective.raise();
  RoofTopFireHandler::ShowLevelObjective.raise();
  // Every opening announces the same text, so the number of entries is what tells: two raises, two
  // texts. The list is then cleared, and three more raises must give three.
  EXPECT_EQ(objectives.texts, (std::vector<std::string>{"Objective of level 1", "Objective of level 1"}));
  objectives.texts.clear();
  PersonHitHandler::ShowLevelObjective.raise();
  AmbulanceHandler::ShowLevelObjective.raise();
  PushPerson_RoofTop::ShowLevelObjective.raise();
  EXPECT_EQ(objectives.texts, std::vector<std::string>(3, "Objective of level 1"));
}

TEST_F(LevelStartTest, TheLevelKindAnnouncedIsKept) {
  start(8);
  advance(2.1);
  EXPECT_EQ(manager->currentLevelType(), LevelKind::Dual);
  // Level 8 gets its four criminals from the fixture's definition. By now the manager must have
  // heard both the kind and the target.
  EXPECT_EQ(manager->totalEnemiesToKill(), kTarget);
}

}  // namespace
}  // namespace skytest
