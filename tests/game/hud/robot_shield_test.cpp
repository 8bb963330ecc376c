// The robot's shield as the player sees it, driven through the HUD's shield
// button: the bubble and its shimmer round the robot while it is up, the plate
// raised off the forearm, all of it gone once ten hits have spent it, and the
// plate moved to the back for a carry.

#include <gtest/gtest.h>

#include "content/robot/robot_shield.h"
#include "hud/gp_ui_manager.h"
#include "platform/animation/animator.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "state/game_constants.h"
#include "state/hud_names.h"
#include "tests/game/hud/hud_fixture.h"

namespace skytest {
namespace {

namespace names = hud_names;

TEST_F(HudFixture, TheRaisedShieldShowsRoundTheRobotUntilTenHitsSpendIt) {
  play(1);
  start();
  const RobotShieldParts parts = robotShieldParts(*scene().find("Robot"));
  ASSERT_TRUE(parts.shield && parts.arm_shield && parts.back_shield && parts.robot_shield &&
              parts.shieldParticles);
  EXPECT_EQ(hud->robot_shield.get(), parts.robot_shield) << "the HUD drives the robot's own shield";
  EXPECT_TRUE(parts.arm_shield->activeInHierarchy());
  EXPECT_FALSE(parts.back_shield->activeInHierarchy());
  EXPECT_FALSE(parts.shieldParticles->activeInHierarchy()) << "lowered at the start";
  const auto* bubble = parts.shieldParticles->getInChildren<sky::MeshRenderer>(true);
  ASSERT_NE(bubble, nullptr);
  EXPECT_NE(bubble->settings().material->blend, sky::Material::Blend::Opaque) << "the robot shows through it";
  sky::Animator* moves = parts.shield->get<sky::Animator>();
  ASSERT_NE(moves, nullptr);

  tap(names::kShieldButton);
  clock.frames(2);
  EXPECT_TRUE(parts.robot_shield->activeInHierarchy());
  EXPECT_TRUE(parts.shieldParticles->activeInHierarchy());
  EXPECT_FALSE(parts.shieldParticles->get<sky::ParticleSystem>()->particles().empty()) << "it shimmers";
  EXPECT_TRUE(moves->currentStateInfo().isName(hud_names::kBlockState));
  EXPECT_TRUE(moves->getBool(hud_names::kBlockBool));

  tap(names::kShieldButton);
  EXPECT_FALSE(parts.shieldParticles->activeInHierarchy()) << "lowered again";
  EXPECT_TRUE(moves->currentStateInfo().isName(hud_names::kMoveState));

  tap(names::kShieldButton);
  for (int hit = 0; hit < 10; ++hit) hud->shield_health_function();
  EXPECT_FALSE(GameConstants::shield_check);
  EXPECT_FALSE(parts.robot_shield->activeInHierarchy());
  EXPECT_FALSE(parts.shieldParticles->activeInHierarchy()) << "nothing of it is left round the robot";
  EXPECT_TRUE(moves->currentStateInfo().isName(hud_names::kMoveState));

  // Picking someone up moves the plate from the forearm to the back.
  hud->pickUpButtonPressed();
  EXPECT_FALSE(parts.arm_shield->activeInHierarchy());
  EXPECT_TRUE(parts.back_shield->activeInHierarchy());
  EXPECT_TRUE(moves->currentStateInfo().isName(hud_names::kShieldState));
}

}  // namespace
}  // namespace skytest
