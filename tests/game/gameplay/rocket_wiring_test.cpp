// The rocket through the gameplay manager: the button's cool-down, its ring
// and the launch sound, the damage of a hit and of a volume.

#include <gtest/gtest.h>

#include "enemies/character_damage.h"
#include "hud/rocket_cool_down_ring.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "state/hud_names.h"
#include "tests/game/gameplay/manager_fixture.h"
#include "weapons/homing_missile_launcher.h"
#include "weapons/launcher_mechanics_handler.h"
#include "weapons/rocket_damage_area_handler.h"

namespace skytest {
namespace {

// Runs the rocket through a live gameplay scene and checks what the manager makes of it. Most
// steps enter by raising a static event by hand (a button press, a rocket hit, a hit volume); the
// last one lets physics report the overlap instead. Each test calls armed() first, because the
// button and launcher helpers reach through the HUD and manager without null checks.
class RocketWiring : public ManagerFixture {
 protected:
  void armed() {
    start(1);
    advance(9.5);  // the level hands the robot its weapons
    hud->ShowControls(*hud->objectiveDialogue);
    clock.frames(1);
  }
  sky::Button& button() const { return *hud->rocketLauncherButton; }
  RocketCoolDownRing& ring() const { return *button().gameObject().get<RocketCoolDownRing>(); }
  // False as well when a parent of the ring is switched off, so the controls must be on screen for
  // this to say anything about the ring itself.
  bool ringShown() const { return ring().ring->gameObject().activeInHierarchy(); }
  LauncherMechanics_Handler& launcher() const { return *manager->rocketLauncherHandler; }
  sky::GameObject& enemy(const char* name, float hitPoints) {
    sky::GameObject& e = engine.scene()->create(name);
    e.tag = tags::kEnemy;
    e.add<CharacterDamage>().hitPoints = hitPoints;
    return e;
  }
  HomingMissile_Launcher& rocket() {
    sky::GameObject& r = engine.scene()->instantiate(*launcher().rocket);
    r.transform().localPosition = {0, 200, 0};  // far from everything
    r.setActive(true);
    return *r.get<HomingMissile_Launcher>();
  }
};

TEST_F(RocketWiring, APressLocksTheButtonForTenSecondsWithItsRingFillingAndOneLaunchSound) {
  armed();
  ASSERT_TRUE(button().interactable());
  EXPECT_FALSE(ringShown());

  GpUiManager::OnRocketFirePressed.raise();
  EXPECT_FALSE(button().interactable());
  EXPECT_TRUE(ringShown());
  EXPECT_TRUE(soundManager().rocketFireSound->isPlaying());
  EXPECT_TRUE(soundManager().playRocketSoundOnce);

  advance(LauncherMechanics_Handler::kCoolDown / 2);
  EXPECT_NEAR(ring().ring->fillAmount(), 0.5f, 0.02f);
  // Silenced by hand first, so that isPlaying() can only turn true again if the next call restarts
  // the sound.
  soundManager().rocketFireSound->stop();
  soundManager().SetRocketFiredSound(true);  // asked again within the cycle: not heard again
  EXPECT_FALSE(soundManager().rocketFireSound->isPlaying());
  EXPECT_FALSE(button().interactable());

  // The two halves add up to the whole cool-down; the extra 0.05 s carries the clock past its end.
  advance(LauncherMechanics_Handler::kCoolDown / 2 + 0.05);
  EXPECT_TRUE(button().interactable());
  EXPECT_FALSE(ringShown());
  EXPECT_FALSE(soundManager().playRocketSoundOnce) << "the next press is heard";
}

TEST_F(RocketWiring, ARocketHitRemovesTheRocketAndDamagesTheEnemy) {
  armed();
  sky::GameObject& criminal = enemy("Criminal", 300);
  HomingMissile_Launcher& fired = rocket();
  // The handle turns false once the object is destroyed, whereas `fired` would dangle and must not
  // be touched after the removal.
  const sky::Handle<sky::GameObject> rocketObject = &fired.gameObject();
  HomingMissile_Launcher::RocketFired.raise(criminal, fired);
  EXPECT_EQ(criminal.get<CharacterDamage>()->hitPoints, 300 - GamePlayManager::kRocketDamage);
  clock.frames(1);
  EXPECT_FALSE(rocketObject);
}

TEST_F(RocketWiring, AnEnemysVolumeDamagesItsEnemyAndOneWithoutAnEnemyStillTakesTheRocket) {
  armed();
  sky::GameObject& criminal = enemy("Criminal", 300);
  // The volume is a child of the enemy and has no CharacterDamage of its own, so the damage has to
  // find its way to the parent.
  sky::GameObject& volume = engine.scene()->create("RocketVolume", &criminal);
  RocketDamage_AreaHandler::RocketHitArea.raise(volume);
  EXPECT_EQ(criminal.get<CharacterDamage>()->hitPoints, 300 - GamePlayManager::kRocketDamage);

  // A volume marked as an enemy's but hung on scenery.
  sky::GameObject& lamp = engine.scene()->create("Lamp");
  lamp.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = glm::vec3(4), .trigger = true});
  lamp.add<RocketDamage_AreaHandler>().isEnemy = true;
  // The same point where rocket() puts its rocket, which therefore starts inside the 4-unit
  // trigger without having to fly there.
  lamp.transform().localPosition = {0, 200, 0};
  sky::log::LogCapture capture;
  HomingMissile_Launcher& fired = rocket();
  const sky::Handle<sky::GameObject> rocketObject = &fired.gameObject();
  // Only the launcher component is switched off; the object stays active and can still overlap the
  // trigger.
  fired.setEnabled(false);  // held in the volume
  clock.frames(2);
  EXPECT_EQ(capture.count("Lamp"), 1) << "no damage, one line";
  advance(RocketDamage_AreaHandler::kRemoveDelay + 0.05);
  EXPECT_FALSE(rocketObject);
}

}  // namespace
}  // namespace skytest
