// Where a sound seems to come from, read back from OpenAL's own mix: a sound to
// the right of the picture is louder in the right ear, a far one is quieter,
// and flat sounds (music, the interface) are the same in both ears.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "tests/platform/audio/audio_fixture.h"

namespace skytest {
namespace {

using namespace sky;

struct Ears {
  double left = 0;
  double right = 0;
};

// Loudness of each ear over a stretch of the mix, once the mixer has taken up
// the latest changes (it glides to them over its first stretch).
Ears loudness(AudioDevice& device) {
  device.render(4096);
  const std::vector<int16_t> mix = device.render(4096);
  Ears ears;
  for (size_t i = 0; i + 1 < mix.size(); i += 2) {
    ears.left += double(mix[i]) * mix[i];
    ears.right += double(mix[i + 1]) * mix[i + 1];
  }
  return {std::sqrt(ears.left), std::sqrt(ears.right)};
}

struct PositionalSound : AudioFixture {
  AudioDevice* mixer = nullptr;

  void SetUp() override {
    AudioDevice::Settings settings;
    settings.mixOnly = true;
    mixer = &openDevice(settings);
    if (!mixer->isOpen()) GTEST_SKIP() << "this OpenAL cannot mix without an output";
    // A camera at the origin looking along +Z: its picture has +X on the right.
    Camera& camera = engine.scene()->create("camera").add<Camera>();
    mixer->setListener(camera.view());
  }

  AudioSource& speakerAt(glm::vec3 at, bool positional) {
    AudioSource& s = source("speaker", toneClip(2.0), true);
    s.transform().setPosition(at);
    s.setPositional(positional);
    return s;
  }
};

TEST_F(PositionalSound, SideOfThePictureIsTheLouderEar) {
  struct Case {
    const char* what;
    glm::vec3 at;
    bool positional;
    bool oneShot;
    int louder;  // +1 right, -1 left, 0 the same
  };
  const Case cases[] = {
      {"to the right", {8, 0, 8}, true, false, +1},
      {"to the left", {-8, 0, 8}, true, false, -1},
      {"straight ahead", {0, 0, 8}, true, false, 0},
      {"a one-shot to the right", {8, 0, 8}, true, true, +1},
      {"flat, though placed to the right", {8, 0, 8}, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource& s = speakerAt(c.at, c.positional);
    if (c.oneShot)
      s.playOneShot(s.clip());
    else
      s.play();
    const Ears ears = loudness(*mixer);
    ASSERT_GT(ears.left + ears.right, 0);
    const double balance = (ears.right - ears.left) / (ears.right + ears.left);
    if (c.louder == 0)
      EXPECT_NEAR(balance, 0, 0.02);
    else
      EXPECT_GT(balance * c.louder, 0.2);
    s.stop();
  }
}

TEST_F(PositionalSound, FartherIsQuieterAndFollowsTheObject) {
  AudioSource& s = speakerAt({0, 0, 4}, true);
  s.play();
  const Ears near = loudness(*mixer);
  s.transform().setPosition({0, 0, 60});
  run(kAudioFrame);  // a playing source follows its object each frame
  const Ears far = loudness(*mixer);
  EXPECT_LT(far.left, near.left * 0.2);
  EXPECT_LT(far.right, near.right * 0.2);
  EXPECT_GT(far.left, 0);  // quieter, still heard
}

TEST_F(PositionalSound, FollowsTheCameraAsItTurns) {
  AudioSource& s = speakerAt({0, 0, 8}, true);
  s.play();
  // Turned to look along +X, the sound that was ahead is now on the left.
  Camera& turned = engine.scene()->create("turned").add<Camera>();
  turned.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  mixer->setListener(turned.view());
  const Ears ears = loudness(*mixer);
  EXPECT_GT(ears.left, ears.right * 1.5);
}

}  // namespace
}  // namespace skytest
