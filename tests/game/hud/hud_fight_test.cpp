// The HUD in a fight, with the city's colliders: fire with nothing in the
// sights shows it, and the map shows the criminals the player has seen.

#include <gtest/gtest.h>

#include "hero/hero_camera.h"
#include "hud/hud_minimap.h"
#include "hud/hud_no_target.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "state/input_names.h"
#include "state/layers.h"
#include "state/tags.h"
#include "tests/game/hud/hud_fixture.h"
#include "weapons/mini_gun_fire_script_handler.h"

namespace skytest {
namespace {

class HudInAFight : public HudFixture {
 protected:
  HudInAFight() { engine.addService(world, sky::ServicePhase::Simulation); }
  ~HudInAFight() override {
    // The colliders go while their world is still here.
    engine.unloadScene();
    engine.frame(TestClock::kFrame);
    engine.removeService(world);
  }
  // A box on the enemies' layer, tagged as one when `enemy`.
  sky::GameObject& box(const char* name, glm::vec3 at, float size, bool enemy) {
    sky::GameObject& o = scene().create(name);
    o.transform().localPosition = at;
    if (enemy) {
      o.tag = tags::kEnemy;
      o.layer = kEnemyLayer;
    }
    o.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = glm::vec3(size)});
    return o;
  }
  MiniGun_FireScript_Handler& gun() {
    return *scene().findWithTag(tags::kPlayer)->getInChildren<MiniGun_FireScript_Handler>(true);
  }

  sky::PhysicsWorld world;
};

TEST_F(HudInAFight, FireWithNothingLockedWidensTheCrosshairAndSaysNoTarget) {
  play(1);
  start();
  clock.advance(4);  // the level hands the robot its guns
  ASSERT_TRUE(gun().isActiveAndEnabled());
  sky::GameObject& crosshair = *scene().find(hud_names::kCrosshair);
  auto& feedback = *crosshair.get<HudNoTarget>();
  const glm::vec2 size = crosshair.get<sky::RectTransform>()->settings().sizeDelta;
  ASSERT_FALSE(gun().isTargetLocked());
  EXPECT_FALSE(feedback.mark->activeInHierarchy());

  press(input_names::kFire);
  EXPECT_TRUE(feedback.mark->activeInHierarchy());
  EXPECT_NEAR(crosshair.get<sky::RectTransform>()->settings().sizeDelta.x, size.x * feedback.widen, 1e-3f);
  clock.advance(feedback.showSeconds);
  EXPECT_FALSE(feedback.mark->activeInHierarchy());
  EXPECT_EQ(crosshair.get<sky::RectTransform>()->settings().sizeDelta, size);

  // A criminal in the sights: the gun locks on, and fire shows nothing more.
  const sky::Transform& lens = gun().startPosition->transform();
  box("Target", lens.position() + lens.forward() * 8.0f, 1.5f, true);
  clock.advance(MiniGun_FireScript_Handler::kLockOnTime + 0.2);
  ASSERT_TRUE(gun().isTargetLocked());
  press(input_names::kFire);
  EXPECT_FALSE(feedback.mark->activeInHierarchy());
  EXPECT_EQ(crosshair.get<sky::RectTransform>()->settings().sizeDelta, size);
}

TEST_F(HudInAFight, TheMapShowsTheCriminalsInSightNotThoseBehindAWallOrTheCamera) {
  play(1);
  // The camera straight behind the robot: the boxes below are placed in its view from there.
  scene().findWithTag(tags::kPlayer)->get<HeroCamera>()->shoulderOffset = 0;
  start();
  auto& map = *scene().find(hud_names::kMap)->get<HudMinimap>();
  clock.advance(1);
  ASSERT_TRUE(map.viewer);
  const sky::Transform& lens = map.viewer->getInChildren<sky::Camera>()->transform();
  const glm::vec3 eye = lens.position(), ahead = lens.forward(), right = lens.right();
  const glm::vec3 robot = scene().findWithTag(tags::kPlayer)->transform().position();
  const size_t before = map.shownEnemies();
  const float half = scene().find(hud_names::kMap)->get<sky::RectTransform>()->settings().sizeDelta.x / 2;
  auto hasDotFor = [&](const sky::GameObject& enemy) {
    const glm::vec3 d = enemy.transform().position() - robot;
    const glm::vec2 at = glm::vec2(d.x, d.z) / map.metresAcross * (2 * half);
    for (const auto& dot : map.enemyDots)
      if (dot->gameObject().activeInHierarchy() && glm::distance(dot->settings().anchoredPosition, at) < 0.5f)
        return true;
    return false;
  };

  sky::GameObject& inSight = box("InSight", eye + ahead * 12.0f - right * 3.0f, 1, true);
  sky::GameObject& walled = box("Walled", eye + ahead * 16.0f + right * 4.0f, 1, true);
  sky::GameObject& wall = box("Wall", eye + ahead * 8.0f + right * 2.0f, 2.5f, false);
  sky::GameObject& behind = box("Behind", eye - ahead * 12.0f, 1, true);
  clock.advance(1);
  EXPECT_EQ(map.shownEnemies(), before + 1);
  EXPECT_TRUE(hasDotFor(inSight));
  EXPECT_FALSE(hasDotFor(walled));
  EXPECT_FALSE(hasDotFor(behind));

  // Once seen, a criminal stays on the map until it is no longer one.
  wall.setActive(false);
  clock.advance(1);
  EXPECT_TRUE(hasDotFor(walled));
  inSight.tag = tags::kUntagged;
  clock.advance(1);
  EXPECT_FALSE(hasDotFor(inSight));
  EXPECT_TRUE(hasDotFor(walled));
}

}  // namespace
}  // namespace skytest
