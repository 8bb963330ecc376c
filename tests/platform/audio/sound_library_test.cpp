// The sound library: clips promised at once and made on need, by the asking
// thread or by the background workers, each exactly once.

#include "platform/audio/sound_library.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

#include "platform/log.h"

namespace skytest {
namespace {

using sky::SoundLibrary;
using sky::SoundRecipe;
using sky::Synth;

std::atomic<int> beepsMade{0}, humsMade{0}, slowStarted{0};
std::atomic<bool> slowMayFinish{true};

void beep(Synth& s) {
  ++beepsMade;
  sky::Tone t;
  t.seconds = 0.05;
  s.tone(t);
}
void hum(Synth& s) {
  ++humsMade;
  s.drone(sky::Wave::Sine, 110, 0.3);
}
// Holds its worker until the test lets it finish.
void slow(Synth& s) {
  ++slowStarted;
  while (!slowMayFinish) std::this_thread::yield();
  s.noise(sky::Noise{});
}

constexpr std::array<SoundRecipe, 3> kRecipes{{
    {"beep", 0.1, false, false, beep},
    {"hum", 0.5, true, false, hum},
    {"slow", 2.0, false, false, slow},
}};

class SoundLibraryTest : public testing::Test {
 protected:
  SoundLibraryTest() {
    beepsMade = humsMade = slowStarted = 0;
    slowMayFinish = true;
  }
};

TEST_F(SoundLibraryTest, ClipsArePromisedAtOnceAndMadeOnlyWhenTheirSamplesAreNeeded) {
  SoundLibrary library(kRecipes);
  const sky::ClipRef hum = library.get("hum");
  ASSERT_NE(hum, nullptr);
  EXPECT_EQ(library.get("hum"), hum);  // the same clip every time
  EXPECT_EQ(hum->name(), "hum");
  EXPECT_EQ(hum->sampleCount(), Synth::sampleCount(0.5));
  EXPECT_DOUBLE_EQ(hum->length(), 0.5);
  EXPECT_FALSE(hum->empty());
  EXPECT_EQ(library.madeCount(), 0);  // a silent run stops here
  EXPECT_EQ(humsMade, 0);

  EXPECT_EQ(hum->samples(), SoundLibrary::make(kRecipes[1]).samples());
  EXPECT_TRUE(hum->ready());
  (void)hum->samples();
  EXPECT_EQ(humsMade, 2);  // once for the clip, once for make(): the clip is kept
  EXPECT_EQ(library.madeCount(), 1);

  sky::log::LogCapture capture;
  EXPECT_EQ(library.get("no_such_sound"), nullptr);
  EXPECT_EQ(capture.count("no_such_sound", sky::log::Level::Warn), 1);
}

TEST_F(SoundLibraryTest, PrepareAllMakesEveryClipOnceUnderItsOwnName) {
  SoundLibrary library(kRecipes);
  const sky::ClipRef early = library.get("beep");
  early->prepare();
  library.prepareAll();
  EXPECT_EQ(library.madeCount(), 3);
  EXPECT_EQ(beepsMade, 1);  // what was made already is kept
  EXPECT_EQ(humsMade, 1);
  for (const SoundRecipe& recipe : kRecipes) {
    SCOPED_TRACE(recipe.name);
    EXPECT_TRUE(library.get(recipe.name)->ready());
    EXPECT_EQ(library.get(recipe.name)->sampleCount(), Synth::sampleCount(recipe.seconds));
  }
}

TEST_F(SoundLibraryTest, AClipNeededDuringBackgroundWorkIsMadeAtOnceOrWaitedForAlone) {
  slowMayFinish = false;
  SoundLibrary library(kRecipes);
  library.prepareInBackground();
  library.prepareInBackground();  // already at work: nothing more
  while (slowStarted == 0) std::this_thread::yield();

  // A worker is held inside "slow"; the others are not held up by it.
  EXPECT_EQ(library.get("beep")->samples(), SoundLibrary::make(kRecipes[0]).samples());
  EXPECT_TRUE(library.get("hum")->samples().size() > 0);
  EXPECT_FALSE(library.get("slow")->ready());

  slowMayFinish = true;
  EXPECT_EQ(library.get("slow")->sampleCount(), library.get("slow")->samples().size());
  EXPECT_EQ(slowStarted, 1);  // waited for, not made a second time
  EXPECT_EQ(beepsMade, 2);    // the clip once, make() once
  EXPECT_EQ(humsMade, 1);
  EXPECT_EQ(library.madeCount(), 3);
}

}  // namespace
}  // namespace skytest
