/*
 * Checks the robot's health arithmetic, the level-end guard, the double-health bonus and the parts
 * that appear in the scene on request. Cases call load() before touching the extension, which is
 * null until then, and collect the health reports through a subscription to a static channel.
 */
#include "hero/hero_controller_extension.h"

#include <gtest/gtest.h>

#include "platform/subscriptions.h"
#include "state/my_player_prefs.h"
#include "tests/game/hero/hero_fixture.h"

namespace skytest {
namespace {

// The handler is public because the cases are derived classes, and C++ refuses &Health::reported
// there for a protected member.
class Health : public HeroFixture {
 public:
  void reported(float value) { reports.push_back(value); }
  std::vector<float> reports;
  sky::Subscriptions subscriptions;
};

TEST_F(Health, DamageAndHealingStayWithinZeroAndTheTotal) {
  load();
  subscriptions.add<&Health::reported>(HeroControllerExtension::NormalizedHealthLeft, this);
  extension->ApplyDamage(30);
  extension->AddHealth(50);     // back to full, no more
  extension->ApplyDamage(500);  // more than is left
  // From 100: minus 30 gives 70, reported as 0.7; plus 50 is held at 100, so 1.0; minus 500 is
  // held at 0.
  EXPECT_EQ(reports, (std::vector<float>{0.7f, 1.0f, 0.0f}));
  EXPECT_EQ(extension->healthLeft, 0);
}

TEST_F(Health, AnEndedLevelIgnoresHits) {
  load();
  subscriptions.add<&Health::reported>(HeroControllerExtension::NormalizedHealthLeft, this);
  // The flags are raised one at a time, so either must block the hit by itself.
  for (bool* ended : {&GameConstants::levelComplete, &GameConstants::levelFailed}) {
    *ended = true;
    extension->ApplyDamage(10);
    *ended = false;
  }
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(extension->healthLeft, 100);
}

TEST_F(Health, TheDoubleHealthBonusDoublesOnceEvenWhenTheRobotComesBack) {
  // The bonus has to be stored before load(), as the doubled health is expected once the scene is
  // up.
  prefs->setInt(MyPlayerPrefs::doubleHealth, 1);
  load();
  EXPECT_EQ(extension->healthLeft, 200);
  EXPECT_EQ(extension->totalHealth, 200);
  robot->setActive(false);
  robot->setActive(true);
  EXPECT_EQ(extension->totalHealth, 200);
}

TEST_F(Health, WeaponsAndJetFlamesAreSwitchedOnWhenAsked) {
  load();
  EXPECT_EQ(robot->scene().find("MiniGun"), nullptr);
  extension->ShowWeaponary();
  EXPECT_NE(robot->scene().find("MiniGun"), nullptr);
  EXPECT_NE(robot->scene().find("RocketLauncher"), nullptr);
  extension->SetFlyParticles(true);
  EXPECT_NE(robot->scene().find("JetFlame_R"), nullptr);
  extension->SetFlyParticles(false);
  EXPECT_EQ(robot->scene().find("JetFlame_R"), nullptr);
}

}  // namespace
}  // namespace skytest
