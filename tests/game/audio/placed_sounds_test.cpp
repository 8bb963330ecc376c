// The sound manager as the scenes build it, heard through OpenAL's own mix from
// a camera looking along +Z: the battle's sounds come from their side of the
// picture, the interface from nowhere in particular.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/audio/audio_device.h"
#include "platform/render/camera.h"
#include "tests/game/audio/mixed_street.h"

namespace skytest {
namespace {

class PlacedSounds : public MixedStreet {
 protected:
  PlacedSounds() {
    open([this](sky::Scene& s) { device->setListener(s.create("camera").add<sky::Camera>().view()); });
  }

  // Right ear over both: above a half when the sound is on the right.
  double rightShare() {
    device->render(256);  // the mixer glides to what just changed
    const std::vector<int16_t> mix = device->render(2048);
    double left = 0, right = 0;
    for (size_t i = 0; i + 1 < mix.size(); i += 2) {
      left += std::abs(double(mix[i]));
      right += std::abs(double(mix[i + 1]));
    }
    EXPECT_GT(left + right, 0);
    return right / (left + right);
  }
};

TEST_F(PlacedSounds, GunfireBlastsAndLaunchesFromTheRightAreLouderOnTheRightAndTheInterfaceIsCentred) {
  if (!device->isOpen()) GTEST_SKIP() << "this OpenAL cannot mix without an output";
  manager->PlayEnemyFireSound({10, 0, 10});
  EXPECT_GT(rightShare(), 0.6);
  manager->enemyFireSound->stop();

  manager->PlayEnemyDieSound({-10, 0, 10});
  EXPECT_LT(rightShare(), 0.4);
  manager->enemyDieSound->stop();

  manager->PlayBlastSound({10, 0, 10});
  EXPECT_GT(rightShare(), 0.6);
  manager->blastSound->stop();
  manager->PlayBlastSound();  // a blast given no place
  EXPECT_NEAR(rightShare(), 0.5, 0.01);
  manager->blastSound->stop();

  manager->SetRocketFiredSound(true, {-10, 0, 10});
  EXPECT_LT(rightShare(), 0.4);
  manager->rocketFireSound->stop();

  manager->placeSound(&SoundManager::buttonClickSound, {10, 0, 10});  // flat: its place does not count
  manager->PlayButtonClickSound();
  EXPECT_NEAR(rightShare(), 0.5, 0.01);
}

}  // namespace
}  // namespace skytest
