// What a player sees of a criminal in a fight: its gun flashes at every shot,
// a miss throws sparks and dust where it lands, a shot on the robot is told
// with the muzzle it left, the robot's bullets flicker on its body and it goes
// down in a puff.

#include <gtest/gtest.h>

#include <vector>

#include "content/levels/criminal_looks.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace skytest {
namespace {

class FightLooks : public EnemyFixture {
 protected:
  void addParts(sky::Scene& s) override { level_parts::dressCriminalFight(s, *criminal); }
  void loadQuiet() {
    load();
    ai->setEnabled(false);
    gun->inaccuracy = 0;
    subscriptions.add<&FightLooks::onShotFrom>(NPCAttack::PlayerShotFrom, this);
  }
  void onShotFrom(glm::vec3 from) { shotsFrom.push_back(from); }
  static size_t inFlight(const sky::Handle<sky::ParticleSystem>& look) { return look->particles().size(); }

  std::vector<glm::vec3> shotsFrom;
};

TEST_F(FightLooks, AMissFlashesAtTheMuzzleAndLandsInSparksAndDust) {
  loadQuiet();
  advance(0.5);
  EXPECT_EQ(inFlight(gun->muzzleFlash), 0u) << "no flash before a shot";
  wall->transform().localPosition = {0, 2, 10};
  wall->setActive(true);
  world.syncTransforms();
  const auto hit = gun->Shoot(NPCAttack::bodyCentre(*robot));
  ASSERT_TRUE(hit);
  ASSERT_GT(inFlight(gun->muzzleFlash), 0u);
  EXPECT_LT(glm::distance(gun->muzzleFlash->particles()[0].position, gun->muzzle()), 0.05f);
  for (const auto* look : {&gun->impactSparks, &gun->impactDust}) {
    EXPECT_GT(inFlight(*look), 0u);
    EXPECT_LT(glm::distance((*look)->transform().position(), hit->point), 1e-3f);
  }
  EXPECT_TRUE(shotsFrom.empty());
  advance(1.5);
  EXPECT_EQ(inFlight(gun->muzzleFlash) + inFlight(gun->impactSparks) + inFlight(gun->impactDust), 0u);
}

TEST_F(FightLooks, AShotOnTheRobotOrItsShieldIsToldWithItsMuzzleAndThrowsNoSparks) {
  loadQuiet();
  forwardShotsToTheRobot();
  for (bool shieldUp : {false, true}) {
    shotsFrom.clear();
    GameConstants::shield_check = shieldUp;
    gun->Shoot(NPCAttack::bodyCentre(*robot));
    ASSERT_EQ(shotsFrom.size(), 1u) << "shield up: " << shieldUp;
    EXPECT_LT(glm::distance(shotsFrom[0], gun->muzzle()), 1e-3f);
  }
  EXPECT_EQ(inFlight(gun->impactSparks) + inFlight(gun->impactDust), 0u);
  EXPECT_GT(inFlight(gun->muzzleFlash), 0u);
}

TEST_F(FightLooks, TheRobotsHitsFlickerOnTheBodyAndTheDeathPuffs) {
  loadQuiet();
  damage->hitPoints = 100;
  std::vector<bool> flashed;
  for (int i = 0; i < 2 * CharacterDamage::kFlashEvery + 1; ++i) {
    advance(0.2);  // the last flash is gone
    hit(1);
    flashed.push_back(inFlight(damage->hitFlash) > 0);
  }
  std::vector<bool> expected(flashed.size(), false);
  for (size_t i = 0; i < expected.size(); i += CharacterDamage::kFlashEvery) expected[i] = true;
  EXPECT_EQ(flashed, expected);

  EXPECT_FALSE(damage->deathEffect->activeInHierarchy());
  hit(1000);
  ASSERT_TRUE(damage->deathEffect->activeInHierarchy());
  size_t puffed = 0;
  for (const sky::GameObject* part : damage->deathEffect->children())
    puffed += part->get<sky::ParticleSystem>()->particles().size();
  EXPECT_GT(puffed, 0u);
}

}  // namespace
}  // namespace skytest
