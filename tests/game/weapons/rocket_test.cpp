// The homing rocket on an open range: the launcher at the origin, the decoy
// high above, and the criminals, walls and volumes each case puts down. A
// rocket is a copy of a switched-off template, as the launcher makes it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/subscriptions.h"
#include "state/layers.h"
#include "state/tags.h"
#include "tests/support/test_clock.h"
#include "weapons/homing_missile_launcher.h"
#include "weapons/launcher_mechanics_handler.h"
#include "weapons/rocket_damage_area_handler.h"

namespace skytest {
namespace {

// What the rockets and the volumes report.
struct Reports {
  // The pointers are stored to be compared with the objects a test made and are not followed.
  // Calls append in order, so a button list of false, true reads as locked, then released.
  std::vector<sky::GameObject*> enemiesHit, volumesHit;
  std::vector<bool> button;
  void onRocketFired(sky::GameObject& enemy, HomingMissile_Launcher&) { enemiesHit.push_back(&enemy); }
  void onArea(sky::GameObject& volume) { volumesHit.push_back(&volume); }
  void onButton(bool check) { button.push_back(check); }
};

// Every test gets its own world, engine and scene. The constructor loads the scene, which runs
// build, so the launcher, the decoy and both templates exist before a test body starts.
class RocketRange : public testing::Test {
 protected:
  static constexpr glm::vec3 kDecoyAt{0, 100, 0};

  // The prefs and the physics world go in before the scene loads, so the objects build creates
  // find both in place. The subscriptions come last and therefore record nothing raised during
  // loading.
  RocketRange() {
    engine.setPrefs(*prefs);
    engine.addService(world, sky::ServicePhase::Simulation);
    engine.registerScene("Range", [this](sky::Scene& s) { build(s); });
    engine.loadScene("Range");
    subscriptions.add<&Reports::onRocketFired>(HomingMissile_Launcher::RocketFired, &reports);
    subscriptions.add<&Reports::onArea>(RocketDamage_AreaHandler::RocketHitArea, &reports);
    subscriptions.add<&Reports::onButton>(LauncherMechanics_Handler::SetRocketButton, &reports);
  }
  // The three events belong to their classes, not to the fixture, so they outlive it. Without this
  // a later test would raise them into a Reports that no longer exists.
  ~RocketRange() override { subscriptions.clear(); }

  sky::Scene& scene() { return *engine.scene(); }

  void build(sky::Scene& s) {
    launcher = &s.create("Launcher");
    launcher->tag = tags::kLauncher;
    // A child of the launcher, so it follows when a test moves or turns the launcher; its own
    // offset is one metre up.
    spawn = &s.create("Spawn", launcher);
    spawn->transform().localPosition = {0, 1, 0};
    decoy = &s.create("Decoy");
    decoy->tag = tags::kRocketDistraction;
    decoy->transform().localPosition = kDecoyAt;

    // Template for the blast. It stays switched off, and explosions() leaves it out of its count
    // by address.
    explosion = &s.create("Explosion");
    explosion->setActive(false);
    rocketTemplate = &s.create("Rocket");
    // Switched off before any component is added, so the template itself never flies or strikes
    // anything. Copies start switched off too, which leaves time to place them before they start.
    rocketTemplate->setActive(false);
    rocketTemplate->tag = tags::kRocket;
    rocketTemplate->layer = kRobotLayer;
    rocketTemplate->add<sky::Rigidbody>({.useGravity = false, .isKinematic = true});
    // A trigger on a kinematic body: overlaps are reported, but the rocket is neither pushed aside
    // nor pulled down, so its path comes from its own script.
    rocketTemplate->add<sky::SphereCollider>({.radius = 0.3f, .trigger = true});
    rocketTemplate->add<HomingMissile_Launcher>().explosion = explosion;
    s.create("Body", rocketTemplate).add<sky::MeshRenderer>();

    auto& handler = launcher->add<LauncherMechanics_Handler>();
    handler.rocketSpawn_Point = spawn;
    handler.rocket = rocketTemplate;
  }

  // The position is that of the feet: the box is 2 high and centred 1 above it, so a criminal at y
  // = 0 fills y from 0 to 2. A rocket aimed to start inside him is therefore put at y = 1.
  sky::GameObject& criminal(glm::vec3 at) {
    sky::GameObject& c = scene().create("Criminal");
    c.tag = tags::kEnemy;
    c.layer = kEnemyLayer;
    c.transform().localPosition = at;
    c.add<sky::Rigidbody>({.isKinematic = true});
    c.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = {1, 2, 1}, .center = {0, 1, 0}});
    return c;
  }
  // Unlike a criminal, a wall has its position at the middle of its box. It is solid, untagged and
  // on the default layer; the object is returned so that a test can change the layer.
  sky::GameObject& wall(glm::vec3 at, glm::vec3 size) {
    sky::GameObject& w = scene().create("Wall");
    w.transform().localPosition = at;
    w.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = size});
    return w;
  }
  sky::GameObject& volume(glm::vec3 at, glm::vec3 size, bool isEnemy, sky::GameObject* parent = nullptr) {
    sky::GameObject& v = scene().create("Volume", parent);
    v.transform().localPosition = at;
    v.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = size, .trigger = true});
    v.add<RocketDamage_AreaHandler>().isEnemy = isEnemy;
    return v;
  }
  // A rocket leaving from `at`, started on the next frame.
  HomingMissile_Launcher& rocketAt(glm::vec3 at) {
    // The copy is placed while still switched off, so that its first frame already sees the right
    // starting point. A handle is kept besides the returned reference because the rocket may be
    // destroyed during the test, and gone() must still be able to ask about it.
    sky::GameObject& r = scene().instantiate(*rocketTemplate);
    r.transform().localPosition = at;
    r.setActive(true);
    rockets.emplace_back(&r);
    return *r.get<HomingMissile_Launcher>();
  }
  int explosions() const {
    int n = 0;
    // Each comparison adds 1 for a copy and 0 for the template, so the count holds whether or not
    // the search returns switched-off objects.
    for (sky::GameObject* o : engine.scene()->findAll("Explosion")) n += o != explosion;
    return n;
  }
  // Destruction is completed at the end of a frame, so an object already marked for it counts as
  // gone, just as an emptied handle does.
  static bool gone(const sky::Handle<sky::GameObject>& o) { return !o || o->isDestroying(); }

  // Members are destroyed in reverse order: the world and the prefs stand before the engine that
  // refers to them, and the reports before the subscriptions that write into them.
  sky::PhysicsWorld world;
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  TestClock clock{engine};
  Reports reports;
  sky::Subscriptions subscriptions;
  sky::GameObject *launcher = nullptr, *spawn = nullptr, *decoy = nullptr, *explosion = nullptr,
                  *rocketTemplate = nullptr;
  std::vector<sky::Handle<sky::GameObject>> rockets;
};

TEST_F(RocketRange, APressLocksTheButtonForTenSecondsAndLaunchesOneSecondLater) {
  auto* handler = launcher->get<LauncherMechanics_Handler>();
  spawn->transform().localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
  handler->rocketLauncher_Clicked();
  EXPECT_EQ(reports.button, std::vector<bool>{false});

  // The checks straddle each deadline by 0.05 s. With a delay of 1 s and a lock of 10 s the clock
  // stands at 0.95, 1.05, 9.95 and 10.05 s after the press.
  clock.advance(LauncherMechanics_Handler::kLaunchDelay - 0.05);
  // The template carries the same tag but is switched off, so this also relies on the search
  // skipping inactive objects.
  EXPECT_TRUE(scene().findAllWithTag(tags::kRocket).empty());
  clock.advance(0.1);
  const std::vector<sky::GameObject*> flying = scene().findAllWithTag(tags::kRocket);
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_NE(flying.front(), rocketTemplate);

  clock.advance(LauncherMechanics_Handler::kCoolDown - LauncherMechanics_Handler::kLaunchDelay - 0.1);
  EXPECT_EQ(reports.button, std::vector<bool>{false});
  clock.advance(0.1);
  EXPECT_EQ(reports.button, (std::vector<bool>{false, true}));
}

TEST_F(RocketRange, AStowedLauncherFiresNothingAndLeavesTheButtonAlone) {
  launcher->setActive(false);
  launcher->get<LauncherMechanics_Handler>()->rocketLauncher_Clicked();
  // Two seconds is past the launch delay, so a rocket merely postponed would show up as well.
  clock.advance(2);
  EXPECT_TRUE(reports.button.empty());
  EXPECT_TRUE(scene().findAllWithTag(tags::kRocket).empty());
}

TEST_F(RocketRange, TheTargetIsTheEnemyNearestTheLauncherAmongThoseThereAtLaunch) {
  sky::GameObject& far = criminal({0, 0, 60});
  sky::GameObject& near = criminal({40, 0, 0});
  // From here the near one is 10 m away and the far one about 67 m. From the rocket at x = -50 it
  // is the other way round: 90 m against about 78 m, so a rocket measuring from itself would
  // choose wrongly.
  launcher->transform().localPosition = {30, 0, 0};
  HomingMissile_Launcher& rocket =
      rocketAt({-50, 0, 0});  // nearer the far one: it is the launcher that counts
  clock.frames(1);
  EXPECT_EQ(rocket.closestTarget.get(), &near);
  EXPECT_EQ(rocket.enemiesInScene.size(), 2u);

  // One metre from the launcher, nearer than both others, so it would win at once if the list of
  // enemies were gathered again after the launch.
  sky::GameObject& late = criminal({31, 0, 0});  // after the launch: never a target of this rocket
  near.tag = tags::kUntagged;                    // dead, but still lying there: still a candidate
  clock.frames(1);
  EXPECT_EQ(rocket.closestTarget.get(), &near);

  scene().destroy(near);  // gone at the end of the frame: the next nearest after it
  // The first frame still contains the destroyed enemy until it ends; the second is the first in
  // which the rocket must choose again.
  clock.frames(2);
  EXPECT_EQ(rocket.closestTarget.get(), &far);
  EXPECT_NE(rocket.closestTarget.get(), &late);
}

TEST_F(RocketRange, WithNoEnemyTheRocketGoesForTheDecoyAndWithoutOneStaysWhereItClimbed) {
  HomingMissile_Launcher& toDecoy = rocketAt({0, 1, 0});
  clock.frames(1);
  EXPECT_EQ(toDecoy.closestTarget.get(), decoy);
  // The extra 0.1 s lets the last step of the flight finish, whatever fraction of a frame is left
  // over.
  clock.advance(HomingMissile_Launcher::kClimbTime + HomingMissile_Launcher::kFlightTime + 0.1);
  EXPECT_LT(glm::distance(toDecoy.transform().position(), kDecoyAt), 0.01f);

  scene().destroy(*decoy);
  // Lets the decoy really disappear before the second rocket starts and looks for a target.
  clock.frames(1);
  HomingMissile_Launcher& lost = rocketAt({0, 1, 0});
  clock.advance(HomingMissile_Launcher::kClimbTime + 0.1);
  const glm::vec3 climbed = lost.transform().position();
  EXPECT_GE(climbed.z, 10.0f) << "the climb-out goes 10 or 11 m along +z";
  EXPECT_LE(climbed.z, 11.0f);
  clock.advance(HomingMissile_Launcher::kFlightTime);
  // Compared exactly, since a rocket with no target should not move at all, not even by a rounding
  // error.
  EXPECT_EQ(lost.transform().position(), climbed);
}

TEST_F(RocketRange, TheClimbOutEndsByTheLauncherScaledByTheFirstFrame) {
  // The expected point adds up as 1 + 0.02 × 10, 2 + 0.02 × 11 and 3 + 10: the frame time scales
  // the sideways and upward parts, while the 10 m along z is taken whole.
  EXPECT_EQ(HomingMissile_Launcher::climbOutPoint({1, 2, 3}, 0.02, 11, 10), glm::vec3(1.2f, 2.22f, 13));
}

TEST_F(RocketRange, TheRocketFliesToWhereItsTargetStoodWhenItTurned) {
  sky::GameObject& enemy = criminal({0, 50, 20});   // up in the air: nothing in the way
  enemy.get<sky::BoxCollider>()->setTrigger(true);  // no contact: only the flight is watched
  HomingMissile_Launcher& rocket = rocketAt({0, 1, 0});
  // Just after the turn, so the rocket has fixed its aim and the enemy can be moved without
  // changing it.
  clock.advance(HomingMissile_Launcher::kClimbTime + 0.05);
  const glm::vec3 aimedAt = enemy.transform().position();
  enemy.transform().localPosition = {30, 50, 20};  // moves off in flight
  clock.advance(HomingMissile_Launcher::kFlightTime);
  EXPECT_LT(glm::distance(rocket.transform().position(), aimedAt), 0.01f);
  // The climb ends near (0, 1, 10), which gives the direction of flight closely enough: 0.9 allows
  // about 26 degrees of error.
  EXPECT_GT(glm::dot(rocket.transform().forward(), glm::normalize(aimedAt - glm::vec3(0, 1, 10))), 0.9f)
      << "it turned to face the target";
}

TEST_F(RocketRange, StrikingAnEnemyReportsItOnceAndExplodesAndAWallOnlyExplodes) {
  sky::GameObject& enemy = criminal({0, 0, 3});
  rocketAt({0, 1, 3});  // starts inside him
  // The overlap lasts over several frames, so a rocket that reported on each of them would give
  // more than one entry.
  clock.frames(3);
  EXPECT_EQ(reports.enemiesHit, std::vector<sky::GameObject*>{&enemy});
  EXPECT_EQ(explosions(), 1);
  EXPECT_FALSE(gone(rockets.back())) << "the subscriber removes it, not the rocket";

  // Twenty metres from the enemy, so the second rocket can touch nothing but the wall. The totals
  // run on from the first half: still one enemy hit, now two explosions.
  wall({-20, 1, 0}, {2, 2, 2});
  rocketAt({-20, 1, 0});
  clock.frames(3);
  EXPECT_EQ(reports.enemiesHit.size(), 1u);
  EXPECT_EQ(explosions(), 2);
  EXPECT_FALSE(gone(rockets.back()));
}

TEST_F(RocketRange, TheRobotItLeavesFromIsNotStruck) {
  sky::GameObject& robot = wall({0, 1, 0}, {1, 2, 1});
  // The rocket's own layer. Apart from this the set-up is a wall with a rocket inside it, which
  // does explode in the test above.
  robot.layer = kRobotLayer;
  rocketAt({0, 1, 0});
  clock.frames(3);
  EXPECT_EQ(explosions(), 0);
}

struct VolumeCase {
  const char* name;
  bool isEnemy;
  bool rocket;  // a rocket enters, or something else (the robot, a car)
  int areaReports;
};

// RocketRange already derives from testing::Test, so the parameter comes from the interface alone;
// TestWithParam would bring in a second Test base.
class RocketVolumes : public RocketRange, public testing::WithParamInterface<VolumeCase> {};

TEST_P(RocketVolumes, ARocketEnteringVanishesAndGoesASecondLaterAndNothingElseIsTouched) {
  const VolumeCase& c = GetParam();
  sky::GameObject& v = volume({0, 20, 0}, glm::vec3(4), c.isEnemy);
  sky::GameObject& visitor = scene().instantiate(*rocketTemplate);
  // The tag is the one difference between a rocket and another visitor here; collider, body and
  // components are the same.
  if (!c.rocket) visitor.tag = tags::kPlayer;
  visitor.get<HomingMissile_Launcher>()->setEnabled(false);  // held still inside the volume
  visitor.transform().localPosition = {0, 20, 0};
  visitor.setActive(true);
  // The visitor may be destroyed during the waits below, after which the plain reference could no
  // longer be used.
  const sky::Handle<sky::GameObject> entered = &visitor;
  const sky::MeshRenderer* body = visitor.getInChildren<sky::MeshRenderer>();

  clock.frames(3);
  EXPECT_EQ(static_cast<int>(reports.volumesHit.size()), c.areaReports);
  if (c.areaReports) {
    EXPECT_EQ(reports.volumesHit.front(), &v);
  }
  // The rocket is hidden on entering but removed later, so the renderer can still be read here.
  EXPECT_EQ(body->enabled(), !c.rocket);
  // The three frames already run count towards the delay, so this stops 0.1 s short of it to stay
  // before the removal; the next 0.15 s goes past it.
  clock.advance(RocketDamage_AreaHandler::kRemoveDelay - 0.1);
  EXPECT_FALSE(gone(entered));
  clock.advance(0.15);
  EXPECT_EQ(gone(entered), c.rocket);
}

INSTANTIATE_TEST_SUITE_P(Cases, RocketVolumes,
                         testing::Values(VolumeCase{"SceneryTakesTheRocketAndDealsNoDamage", false, true, 0},
                                         VolumeCase{"AnEnemysVolumeReportsTheHit", true, true, 1},
                                         VolumeCase{"AnythingButARocketPassesThrough", true, false, 0}),
                         [](const testing::TestParamInfo<VolumeCase>& info) {
                           // The name becomes part of the test's name, where GoogleTest accepts
                           // only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(RocketRange, ARocketAlreadyRemovedIsLeftAloneByTheVolumes) {
  volume({0, 20, 0}, glm::vec3(4), false);
  // Same centre as the first, so the rocket enters both, but only this one is an enemy's: one
  // report is expected, not two.
  volume({0, 20, 0}, glm::vec3(6), true);
  HomingMissile_Launcher& rocket = rocketAt({0, 20, 0});
  rocket.setEnabled(false);
  clock.frames(2);
  EXPECT_EQ(reports.volumesHit.size(), 1u) << "each volume it entered counts";
  rocket.DestroyRocketObject();  // an enemy hit got there first
  // Runs past the removal delay of both volumes, so whatever they had put off comes due when the
  // rocket is already gone.
  clock.advance(RocketDamage_AreaHandler::kRemoveDelay + 0.1);
  EXPECT_TRUE(gone(rockets.back()));
}

}  // namespace
}  // namespace skytest
