// The HUD's damage mark: a criminal's shot on the robot puts an arrow on the
// screen's edge on the shooter's side, and it fades out.

#include "hud/hud_damage_mark.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/rect_transform.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace skytest {
namespace {

struct AngleCase {
  std::string name;
  glm::vec3 forward;
  glm::vec3 from;  // the robot is at the origin
  float degrees;
};

class MarkAngle : public testing::TestWithParam<AngleCase> {};

TEST_P(MarkAngle, PointsToTheShooterAsThePlayerLooks) {
  const AngleCase& c = GetParam();
  EXPECT_NEAR(HudDamageMark::markAngle(c.forward, glm::vec3(0.0f), c.from), c.degrees, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkAngle,
    testing::Values(AngleCase{"Ahead", {0, 0, 1}, {0, 0, 30}, 0},
                    AngleCase{"Right", {0, 0, 1}, {30, 0, 0}, 90},
                    AngleCase{"Left", {0, 0, 1}, {-30, 0, 0}, -90},
                    AngleCase{"Behind", {0, 0, 1}, {0, 0, -30}, 180},
                    // Facing east, a shot from the north is on the left.
                    AngleCase{"FacingEastFromNorth", {1, 0, 0}, {0, 0, 30}, -90},
                    // Heights do not count: a look down at a shooter ahead is still ahead.
                    AngleCase{"LookingDownAtIt", {0, -0.8f, 0.6f}, {0, -40, 30}, 0},
                    AngleCase{"StraightBelow", {0, 0, 1}, {0, -30, 0}, 180}),
    [](const testing::TestParamInfo<AngleCase>& info) { return info.param.name; });

class DamageMark : public EnemyFixture {};

TEST_F(DamageMark, AShotFromTheRightMarksTheRightEdgeAndFades) {
  load();
  ai->setEnabled(false);
  forwardShotsToTheRobot();
  gun->inaccuracy = 0;
  criminal->transform().localPosition = robot->transform().position() + glm::vec3(15, 0, 0);
  world.syncTransforms();
  auto& mark = *engine.scene()->find("DamageDirection")->get<HudDamageMark>();
  EXPECT_FALSE(mark.mark->gameObject().activeInHierarchy());
  const float whole = mark.mark->colour().a;

  gun->Shoot(NPCAttack::bodyCentre(*robot));
  ASSERT_EQ(shots.size(), 1u);
  advance(0.1);
  ASSERT_TRUE(mark.mark->gameObject().activeInHierarchy());
  EXPECT_NEAR(mark.angle(), 90, 5);
  const glm::vec2 at = mark.mark->gameObject().get<sky::RectTransform>()->settings().anchoredPosition;
  EXPECT_NEAR(at.x, mark.radius, mark.radius * 0.01f);

  advance(mark.showSeconds);
  EXPECT_FALSE(mark.mark->gameObject().activeInHierarchy());

  // The HUD switched off halfway through a fade: the next mark is whole again.
  gun->Shoot(NPCAttack::bodyCentre(*robot));
  advance(mark.showSeconds * 0.8);
  ASSERT_LT(mark.mark->colour().a, whole);
  mark.gameObject().setActive(false);
  mark.gameObject().setActive(true);
  gun->Shoot(NPCAttack::bodyCentre(*robot));
  EXPECT_FLOAT_EQ(mark.mark->colour().a, whole);
}

}  // namespace
}  // namespace skytest
