// Music read back from OpenAL's own mix: it glides in when a screen switches it
// on, and glides out when switched off, even when its scene goes at once (the
// robot selection's SELECT switches its music off and loads the next scene).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "audio/sound_manager.h"
#include "platform/prefs.h"
#include "tests/platform/audio/audio_fixture.h"

namespace skytest {
namespace {

constexpr double kFrame = 1.0 / 50;
constexpr int kFrameSamples = 882;  // a frame of the mix at 44.1 kHz

class MusicFade : public testing::Test {
 protected:
  MusicFade() {
    sky::AudioDevice::Settings settings;
    settings.mixOnly = true;
    device = std::make_unique<sky::AudioDevice>(settings);
    engine.addService(*device, sky::ServicePhase::Simulation);
    engine.setPrefs(*prefs);
    engine.registerScene("Selection", [this](sky::Scene& s) {
      sky::GameObject& root = s.create("SoundManager");
      manager = &root.add<SoundManager>();
      for (const SoundManager::Slot& slot : SoundManager::kSources)
        manager->*slot.source =
            &s.create(std::string(slot.field), &root)
                 .add<sky::AudioSource>(sky::AudioSource::Settings{.clip = tone, .loop = true});
    });
    engine.registerScene("Loading", [](sky::Scene&) {});
    engine.loadScene("Selection");
  }
  ~MusicFade() override {
    engine.removeService(*device);
    engine.loadScene("Loading");
  }

  // One frame of the game and its stretch of the mix: how loud it was.
  double frame() {
    engine.frame(kFrame);
    const std::vector<int16_t> mix = device->render(kFrameSamples);
    double sum = 0;
    for (int16_t s : mix) sum += double(s) * s;
    return std::sqrt(sum / double(std::max<size_t>(mix.size(), 1)));
  }

  sky::ClipRef tone = toneClip(3.0, "music");
  std::unique_ptr<sky::AudioDevice> device;
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  SoundManager* manager = nullptr;
};

TEST_F(MusicFade, SwitchedOnItGlidesUpRatherThanStartingFull) {
  if (!device->isOpen()) GTEST_SKIP() << "this OpenAL cannot mix without an output";
  manager->SetSelectionScreenMusic(true);
  const double first = frame();
  for (int i = 0; i < 30; ++i) frame();
  const double full = frame();
  EXPECT_GT(full, 0);
  EXPECT_LT(first, full * 0.5);
  EXPECT_TRUE(manager->ss->isPlaying());
}

TEST_F(MusicFade, SelectGlidesTheMusicOutAcrossTheSceneChange) {
  if (!device->isOpen()) GTEST_SKIP() << "this OpenAL cannot mix without an output";
  manager->SetSelectionScreenMusic(true);
  for (int i = 0; i < 30; ++i) frame();
  const double full = frame();

  manager->SetSelectionScreenMusic(false);  // as SELECT does, then the next scene loads
  engine.loadScene("Loading");
  const double justAfter = frame();
  EXPECT_GT(justAfter, full * 0.3);      // still heard: no cut
  for (int i = 0; i < 30; ++i) frame();  // 0.6 s: past the glide
  EXPECT_LT(frame(), full * 0.01);
  EXPECT_EQ(device->counts().playing, 0);
}

TEST_F(MusicFade, SwitchedBackOnWhileGlidingOutItRisesAgainFromWhereItWas) {
  if (!device->isOpen()) GTEST_SKIP() << "this OpenAL cannot mix without an output";
  manager->SetMainMenuMusic(true);
  for (int i = 0; i < 30; ++i) frame();
  manager->SetMainMenuMusic(false);
  for (int i = 0; i < 5; ++i) frame();
  const double dipped = frame();
  manager->SetMainMenuMusic(true);
  const double again = frame();
  EXPECT_GT(again, dipped * 0.8);  // no drop to silence on the way back up
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_GT(frame(), dipped);
}

TEST_F(MusicFade, HeldAndCarriedOnWhileGlidingItComesBackAtItsVolume) {
  if (!device->isOpen()) GTEST_SKIP() << "this OpenAL cannot mix without an output";
  struct Case {
    const char* what;
    int framesBeforeHold;  // after switching the music off
  };
  for (const Case& c : {Case{"halfway out", 5}, Case{"once silent", 30}}) {
    SCOPED_TRACE(c.what);
    manager->SetGp(true);
    for (int i = 0; i < 30; ++i) frame();
    const double full = frame();
    manager->SetGp(false);
    for (int i = 0; i < c.framesBeforeHold; ++i) frame();
    // The pause dialog holds every source and carries every one on when it closes.
    manager->gp->pause();
    frame();
    manager->gp->resume();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(manager->gp->isPlaying());
    EXPECT_GT(frame(), full * 0.8);
  }
}

}  // namespace
}  // namespace skytest
