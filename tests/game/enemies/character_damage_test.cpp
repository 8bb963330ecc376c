/*
 * Checks what hits do to an enemy: hit points, the flinch, the death and its count, the body's
 * removal, the limp fall and the spawner's tally. Tests build the scene with load(), strike
 * through the fixture's hit() or CharacterDamage::applyTo(), and let time pass with advance().
 * Fixtures derived from EnemyFixture put their extra parts on the criminal in addParts(). Pointers
 * such as criminal, damage and ai are shared by the tests and are used only once the scene is
 * built, so load() comes before the first hit.
 */
#include "enemies/character_damage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "enemies/enemy_spawner.h"
#include "platform/animation/animation.h"
#include "platform/log.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace skytest {
namespace {

// Two equal keys at 0 and 1 give the clip a length without any movement, and looping keeps it from
// running out before a test asks isPlaying().
std::shared_ptr<sky::AnimationClip> still(const char* name) {
  auto clip = std::make_shared<sky::AnimationClip>(name, sky::WrapMode::Loop);
  clip->positionKey("", 0, {0, 0, 0}).positionKey("", 1, {0, 0, 0});
  return clip;
}

class Damage : public EnemyFixture {
 protected:
  void addParts(sky::Scene&) override {
    // Nothing plays by itself, so a clip found playing was started by the code under test.
    auto& clips = criminal->add<sky::Animation>({.playAutomatically = false});
    for (const char* name : {"idle", "hit", "death"}) clips.addClip(still(name));
  }
  sky::Animation& clips() { return *criminal->get<sky::Animation>(); }
};

TEST_F(Damage, MinigunHitsFlinchOnTheThirtiethAndKillOnceOnTheHitThatCrossesZero) {
  load();
  countKills();
  // 29 hits of 3 take 87 and leave 13, with no flinch yet.
  for (int i = 1; i <= 29; ++i) hit(3);
  EXPECT_FALSE(clips().isPlaying("hit"));
  hit(3);  // the 30th: 90 taken
  EXPECT_TRUE(clips().isPlaying("hit"));
  EXPECT_FLOAT_EQ(damage->hitPoints, 10);
  hit(7);
  EXPECT_EQ(kills, 0);
  EXPECT_EQ(criminal->tag, tags::kEnemy);
  // 10 - 7 left 3, and 3 - 7 would be -4, yet the hit points are expected to stop at exactly 0.
  hit(7);  // crosses 0
  EXPECT_EQ(damage->hitPoints, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(criminal->tag, tags::kUntagged);
  EXPECT_TRUE(clips().isPlaying("death"));
  // Hits on the dead change nothing: the count stays at 30 + 2 = 32 and no second kill is
  // reported.
  for (int i = 0; i < 5; ++i) hit(5);  // the rest of the frame's bullets
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(damage->hitCount(), 32);
  EXPECT_FALSE(NpcRegistry::contains(*ai));
}

TEST_F(Damage, ARocketKillsAtOnceAndTheBodyGoesAfterItsDestroyTime) {
  load();
  countKills();
  hit(200);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(damage->hitCount(), 1);
  // The two steps end 0.1 before and 0.1 after the destroy time, which is read from the component
  // so that the test follows its setting.
  advance(damage->BodyDestroyTime - 0.1);
  EXPECT_NE(engine.scene()->find("ArmedCriminal"), nullptr);
  advance(0.2);
  EXPECT_EQ(engine.scene()->find("ArmedCriminal"), nullptr);
}

TEST_F(Damage, ADeadCriminalStopsFiring) {
  load();
  forwardShotsToTheRobot();
  advance(0.5);
  // Without this a gun that had never fired would pass the checks below.
  ASSERT_TRUE(gun->firing());
  hit(200);
  const int fired = gun->shotsFired();
  advance(2);
  EXPECT_FALSE(gun->firing());
  EXPECT_EQ(gun->shotsFired(), fired);
  EXPECT_FALSE(ai->alive());
}

TEST_F(Damage, BadDamageIsLoggedAndIgnored) {
  load();
  sky::log::LogCapture log;
  // A negative, a NaN and an infinite damage each have to leave one log line, hence 3. A NaN let
  // through would turn the hit points into NaN, which never compares as below zero.
  for (float bad : {-5.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) hit(bad);
  EXPECT_EQ(damage->hitPoints, 100);
  EXPECT_EQ(damage->hitCount(), 0);
  EXPECT_EQ(log.count("ignored a damage"), 3);
}

TEST_F(Damage, HitsFindTheDamageOnAParentAndSkipObjectsWithout) {
  // Filled in while the scene is built, so both are null until load(). build() runs first in the
  // lambda because the arm needs the criminal as its parent.
  sky::GameObject* arm = nullptr;
  sky::GameObject* lamp = nullptr;
  engine.registerScene("Street", [&](sky::Scene& s) {
    build(s);
    arm = &s.create("Arm", criminal);
    lamp = &s.create("Lamp");
  });
  load();
  hit(30, arm);
  EXPECT_FLOAT_EQ(damage->hitPoints, 70);
  sky::log::LogCapture log;
  hit(30, lamp);
  EXPECT_EQ(log.count("skipped"), 1);
}

TEST_F(Damage, TheAttackerIsFacedOnceBelowTwoThirdsOfTheHitPoints) {
  load();
  // Turned half round, the criminal has its back to the robot, so facing it later takes a real
  // turn.
  criminal->transform().localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
  robot->transform().localPosition = {0, 0, 150};  // out of its gun's range: only the hits tell where it is
  advance(0.1);
  const glm::vec3 before = criminal->transform().forward();
  hit(30);  // 70 left: not yet below 65
  advance(0.5);
  EXPECT_NEAR(glm::dot(criminal->transform().forward(), before), 1, 1e-3);
  hit(10);  // 60 left, and the next hit reacts
  hit(1);
  advance(1);
  // Above 0.99 the forward direction lies within about 8 degrees of the z axis, along which the
  // robot was placed.
  EXPECT_GT(criminal->transform().forward().z, 0.99f);
  EXPECT_GE(ai->lastHit().time, 0);
}

class Ragdoll : public EnemyFixture {
 protected:
  void addParts(sky::Scene& s) override {
    sky::GameObject& limb = s.create("Limb", criminal);
    limb.transform().localPosition = {0, 1, 0};
    // Kinematic while the criminal lives; death has to release it, which the tests see as
    // isKinematic() turning false.
    limb.add<sky::Rigidbody>({.isKinematic = true});
    limb.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = glm::vec3(0.3f)});
  }
};

// With more than one body the death goes limp instead, and the kill count stays at 0 even after a
// second hit.
TEST_F(Ragdoll, TwoBodiesDieLimpAndAreNotCounted) {
  load();
  countKills();
  ASSERT_EQ(damage->bodies().size(), 2u);
  hit(200);
  EXPECT_EQ(kills, 0);
  EXPECT_TRUE(damage->ragdollActive());
  for (const auto& body : damage->bodies()) EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(NpcRegistry::contains(*ai));
  hit(200);
  EXPECT_EQ(kills, 0);
}

// The killing hit pushes the limb it struck along the way it travelled.
struct PushCase {
  const char* name;
  // Need not be of unit length: {0, 0, 2} with a force of 5 still gives a speed of 5, not 10.
  glm::vec3 direction;
  // 0 means the hit names no force, and the enemy's own is used.
  float bodyForce;
  float speed;  // of the one-kilogram limb at once
};

class RagdollPush : public Ragdoll, public testing::WithParamInterface<PushCase> {};

TEST_P(RagdollPush, TheKillingHitPushesTheLimbItStruck) {
  load();
  sky::Rigidbody& limb = *criminal->findChild("Limb")->get<sky::Rigidbody>();
  const PushCase& c = GetParam();
  CharacterDamage::applyTo(
      *criminal, Hit{.damage = 200, .attackDir = c.direction, .hitBody = &limb, .bodyForce = c.bodyForce});
  EXPECT_NEAR(glm::length(limb.velocity()), c.speed, 1e-3f);
  // The dot product reaches speed times length only when both point the same way: 5 * 2 = 10 in
  // the first case. Without a direction both sides are 0.
  EXPECT_NEAR(glm::dot(limb.velocity(), c.direction), c.speed * glm::length(c.direction), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, RagdollPush,
    testing::Values(PushCase{"WithItsOwnForce", {0, 0, 2}, 5, 5},
                    PushCase{"WithTheEnemysAttackForceWhenItNamesNone", {1, 0, 0}, 0, 2.75f},
                    PushCase{"NotAtAllWithoutADirection", {0, 0, 0}, 5, 0}),
    [](const testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

class Spawned : public EnemyFixture {
 protected:
  void addParts(sky::Scene& s) override {
    // Inactive, the template stays out of the registry, which is expected to hold the 3 spawned
    // criminals and not 4.
    criminal->setActive(false);  // the template, wired as a scene would
    criminal->get<CharacterDamage>()->aiComponent = criminal->get<EnemyAI>();
    criminal->get<EnemyAI>()->gun = criminal->get<NPCAttack>();
    sky::GameObject& spot = s.create("Spawner");
    spot.transform().localPosition = {5, 0, 0};
    spawner = &spot.add<EnemySpawner>();
    spawner->enemyTemplate = criminal;
    spawner->spawnOnStart = 3;
  }
  EnemySpawner* spawner = nullptr;
};

TEST_F(Spawned, ACriminalThatDiesLeavesTheRegistryAndItsSpawner) {
  load();
  advance(0.1);
  ASSERT_EQ(spawner->aliveCount(), 3);
  ASSERT_EQ(NpcRegistry::enemyCount(), 3u);
  EXPECT_EQ(NpcRegistry::spawners().size(), 1u);
  EnemyAI* first = NpcRegistry::enemies().front().get();
  EXPECT_EQ(first->spawner(), spawner);
  // The template's references point at its own parts; in a copy they must point at the copy's, or
  // a hit on one criminal would reach another.
  EXPECT_EQ(first->gameObject().get<CharacterDamage>()->aiComponent.get(), first);
  EXPECT_EQ(first->gun.get(), first->gameObject().get<NPCAttack>());
  hit(500, &first->gameObject());
  EXPECT_EQ(spawner->aliveCount(), 2);
  EXPECT_EQ(NpcRegistry::enemyCount(), 2u);
  // Each kill takes an enemy out of the registry while the loop is still going over it. Both of
  // the remaining two must be reached for the counts to end at 0.
  for (const auto& enemy : NpcRegistry::enemies()) hit(500, &enemy->gameObject());  // killed while walked
  EXPECT_EQ(NpcRegistry::enemyCount(), 0u);
  EXPECT_EQ(spawner->aliveCount(), 0);
  advance(5);
  EXPECT_EQ(engine.scene()->findAllWithTag(tags::kEnemy).size(), 0u);
  EXPECT_EQ(engine.scene()->find("ArmedCriminal"), nullptr);
}

}  // namespace
}  // namespace skytest
