// The game's sounds: every recipe heard, unclipped, as long as its table says,
// loops without a seam, and no two alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include "content/sounds/game_sounds.h"
#include "tests/platform/audio/audio_fixture.h"

namespace skytest {
namespace {

double rms(const sky::AudioClip& clip) {
  double sum = 0;
  for (int16_t v : clip.samples()) sum += double(v) * v;
  return std::sqrt(sum / static_cast<double>(clip.sampleCount())) / 32768;
}

TEST(SoundRecipes, EveryRecipeIsAudibleUnclippedAndAsLongAsItSays) {
  for (const sky::SoundRecipe& recipe : gameSounds()) {
    SCOPED_TRACE(recipe.name);
    const sky::AudioClip clip = sky::SoundLibrary::make(recipe);
    EXPECT_EQ(clip.name(), recipe.name);
    EXPECT_EQ(clip.sampleCount(),
              static_cast<size_t>(std::lround(recipe.seconds * sky::AudioClip::kSampleRate)));
    EXPECT_GT(rms(clip), 0.03);  // clearly heard
    const auto [low, high] = std::minmax_element(clip.samples().begin(), clip.samples().end());
    EXPECT_LT(std::max<int>(*high, -*low), 32000);  // headroom, so nothing clips when played
    if (recipe.music) {
      EXPECT_TRUE(recipe.loop);
      EXPECT_GE(clip.length(), 8.0);
      EXPECT_LE(clip.length(), 20.0);
      EXPECT_LT(std::max<int>(*high, -*low), 20000);  // music sits under the effects
    } else if (!recipe.loop) {
      EXPECT_LT(clip.length(), 3.0);
      // Ends in silence, so it never stops with a click.
      const auto tail = std::span(clip.samples()).last(sky::AudioClip::kSampleRate / 500);
      for (int16_t v : tail) ASSERT_LT(std::abs(v), 300);
    }
  }
}

TEST(SoundRecipes, LoopsJoinWithoutAClick) {
  int loops = 0;
  for (const sky::SoundRecipe& recipe : gameSounds()) {
    if (!recipe.loop) continue;
    SCOPED_TRACE(recipe.name);
    ++loops;
    EXPECT_LT(seamSharpness(sky::SoundLibrary::make(recipe).samples()), 1.5);
  }
  EXPECT_GE(loops, 16);  // the engines, the sparks and every tune
}

TEST(SoundRecipes, EveryTwoSoundsAreDifferent) {
  std::vector<sky::AudioClip> clips;
  for (const sky::SoundRecipe& recipe : gameSounds()) clips.push_back(sky::SoundLibrary::make(recipe));
  for (size_t i = 0; i < clips.size(); ++i)
    for (size_t j = i + 1; j < clips.size(); ++j) {
      SCOPED_TRACE(clips[i].name() + " / " + clips[j].name());
      EXPECT_NE(clips[i].name(), clips[j].name());
      // Over the length they share, the two do not move together.
      const size_t n = std::min(clips[i].sampleCount(), clips[j].sampleCount());
      double ab = 0, aa = 0, bb = 0;
      for (size_t k = 0; k < n; ++k) {
        const double a = clips[i].samples()[k], b = clips[j].samples()[k];
        ab += a * b;
        aa += a * a;
        bb += b * b;
      }
      EXPECT_LT(std::abs(ab) / std::sqrt(aa * bb), 0.5);
    }
}

TEST(SoundRecipes, TheSameRecipeMakesTheSameSamples) {
  sky::SoundLibrary library(gameSounds());
  const sky::SoundRecipe* explosion = library.find(sounds::kExplosion);
  ASSERT_NE(explosion, nullptr);
  EXPECT_EQ(sky::SoundLibrary::make(*explosion).samples(), sky::SoundLibrary::make(*explosion).samples());
  EXPECT_EQ(library.get(sounds::kExplosion)->samples(), sky::SoundLibrary::make(*explosion).samples());
}

}  // namespace
}  // namespace skytest
