// A criminal's fight drawn and read back: nothing glows at its muzzle or on its
// body until it shoots or is hit, then the flash lights the spot up.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "content/levels/criminal_looks.h"
#include "enemies/character_damage.h"
#include "enemies/npc_attack.h"
#include "platform/render/camera.h"
#include "tests/platform/render/picture_fixture.h"

namespace skytest {
namespace {

class CriminalFightPicture : public PictureTest<PictureSettings{.width = 160, .height = 120}> {
 protected:
  void build() {
    load([this](sky::Scene& s) {
      s.create("Camera").add<sky::Camera>(sky::Camera::Settings{.clearColour = {0.05f, 0.05f, 0.1f, 1}});
      // Six metres ahead, facing the camera, its gun at eye height.
      criminal = &s.create("Criminal");
      criminal->transform().localPosition = {0, -1.3f, 6};
      criminal->transform().localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
      gun = &criminal->add<NPCAttack>();
      health = &criminal->add<CharacterDamage>();
      level_parts::dressCriminalFight(s, *criminal);
    });
  }
  sky::GameObject* criminal = nullptr;
  NPCAttack* gun = nullptr;
  CharacterDamage* health = nullptr;
};

TEST_F(CriminalFightPicture, ItsShotFlashesAtTheMuzzleAndAHitFlashesOnItsBody) {
  if (IsSkipped()) return;
  build();
  const glm::vec3 body = health->hitFlash->transform().position();
  const sky::Screenshot calm = frame();
  const int muzzleBefore = brightness(calm, gun->muzzle());
  const int bodyBefore = brightness(calm, body);

  gun->Shoot(gun->muzzle() + glm::vec3(0, 0, -10));
  const sky::Screenshot shooting = frame();
  EXPECT_GT(brightness(shooting, gun->muzzle()), muzzleBefore + 200);

  frame();
  health->ApplyDamage(Hit{.damage = 1});
  const sky::Screenshot hit = frame();
  EXPECT_GT(brightness(hit, body), bodyBefore + 200);
}

}  // namespace
}  // namespace skytest
