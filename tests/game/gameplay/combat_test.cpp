// The gameplay manager's weapons and kill counter: minigun damage, the finish
// of a shooting level, the rescue stage of a dual one, waves, the equip pulse,
// and leaving a level through "Loading".

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "enemies/character_damage.h"
#include "hero/hero_camera.h"
#include "levels/level_end_handler.h"
#include "levels/pause_handler.h"
#include "missions/robot_battle_handler.h"
#include "platform/log.h"
#include "state/layers.h"
#include "state/progress.h"
#include "tests/game/gameplay/manager_fixture.h"
#include "weapons/mini_gun_fire_script_handler.h"

namespace skytest {
namespace {

using CombatTest = ManagerFixture;

// The set drops repeats, so one comparison proves two things: nothing outside the five values is
// drawn, a fraction included, and each of the five does turn up. With even odds, 2000 draws would
// all but never miss one of them.
TEST_F(CombatTest, MinigunDamageIsEveryWholeNumberFromThreeToSeven) {
  start(1);
  std::set<float> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(manager->drawMinigunDamage());
  EXPECT_EQ(seen, (std::set<float>{3, 4, 5, 6, 7}));
}

TEST_F(CombatTest, AMinigunHitDamagesTheEnemyAndAHitOnSceneryIsSkipped) {
  start(1);
  sky::GameObject& enemy = engine.scene()->create("Criminal");
  auto& health = enemy.add<CharacterDamage>();
  // The lamp carries no CharacterDamage, so a hit on it has no health to lower.
  sky::GameObject& lamp = engine.scene()->create("Lamp");

  // The hit is raised by hand, so only the manager's answer to it is under test, not the gun. The
  // bounds below count on a new CharacterDamage starting at 100: a draw of 3 leaves 97, a draw of
  // 7 leaves 93.
  MiniGun_FireScript_Handler::GunBulletsFired.raise(enemy);
  EXPECT_GE(health.hitPoints, 100 - GamePlayManager::kMaxMinigunDamage);
  EXPECT_LE(health.hitPoints, 100 - GamePlayManager::kMinMinigunDamage);

  // Made after the enemy's hit, so that only what the lamp's hit logs is counted.
  sky::log::LogCapture capture;
  MiniGun_FireScript_Handler::GunBulletsFired.raise(lamp);
  EXPECT_EQ(capture.count("Lamp"), 1);
}

// One level and what its last kill must bring. The two outcomes are separate fields because a
// level may have neither, as level 7 does.
struct KillCase {
  const char* name;
  int level;
  bool slowMotion;     // a shooting finish
  const char* rescue;  // the heist whose rescue opens, or null
};

class KillCounter : public ManagerFixture, public testing::WithParamInterface<KillCase> {
 protected:
  // The fixture switches each pick-up spot off when it makes the heist, so a spot that is on means
  // the rescue stage has opened.
  bool opened(HiestHandler* heist) const { return heist->pickingPosition->activeSelf(); }
};

TEST_P(KillCounter, TheLastKillOfTheTargetEndsTheStage) {
  const KillCase& c = GetParam();
  start(c.level);
  advance(2.1);
  // Levels above the simple ones may still be waiting for their target: give it.
  if (manager->totalEnemiesToKill() == 0) LevelHandler::SetEnemiesToKill.raise(kTarget);
  // Read from the manager instead of taken from a constant, since the levels differ: 5 for level
  // 1, 4 for the dual ones.
  const int target = manager->totalEnemiesToKill();
  ASSERT_GT(target, 0);

  // Counts from 1 and so stops one kill short: with a target of 4 it raises three. The short wait
  // after it gives a finish that came too early time to show in the time scale.
  for (int i = 1; i < target; ++i) CharacterDamage::EnemyKilled.raise();
  advance(0.1);
  EXPECT_EQ(engine.timeScale(), 1);
  CharacterDamage::EnemyKilled.raise();
  EXPECT_EQ(manager->enemiesKilledSoFar(), target);
  // The manager's own count is checked straight after the raise, but the HUD's text is read only
  // once a frame has run.
  engine.frame(TestClock::kFrame);
  EXPECT_EQ(hud->criminalCount->text(), std::to_string(target) + "/" + std::to_string(target));

  // A null rescue makes the expected value false for all four heists, so level 7 checks that none
  // opens. For level 10 only the heist object named "MuseumHeist" is expected to be open.
  for (HiestHandler* heist : {police, museum, streetTerror, roofTop})
    EXPECT_EQ(opened(heist), c.rescue && heist->gameObject().name == c.rescue) << heist->gameObject().name;
  // Cases without the slow finish end here: three seconds on, time still runs at normal speed and
  // the level is still not complete.
  if (!c.slowMotion) {
    advance(3);
    EXPECT_EQ(engine.timeScale(), 1);
    EXPECT_FALSE(GameConstants::levelComplete) << "a dual level is won by its rescue";
    return;
  }
  EXPECT_DOUBLE_EQ(engine.timeScale(), GamePlayManager::kSlowMotion);
  // The two waits add up to 0.05 s more than kSlowMotionFinish, so the checks fall on either side
  // of the finish. The second also sees normal speed restored.
  advance(GamePlayManager::kSlowMotionFinish - 0.05);
  EXPECT_FALSE(GameConstants::levelComplete);
  advance(0.1);
  EXPECT_TRUE(GameConstants::levelComplete);
  EXPECT_EQ(engine.timeScale(), 1);
}

// Each rescue name must match the name the fixture gives that heist's object, and the level needs
// its kind and stage in ManagerFixture::define. A number left out there becomes a rescue level.
INSTANTIATE_TEST_SUITE_P(Levels, KillCounter,
                         testing::Values(KillCase{"ShootingLevel1", 1, true, nullptr},
                                         KillCase{"DualLevel7HasNoRescueToOpen", 7, false, nullptr},
                                         KillCase{"DualLevel8", 8, false, "PoliceHeist"},
                                         KillCase{"DualLevel9", 9, false, "PoliceHeist"},
                                         KillCase{"DualLevel10", 10, false, "MuseumHeist"},
                                         KillCase{"ContractLevel12", 12, false, "StreetTerrorHeist"},
                                         KillCase{"ContractLevel13", 13, false, "RoofTopHeist"}),
                         [](const testing::TestParamInfo<KillCase>& info) {
                           // This becomes the end of the test's name, so GoogleTest needs it to be
                           // unique in the table and made of letters, digits and underscores only.
                           return std::string(info.param.name);
                         });

// Both police stations stage a police heist: the last kill opens the pick-up
// spot of the station being played, not that of the heist the manager holds.
TEST_F(CombatTest, TheLastKillOpensThePickUpSpotOfTheHeistOnThePlayedLevel) {
  start(9);
  advance(2.1);
  // Child 9 is level 9, as the fixture makes the levels in order from 0. Without a heist of its
  // own, the same level opens the manager's police heist, which is what the DualLevel9 row above
  // checks.
  auto& own = levelHandler->gameObject().child(9)->add<HiestHandler>();
  own.pickingPosition = &engine.scene()->create("SecondStationPickUp");
  own.pickingPosition->setActive(false);
  for (int i = 0; i < manager->totalEnemiesToKill(); ++i) CharacterDamage::EnemyKilled.raise();
  EXPECT_TRUE(own.pickingPosition->activeSelf());
  EXPECT_FALSE(police->pickingPosition->activeSelf()) << "the other station's yard stays shut";
}

TEST_F(CombatTest, FromTheAirTheMinigunBringsDownWhatTheCameraLooksAt) {
  start(1);
  robot->get<HeroCamera>()->shoulderOffset = 0;  // straight behind, so the robot is in the way
  advance(0.5);
  hero()->StartFlying();
  // The robot must be in the air before the weapons are called for, or the case would cover the
  // shot from the ground instead.
  ASSERT_TRUE(advanceUntil(3, [&] { return hero()->PlayerState(); }));
  advance(1);
  LevelHandler::ShowWeaponary.raise();

  // A criminal 40 m down the camera's line of sight, with the robot in between.
  const sky::Transform& lens = camera->child(0)->transform();
  sky::GameObject& criminal = engine.scene()->create("Criminal");
  criminal.tag = tags::kEnemy;
  criminal.layer = kEnemyLayer;
  // Worked out once, after the camera has had a second to settle behind the robot. The criminal
  // does not follow the lens afterwards.
  criminal.transform().localPosition = lens.position() + lens.forward() * 40.0f;
  criminal.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = glm::vec3(3)});
  auto& health = criminal.add<CharacterDamage>();
  // At 3 to 7 points a hit, 30 points take between five and ten hits, so a single lucky bullet
  // cannot end it.
  health.hitPoints = 30;
  // Proves the setting before the fight: a plain ray from the lens stops at the robot. A minigun
  // that took the first thing on that line would never reach the criminal.
  const auto first = world.linecast(lens.position(), criminal.transform().position());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject, robot) << "the robot itself stands in the line of sight";
  // Taken once the criminal stands in place, so the time to its death can be held against the
  // lock-on time.
  const double placed = engine.time().time;

  ASSERT_TRUE(advanceUntil(3, [&] { return !health.alive(); }));
  EXPECT_GE(engine.time().time - placed, MiniGun_FireScript_Handler::kLockOnTime) << "after the lock-on";
  // Nothing in this case raises EnemyKilled by hand, so the count shows that a real death reaches
  // the manager.
  EXPECT_EQ(manager->enemiesKilledSoFar(), 1);
}

TEST_F(CombatTest, WithoutATargetTheCounterFirstShowsTenSecondsIn) {
  start(3);  // a rescue level: no kill target is announced
  // Emptied first, so that any text found later was written after this point and not left over
  // from the layout.
  hud->criminalCount->setText("");
  // The checks fall 0.1 s before and 0.1 s after kFirstEnemyBar. With no kills and no target the
  // counter reads "0/0".
  advance(GamePlayManager::kFirstEnemyBar - 0.1);
  EXPECT_EQ(hud->criminalCount->text(), "");
  advance(0.2);
  EXPECT_EQ(hud->criminalCount->text(), "0/0");
}

TEST_F(CombatTest, ALevelWithWavesHealsOnEveryKillAndStartsAfreshWhenAWaveFalls) {
  start(17);
  advance(2.1);
  // The fixture gives level 17 no criminal count, so the case announces the target itself.
  LevelHandler::SetEnemiesToKill.raise(3);
  // Health is lowered first so that three heals have room to show.
  extension()->ApplyDamage(50);
  const float before = extension()->healthLeft;
  for (int kill = 1; kill <= 3; ++kill) {
    CharacterDamage::EnemyKilled.raise();
    EXPECT_FLOAT_EQ(extension()->healthLeft, before + GamePlayManager::kHealthPerWaveKill * kill);
  }
  // The third kill meets the target of 3, yet the count is back at 0 and time does not slow: a
  // fallen wave is not a finish.
  EXPECT_EQ(manager->enemiesKilledSoFar(), 0);
  EXPECT_EQ(engine.timeScale(), 1);
  advance(2);
  EXPECT_FALSE(GameConstants::levelComplete);
}

// The battle's next wave comes when a wave falls: the counter follows the kills,
// the wave is paid, and the new wave's size is the new target.
TEST_F(CombatTest, AFallenWaveIsPaidAndTheLevelsBattleSendsTheNextOne) {
  start(17);
  sky::Scene& scene = *engine.scene();
  sky::GameObject& arena = scene.create("Arena");
  auto& battle = arena.add<RobotBattleHandler>();
  battle.enemyTemplate = &scene.create("Drone", &arena);
  battle.enemyTemplate->setActive(false);
  for (int i = 0; i < 4; ++i) battle.spawnPositions.emplace_back(&scene.create("SpawnPoint", &arena));
  // Equal limits leave nothing to chance: the next wave is always three strong.
  battle.minimumEnemiesToSpawn = battle.maximumEnemiesToSpawn = 3;
  // The fixture's rig is given no battle, so the case hands over its own before the first kill.
  manager->robotBattleHandler = &battle;
  // Read before the kills, so the payment is checked as a difference, whatever the purse held.
  const int coins = Progress(*prefs).coins();
  RobotBattleHandler::SetEnemiesToKill.raise(2);
  CharacterDamage::EnemyKilled.raise();
  engine.frame(TestClock::kFrame);
  EXPECT_EQ(hud->criminalCount->text(), "1/2");
  CharacterDamage::EnemyKilled.raise();
  // The first wave of two was only announced by hand, so the one wave counted here is the one the
  // second kill sent for.
  EXPECT_EQ(battle.wavesSpawned(), 1);
  EXPECT_EQ(Progress(*prefs).coins(), coins + kCoinsPerWave);
  engine.frame(TestClock::kFrame);
  EXPECT_EQ(hud->criminalCount->text(), "0/3");
  EXPECT_EQ(manager->totalEnemiesToKill(), 3);
}

// Each press flips doCombat at once and flips it back when its pulse ends. Presses at 0 and 0.05 s
// give on, off; the pulses end by 0.12 and 0.19 s and give on, off again. Four flips cancel out,
// so a press inside a pulse does no lasting harm. The checks hold for a pulse longer than 0.07 s
// and no longer than 0.12 s.
TEST_F(CombatTest, EquipPressedTwiceWithinAPulseLeavesCombatAsItWas) {
  start(1);
  HeroCtrl& controller = *hero();
  GpUiManager::OnEquipWeaponPressed.raise();
  EXPECT_TRUE(controller.doCombat);
  advance(0.05);
  GpUiManager::OnEquipWeaponPressed.raise();
  EXPECT_FALSE(controller.doCombat);
  advance(0.07);  // the first pulse ends
  EXPECT_TRUE(controller.doCombat);
  advance(0.07);  // and the second
  EXPECT_FALSE(controller.doCombat);
}

TEST_F(CombatTest, NextRestartAndHomeLeaveTheLevelThroughLoading) {
  for (const sky::Channel<>* leave : {&LevelEndHandler::OnNextPressed, &LevelEndHandler::OnRestartPressed,
                                      &PauseHandler::OnRestartPressed}) {
    // Each round ends in "Loading", so the level is loaded afresh for the next channel.
    start(1);
    leave->raise();
    EXPECT_TRUE(hud->dummyLoading->activeSelf()) << leave->name() << ": the loading cover first";
    EXPECT_EQ(engine.scene()->name(), "Level") << "the scene stays for the rest of the frame";
    // The change of scene takes effect in this frame. From here on the fixture's pointers into the
    // old level must not be used, so the checks below ask only the engine.
    engine.frame(TestClock::kFrame);
    ASSERT_NE(engine.scene(), nullptr);
    EXPECT_EQ(engine.scene()->name(), "Loading") << leave->name();
  }
}

}  // namespace
}  // namespace skytest
