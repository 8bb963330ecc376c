// The synthesiser's building blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/log.h"
#include "tests/platform/audio/audio_fixture.h"

namespace skytest {
namespace {

using namespace sky;

// Squares are added up in double so that long buffers of small floats lose little precision. An
// empty span gives 0 instead of dividing by its size.
double rms(std::span<const float> s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// Sign changes a second, twice the pitch of a plain tone.
double crossingsPerSecond(std::span<const float> s) {
  // Each sample's sign is compared with the one before it, and zero counts as positive, so a
  // sample landing exactly on zero is not counted as a crossing twice.
  int crossings = 0;
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i] >= 0) != (s[i - 1] >= 0);
  // Dividing the count by size over rate, the span's length in seconds, makes windows of different
  // lengths comparable: 88 crossings in a tenth of a second give 880.
  return crossings * double(Synth::kRate) / static_cast<double>(s.size());
}

// Both ends are in seconds and are cut down to sample indices. The length is the difference of the
// two indices, so neighbouring windows neither overlap nor leave a gap. `to` must not be before
// `from` or past the end of the buffer.
std::span<const float> window(const Synth& s, double from, double to) {
  const auto at = [](double t) { return static_cast<size_t>(t * Synth::kRate); };
  return std::span<const float>(s.samples()).subspan(at(from), at(to) - at(from));
}

// A 2 ms rise to the full level, with no fall and no release after it, so the measurements see the
// wave itself and hardly any envelope.
Tone steady(Wave wave, double hz, double seconds) {
  Tone t;
  t.wave = wave;
  t.hz = hz;
  t.seconds = seconds;
  t.envelope = Envelope{0.002, 0, 1, 0};
  return t;
}

// A 440 Hz wave changes sign twice a cycle, hence 880 a second. The 2 percent allowed is about 18
// crossings.
TEST(SynthTone, EveryWaveSoundsAtItsPitchAndGlidesToItsEnd) {
  for (Wave wave : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
    SCOPED_TRACE(static_cast<int>(wave));
    Synth s(1.0);
    s.tone(steady(wave, 440, 1.0));
    EXPECT_NEAR(crossingsPerSecond(s.samples()), 880, 880 * 0.02);
  }
  Synth glide(1.0);
  Tone t = steady(Wave::Sine, 200, 1.0);
  t.endHz = 800;
  glide.tone(t);
  // The glide is even in octaves: 200 to 800 Hz is two octaves in one second. The middle of this
  // window is 0.05 s in, so the pitch there is 200 * 2^0.1, about 214 Hz, or 429 crossings. The
  // last window mirrors it with 800 / 2^0.1, about 746 Hz.
  EXPECT_NEAR(crossingsPerSecond(window(glide, 0, 0.1)), 2 * 200 * std::exp2(0.1), 30);
  EXPECT_NEAR(crossingsPerSecond(window(glide, 0.9, 1.0)), 2 * 800 / std::exp2(0.1), 60);
}

// The envelope peaks at 0.1 s, is down to half by 0.2 s, holds until the tone's 0.5 s are over and
// then takes 0.2 s to die away, so sound ends at 0.7 s. Each window below sits inside one of these
// stretches.
TEST(SynthTone, EnvelopeRisesFallsToItsSustainAndReleasesToSilence) {
  Synth s(1.0);
  Tone t = steady(Wave::Sine, 1000, 0.5);
  t.level = 0.8;
  t.envelope = Envelope{0.1, 0.1, 0.5, 0.2};
  s.tone(t);
  const double full = 0.8 / std::sqrt(2.0);                 // rms of a sine at the tone's level
  EXPECT_LT(rms(window(s, 0, 0.02)), 0.2 * full);           // starting up
  EXPECT_NEAR(rms(window(s, 0.095, 0.105)), full, 0.05);    // the top
  EXPECT_NEAR(rms(window(s, 0.3, 0.5)), 0.5 * full, 0.02);  // held at the sustain
  EXPECT_LT(rms(window(s, 0.6, 0.7)), 0.5 * full * 0.5);    // dying away
  EXPECT_LT(rms(window(s, 0.701, 1.0)), 1e-9);              // gone
}

TEST(SynthFilter, PassesItsBandAndCutsTheRest) {
  struct Case {
    const char* what;
    // A member pointer lets one loop run all three filters, which take the same arguments.
    Synth& (Synth::*filter)(double, double);
    double cutoff, hz;
    bool passes;
  };
  const Case cases[] = {
      {"low-pass keeps lows", &Synth::lowPass, 500, 100, true},
      {"low-pass cuts highs", &Synth::lowPass, 500, 5000, false},
      {"high-pass keeps highs", &Synth::highPass, 2000, 8000, true},
      {"high-pass cuts lows", &Synth::highPass, 2000, 200, false},
      {"band-pass keeps its band", &Synth::bandPass, 1000, 1000, true},
      {"band-pass cuts below", &Synth::bandPass, 1000, 100, false},
      {"band-pass cuts above", &Synth::bandPass, 1000, 10000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Synth s(0.5);
    s.tone(steady(Wave::Sine, c.hz, 0.5));
    // The window leaves out the first and last 0.1 s, where the tone's start and the filter's
    // settling would blur the level. Dividing by this value later cancels the tone's own loudness.
    const double before = rms(window(s, 0.1, 0.4));
    (s.*c.filter)(c.cutoff, 0.707);
    const double ratio = rms(window(s, 0.1, 0.4)) / before;
    if (c.passes)
      EXPECT_GT(ratio, 0.7);
    else
      EXPECT_LT(ratio, 0.15);
  }
}

TEST(SynthFilter, SweepMovesItsCutoffFromStartToEnd) {
  Synth s(1.0);
  s.tone(steady(Wave::Sine, 2000, 1.0));
  const double before = rms(window(s, 0.05, 0.15));
  // The 2000 Hz tone lies ten times above the cutoff at the start and ten times below it at the
  // end, so the same tone is first cut and then let through.
  s.sweep(Filter::LowPass, 200, 20000);
  EXPECT_LT(rms(window(s, 0.05, 0.15)) / before, 0.15);  // still shut at the start
  EXPECT_GT(rms(window(s, 0.85, 0.95)) / before, 0.7);   // wide open by the end
}

TEST(SynthBuffer, NormaliseReachesThePeakAndClipsStayInRange) {
  Synth s(0.1);
  s.tone(steady(Wave::Saw, 300, 0.1)).normalise(0.5);
  EXPECT_NEAR(s.peak(), 0.5, 1e-6);
  Synth silence(0.1);
  silence.normalise();
  EXPECT_EQ(silence.peak(), 0);  // no division by nothing

  // The peak was just set to 0.5, so a gain of 4 brings it to 2.0, twice full scale, and the
  // conversion to 16 bits has to clamp on both sides.
  s.gain(4);  // well past full scale
  const AudioClip clip = s.toClip("loud");
  const auto [low, high] = std::minmax_element(clip.samples().begin(), clip.samples().end());
  EXPECT_EQ(*high, 32767);
  EXPECT_EQ(*low, -32767);  // clamped, never wrapped round
  EXPECT_EQ(clip.sampleCount(), s.size());
  EXPECT_DOUBLE_EQ(clip.length(), 0.1);
}

// The tone starts at 0.9 s and lasts 0.3 s in a buffer of 1 s, so 0.2 s run past the end. The loop
// must carry them at its start, the one-shot must leave its start untouched, and both must agree
// on the last 0.1 s.
TEST(SynthBuffer, LoopsWrapWhatRunsPastTheEndAndOneShotsCutIt) {
  Tone late = steady(Wave::Sine, 500, 0.3);
  Synth loop(1.0, true), once(1.0, false);
  loop.tone(late, 0.9);
  once.tone(late, 0.9);
  EXPECT_GT(rms(window(loop, 0, 0.2)), 0.2);
  EXPECT_EQ(rms(window(once, 0, 0.2)), 0);
  EXPECT_NEAR(rms(window(loop, 0.9, 1.0)), rms(window(once, 0.9, 1.0)), 1e-6);

  // A steady tone that does not fit a whole number of times is retuned to fit.
  Synth drone(0.5, true);
  // 441.3 Hz over 0.5 s makes 220.65 cycles, so without retuning the end would break off mid-cycle
  // and click where it meets the start.
  drone.drone(Wave::Sine, 441.3, 0.5);
  EXPECT_LT(seamSharpness(drone.toClip("drone").samples()), 1.5);
  Synth cut(0.5);
  cut.tone(steady(Wave::Sine, 441.3, 0.5));
  EXPECT_GT(seamSharpness(cut.toClip("cut").samples()), 10);  // the measure does see a click
}

TEST(SynthBuffer, NoiseFollowsItsSeed) {
  Noise n;
  n.seconds = 0.1;
  // A fresh synth for each call leaves the seed as the one difference. The deduced return type is
  // a plain value, so the samples are copied out before the synth goes.
  const auto make = [&](uint32_t seed) {
    Synth s(0.1, false, seed);
    s.noise(n);
    return s.samples();
  };
  EXPECT_EQ(make(5), make(5));
  EXPECT_NE(make(5), make(6));
}

}  // namespace
}  // namespace skytest
