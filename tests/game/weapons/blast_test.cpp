// An explosion going off near the player camera and far from it.

#include <gtest/gtest.h>

#include <memory>

#include "hero/shake_camera.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "state/tags.h"
#include "tests/support/test_clock.h"
#include "weapons/blast_handler.h"

namespace skytest {
namespace {

// Sets up a street with a camera rig that is found by tag, its ShakeCamera on a child, and an
// inactive blast that serves as the template for copies.
class BlastTest : public testing::Test {
 protected:
  BlastTest() {
    engine.setPrefs(*prefs);
    engine.registerScene("Street", [this](sky::Scene& s) {
      sky::GameObject& rig = s.create("MainCamera");
      rig.tag = tags::kMainCamera;
      shake = &s.create("Lens", &rig).add<ShakeCamera>();
      blast = &s.create("Blast");
      // Switched off before BlastHandler is added, so that the template itself does not go off.
      blast->setActive(false);
      blast->add<BlastHandler>().lifetime = 2;
    });
    engine.loadScene("Street");
  }
  // A copy of the blast, gone off `away` metres from the camera.
  sky::Handle<sky::GameObject> goOff(float away) {
    sky::GameObject& copy = engine.scene()->instantiate(*blast);
    // Placed before it is switched on, because the shake is decided on activation: the test looks
    // at it without advancing the clock.
    copy.transform().localPosition = {0, 0, away};
    copy.setActive(true);
    return &copy;
  }

  // Declared before the engine that refers to it, and so destroyed after it.
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  TestClock clock{engine};
  ShakeCamera* shake = nullptr;
  sky::GameObject* blast = nullptr;
};

TEST_F(BlastTest, ANearBlastShakesTheCameraAFarOneDoesNotAndEachGoesAfterItsLifetime) {
  const float range = blast->get<BlastHandler>()->shakeRange;
  // The far blast goes first, since a camera already shaking from the near one could not show that
  // the far one left it still.
  const sky::Handle<sky::GameObject> far = goOff(range + 5);
  EXPECT_FALSE(shake->isShaking());
  const sky::Handle<sky::GameObject> near = goOff(range - 5);
  EXPECT_TRUE(shake->isShaking()) << "found by the camera rig's tag";

  // With a lifetime of 2 s, both copies are alive at 1.9 s and gone at 2.1 s, when their handles
  // read as empty.
  clock.advance(1.9);
  EXPECT_TRUE(far && near);
  clock.advance(0.2);
  EXPECT_FALSE(far);
  EXPECT_FALSE(near);
  EXPECT_TRUE(blast) << "the template stays";
}

}  // namespace
}  // namespace skytest
