// What the robot shows of its guns and jets in the gameplay scene: the minigun's
// shells are brass cases with a body to fall with, and its shots are textured
// particles, hidden until it fires.

#include <gtest/gtest.h>

#include "content/robot/robot_template.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "tests/game/gameplay_fixture.h"
#include "weapons/mini_gun_fire_script_handler.h"
#include "weapons/shell_remover_handler.h"

namespace skytest {
namespace {

class RobotEffects : public GamePlayFixture {
 protected:
  RobotEffects() {
    load();
    for (sky::GameObject* root : scene().roots())
      if (root->name == "Robot") robot = root;  // switched off until a level starts
    gun = robot ? robot->getInChildren<MiniGun_FireScript_Handler>(true) : nullptr;
  }
  sky::GameObject* robot = nullptr;
  MiniGun_FireScript_Handler* gun = nullptr;
};

TEST_F(RobotEffects, ShellsAreBrassCasesWithABodyAndTheirRemover) {
  ASSERT_NE(gun, nullptr);
  ASSERT_TRUE(gun->emptyshells);
  const sky::GameObject& shell = *gun->emptyshells;
  EXPECT_NE(shell.get<sky::Rigidbody>(), nullptr);
  EXPECT_NE(shell.get<ShellRemover_Handler>(), nullptr);
  const auto* look = shell.getInChildren<sky::MeshRenderer>(true);
  ASSERT_NE(look, nullptr);
  const glm::vec4 c = look->settings().material->colour;
  EXPECT_TRUE(c.r > 0.6f && c.r > c.g && c.g > c.b && c.b < 0.4f)
      << "brass: " << c.r << ' ' << c.g << ' ' << c.b;
  EXPECT_GT(look->settings().material->shininess, 0.3f);
}

// Each of the minigun's shots draws a glowing picture of its own.
TEST_F(RobotEffects, ShotsAreTexturedGlowingParticlesThatStartHidden) {
  ASSERT_NE(gun, nullptr);
  for (const sky::Handle<sky::GameObject>* shot : {&gun->muzzleFlash, &gun->tracer, &gun->hitSparks}) {
    ASSERT_TRUE(*shot);
    EXPECT_FALSE((*shot)->activeSelf()) << (*shot)->name;
    const auto* particles = (*shot)->get<sky::ParticleSystem>();
    ASSERT_NE(particles, nullptr) << (*shot)->name;
    EXPECT_NE(particles->settings().texture, nullptr) << (*shot)->name;
    EXPECT_EQ(particles->settings().blend, sky::BlendMode::Additive) << (*shot)->name;
  }
  EXPECT_GT(gun->tracer->get<sky::ParticleSystem>()->settings().stretch, 0) << "tracers streak";
}

}  // namespace
}  // namespace skytest
