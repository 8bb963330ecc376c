// The minigun on a firing range: its aim line from the origin to 150 m down +z,
// a criminal 20 m ahead, a wall that a case may put in between at 10 m.

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "hero/shake_camera.h"
#include "platform/animation/animation.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "platform/render/particle_system.h"
#include "platform/subscriptions.h"
#include "state/layers.h"
#include "state/tags.h"
#include "tests/support/test_clock.h"
#include "weapons/mini_gun_fire_script_handler.h"
#include "weapons/shell_remover_handler.h"

namespace skytest {
namespace {

// Counts the hits the gun reports, and on which frame.
struct HitLog {
  int hits = 0;
  sky::GameObject* last = nullptr;
  void onHit(sky::GameObject& enemy) {
    ++hits;
    last = &enemy;
  }
};

// Builds the range, connects the gun's references and collects its hits in a HitLog. The tests
// change what the aim line meets by switching the wall and the criminal on and off, not by turning
// the gun.
class MiniGunTest : public testing::Test {
 protected:
  MiniGunTest() {
    engine.setPrefs(*prefs);
    engine.addService(world, sky::ServicePhase::Simulation);
    engine.registerScene("Range", [this](sky::Scene& s) { build(s); });
    engine.loadScene("Range");
    subscriptions.add<&HitLog::onHit>(MiniGun_FireScript_Handler::GunBulletsFired, &log);
  }
  // GunBulletsFired is static and refers to this fixture's log, so the subscription has to go
  // while log is still alive.
  ~MiniGunTest() override { subscriptions.clear(); }

  static sky::GameObject& box(sky::Scene& s, const char* name, glm::vec3 at, glm::vec3 size) {
    sky::GameObject& o = s.create(name);
    o.transform().localPosition = at;
    o.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = size});
    return o;
  }

  void build(sky::Scene& s) {
    sky::GameObject& lens = s.create("Lens");
    shake = &lens.add<ShakeCamera>();
    sky::GameObject& aim = s.create("AimPoint", &lens);
    // A child of the lens, so that both ends of the aim line move together if the lens turns.
    aim.transform().localPosition = {0, 0, 150};

    sky::GameObject& shellTemplate = s.create("EmptyShell");
    // Stays inactive as the template for the shells the gun drops, which also keeps it out of the
    // count in shellsAlive().
    shellTemplate.setActive(false);
    shellTemplate.add<sky::Rigidbody>({.mass = 0.02f, .useGravity = false});
    shellTemplate.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = glm::vec3(0.05f)});
    shellTemplate.add<ShellRemover_Handler>();

    sky::GameObject& gunObject = s.create("MiniGun");
    gunObject.transform().localPosition = {0, -3, 0};  // out of its own line
    barrel = &s.create("Barrel", &gunObject);
    auto spin = std::make_shared<sky::AnimationClip>("Spin", sky::WrapMode::Loop);
    // Two equal keys one second apart give the loop a length without turning the barrel; the tests
    // only ask whether the clip is playing.
    spin->rotationKey("", 0, glm::quat(1, 0, 0, 0)).rotationKey("", 1, glm::quat(1, 0, 0, 0));
    // Does not start by itself, so spinning() becomes true only once the gun starts the clip.
    barrel->add<sky::Animation>({.playAutomatically = false}).addClip(spin);
    sky::GameObject& spawn = s.create("ShellSpawn", &gunObject);

    gun = &gunObject.add<MiniGun_FireScript_Handler>();
    gun->startPosition = &lens;
    gun->aimPoint = &aim;
    gun->emptyshells = &shellTemplate;
    gun->emptyShellSpawn_location = &spawn;
    gun->cam = shake;
    gun->gun_object = barrel;
    // Each marker is created and switched off here, so one that is later found on was switched on
    // by the gun.
    for (auto [field, name] : {std::pair{&gun->scanner, "Scanner"},
                               {&gun->targetLocked, "TargetLocked"},
                               {&gun->greenCrossHair, "GreenCrossHair"},
                               {&gun->redCrossHair, "RedCrossHair"}}) {
      *field = &s.create(name);
      (*field)->setActive(false);
    }

    criminal = &box(s, "Criminal", {0, 0, 20}, {1, 2, 1});
    criminal->tag = tags::kEnemy;
    wall = &box(s, "Wall", {0, 0, 10}, {4, 4, 0.5f});
    wall->setActive(false);
    // Stands on the aim line at 5 m in every test, so each hit on the criminal also depends on the
    // gun ignoring this layer.
    robotPart = &box(s, "RobotArm", {0, 0, 5}, {1, 1, 1});
    robotPart->layer = kRobotLayer;
  }

  // Shells carry no tag of their own, so they are picked out by name. Those that are switched off
  // or already being destroyed do not count.
  int shellsAlive() const {
    int n = 0;
    for (sky::GameObject* o : engine.scene()->findAllWithTag("Untagged"))
      if (o->name == "EmptyShell" && o->activeInHierarchy() && !o->isDestroying()) ++n;
    return n;
  }
  bool spinning() const { return barrel->get<sky::Animation>()->isPlaying(); }
  bool on(const sky::Handle<sky::GameObject>& marker) const { return marker->activeSelf(); }

  // Runs until the gun reports its first hit.
  void lockOn() {
    // The limit of 1 s is twice the half-second lock-on. A failed ASSERT returns from lockOn()
    // only, and the calling test goes on.
    ASSERT_TRUE(clock.advanceUntil(1.0, [&] { return log.hits > 0; }));
  }

  // The world and the prefs are declared before the engine that uses them, and so are destroyed
  // after it.
  sky::PhysicsWorld world;
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  TestClock clock{engine};
  HitLog log;
  sky::Subscriptions subscriptions;
  MiniGun_FireScript_Handler* gun = nullptr;
  ShakeCamera* shake = nullptr;
  sky::GameObject* barrel = nullptr;
  sky::GameObject* criminal = nullptr;
  sky::GameObject* wall = nullptr;
  sky::GameObject* robotPart = nullptr;
};

TEST_F(MiniGunTest, LocksOnForHalfASecondThenReportsOneHitEveryFrame) {
  clock.frames(1);
  EXPECT_EQ(log.hits, 0) << "the first frame on an enemy only starts the scan";
  EXPECT_TRUE(on(gun->scanner));
  EXPECT_TRUE(spinning()) << "the barrel spins at once";

  // Stops just short of the lock-on time, counting the frame already run, so no hit may have come
  // yet.
  clock.advance(MiniGun_FireScript_Handler::kLockOnTime - 0.05);
  EXPECT_EQ(log.hits, 0);
  lockOn();
  // Scanning cannot begin before time 0, so a first hit earlier than this would mean a shortened
  // lock-on.
  EXPECT_GE(engine.time().time, MiniGun_FireScript_Handler::kLockOnTime);
  EXPECT_EQ(log.last, criminal);
  EXPECT_FALSE(on(gun->scanner));
  EXPECT_TRUE(on(gun->targetLocked));
  EXPECT_TRUE(on(gun->redCrossHair));
  EXPECT_FALSE(on(gun->greenCrossHair));
  EXPECT_TRUE(gun->firing());
  EXPECT_TRUE(shake->isShaking());

  const int before = log.hits;
  clock.frames(30);
  EXPECT_EQ(log.hits - before, 30) << "one hit per frame, however the physics steps fall";
}

TEST_F(MiniGunTest, TheRobotsOwnPartsDoNotBlockTheLine) {
  // RobotArm sits on the robot's layer between the lens and the criminal from the start.
  lockOn();
  EXPECT_EQ(log.last, criminal);
}

TEST_F(MiniGunTest, AWallStopsEverythingInThatFrameAndTheNextEnemyIsScannedAgain) {
  lockOn();
  wall->setActive(true);
  const int before = log.hits;
  // One frame has to be enough: the wall at 10 m now comes before the criminal at 20 m, and the
  // lock, the markers and the barrel must all change along with the hits.
  clock.frames(1);
  EXPECT_EQ(log.hits, before);
  EXPECT_FALSE(gun->firing());
  EXPECT_TRUE(gun->stopping());
  EXPECT_FALSE(gun->isTargetLocked());
  EXPECT_TRUE(on(gun->greenCrossHair));
  EXPECT_FALSE(on(gun->redCrossHair));
  EXPECT_FALSE(on(gun->targetLocked));
  EXPECT_FALSE(spinning());

  wall->setActive(false);
  // A wall drops the lock, unlike open sky, so the full scan has to run again; 0.05 s short of it
  // there is still no new hit.
  clock.advance(MiniGun_FireScript_Handler::kLockOnTime - 0.05);
  EXPECT_EQ(log.hits, before) << "a new lock-on first";
  lockOn();
}

TEST_F(MiniGunTest, OpenSkyKeepsTheBurstGoingWithoutHits) {
  lockOn();
  // With the criminal gone the line meets nothing. The lock is kept, so the barrel and the shells
  // go on and only the hits stop.
  criminal->setActive(false);
  const int before = log.hits;
  clock.advance(0.5);
  EXPECT_EQ(log.hits, before);
  EXPECT_TRUE(gun->firing());
  EXPECT_TRUE(spinning());
  EXPECT_GT(shellsAlive(), 0) << "shells still fall";

  criminal->setActive(true);
  clock.frames(1);
  EXPECT_EQ(log.hits, before + 1) << "still locked: hits resume at once";
}

TEST_F(MiniGunTest, ALockOnStartedCompletesEvenIfTheAimCrossesAWall) {
  clock.frames(1);  // scanning
  // The wall hides the scanner marker but does not cancel the lock-on already under way.
  wall->setActive(true);
  clock.frames(1);
  EXPECT_FALSE(on(gun->scanner));
  // The aim swings on to open sky while the lock-on runs out.
  wall->setActive(false);
  criminal->setActive(false);
  // No enemy is on the line while the lock-on completes, so nothing is hit yet, and the single hit
  // counted below comes from the one frame after the criminal returns.
  clock.advance(MiniGun_FireScript_Handler::kLockOnTime);
  EXPECT_TRUE(gun->isTargetLocked());
  criminal->setActive(true);
  clock.frames(1);
  EXPECT_EQ(log.hits, 1) << "locked: the first frame back on an enemy is a hit";
}

TEST_F(MiniGunTest, FiringLeavesAShakeThatIsAlreadyRunningAlone) {
  // The shake is given its own intensity and started before the gun fires, so reading 0.5
  // afterwards shows that firing did not overwrite it.
  shake->shakeIntensity = 0.5f;
  shake->shakeDecay = 0.001f;  // still shaking when the lock-on ends
  shake->DoShake();
  lockOn();
  EXPECT_FLOAT_EQ(shake->shakeIntensity, 0.5f);
}

TEST_F(MiniGunTest, ShellsFallEveryTenthOfASecondAndLiveHalfASecond) {
  lockOn();
  clock.advance(0.05);
  int most = 0;
  // Records the highest count over the burst, since the number alive rises and falls as shells
  // come and go between frames.
  for (int i = 0; i < 60; ++i) {
    clock.frames(1);
    most = std::max(most, shellsAlive());
  }
  // At one shell every 0.1 s, each living 0.5 s, about 5 are alive together; the bounds allow one
  // either way for where the frames fall.
  EXPECT_GE(most, 4);
  EXPECT_LE(most, 6) << "each lives 0.5 s; one comes every 0.1 s";

  wall->setActive(true);
  // The wall ends the burst, so no shell is newer than that moment, and one lifetime plus a margin
  // outlasts the last of them.
  clock.advance(ShellRemover_Handler::kLifetime + 0.1);
  EXPECT_EQ(shellsAlive(), 0) << "the burst is over and the last shells are gone";
}

// The shots the player sees: the flash, the tracer and the sparks show in the
// frames the gun hits, and in no other; the tracer points at the hit and the
// sparks sit on it. The gun of every other case has none of them and fires the same.
TEST_F(MiniGunTest, MuzzleFlashTracerAndSparksShowOnlyInFramesWithAHit) {
  sky::Scene& s = *engine.scene();
  sky::GameObject* gunObject = s.find("MiniGun");
  for (auto [field, name] :
       {std::pair{&gun->muzzleFlash, "Flash"}, {&gun->tracer, "Tracer"}, {&gun->hitSparks, "Sparks"}}) {
    *field = &s.create(name, gunObject);
    (*field)->setActive(false);
  }
  // Kept as a constant because the check below turns a particle's lifetime into its reach. Left as
  // configured, a streak would fly 0.5 s * 140 = 70 m, far past a target 20 m away, so the gun has
  // to shorten the lifetime.
  constexpr float kStreakSpeed = 140;
  gun->tracer->add<sky::ParticleSystem>(sky::ParticleSystem::Settings{
      .emissionRate = 60, .lifetime = 0.5f, .speed = kStreakSpeed, .spreadDegrees = 0});
  // The three effects are compared as one value, so a frame that shows only some of them matches
  // neither none nor all.
  auto shots = [&] { return std::tuple{on(gun->muzzleFlash), on(gun->tracer), on(gun->hitSparks)}; };
  const auto none = std::tuple{false, false, false}, all = std::tuple{true, true, true};

  clock.frames(1);
  EXPECT_EQ(shots(), none) << "locking on";
  lockOn();
  EXPECT_EQ(shots(), all) << "firing";
  // The criminal is centred at 20 m and is 1 m deep, so its near face lies at 20 - 0.5 = 19.5.
  EXPECT_NEAR(gun->hitSparks->transform().position().z, 19.5f, 1e-3f) << "on the criminal's face";
  // The tracer belongs to the gun, which sits 3 m below the aim line, so its direction is measured
  // toward the sparks and not along +z.
  const glm::vec3 towardHit =
      glm::normalize(gun->hitSparks->transform().position() - gun->tracer->transform().position());
  // A dot product above 0.999 keeps the tracer within about 2.6 degrees of the hit.
  EXPECT_GT(glm::dot(gun->tracer->transform().forward(), towardHit), 0.999f);
  EXPECT_LT(gun->hitSparks->transform().forward().z, -0.99f) << "the sparks fly back off the face";
  // The streaks stop at the criminal rather than flying on through it.
  clock.frames(10);
  const auto& streaks = *gun->tracer->get<sky::ParticleSystem>();
  const float toHit =
      glm::distance(gun->tracer->transform().position(), gun->hitSparks->transform().position());
  // With no particles the loop below would pass without checking anything.
  ASSERT_FALSE(streaks.particles().empty());
  for (const auto& p : streaks.particles()) EXPECT_LE(p.lifetime * kStreakSpeed, toHit + 0.05f);

  criminal->setActive(false);
  clock.frames(1);
  EXPECT_EQ(shots(), none) << "open sky: the gun runs on, but no shot lands";
  EXPECT_TRUE(gun->firing());
  criminal->setActive(true);
  clock.frames(1);
  EXPECT_EQ(shots(), all);
  wall->setActive(true);
  clock.frames(1);
  EXPECT_EQ(shots(), none) << "a wall stops the burst";
}

}  // namespace
}  // namespace skytest
