#pragma once
// An engine with an empty scene for sound tests, and an optional sound output.
// OpenAL is told to use its null output (a real mixer with nowhere to send the
// sound), so tests play real sources on any machine, headless or not. That
// choice has to be made before the first OpenAL call of the process, hence in
// the fixture's constructor.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/engine.h"

namespace skytest {

// A power of two, so frames add up to whole seconds exactly.
constexpr double kAudioFrame = 1.0 / 64;

// How sharply a loop turns where its end meets its start, against the sharpest
// turn near the seam inside it (second differences, so a steady slope is smooth).
inline double seamSharpness(const std::vector<int16_t>& s) {
  const size_t n = s.size();
  const auto at = [&](long i) { return double(s[static_cast<size_t>((i % long(n) + long(n)) % long(n))]); };
  const auto turn = [&](long i) { return std::abs(at(i + 1) - 2 * at(i) + at(i - 1)); };
  double inside = 1;
  for (long i = 2; i < 400; ++i) inside = std::max({inside, turn(i), turn(long(n) - i)});
  return std::max(turn(0), turn(-1)) / inside;
}

// A steady tone of `seconds`.
inline sky::ClipRef toneClip(double seconds, std::string name = "tone", double hz = 440) {
  sky::Synth synth(seconds);
  sky::Tone tone;
  tone.hz = hz;
  tone.seconds = seconds;
  tone.envelope = sky::Envelope{0.005, 0, 1, 0};
  synth.tone(tone);
  return std::make_shared<const sky::AudioClip>(synth.toClip(std::move(name)));
}

struct AudioFixture : testing::Test {
  std::unique_ptr<sky::AudioDevice> device;  // declared first: outlives the engine and its sources
  sky::Engine engine;

  AudioFixture() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    engine.registerScene("Audio", [](sky::Scene&) {});
    engine.loadScene("Audio");
  }

  // Sources look for the device when they are made: open it first.
  sky::AudioDevice& openDevice(sky::AudioDevice::Settings settings = {}) {
    device = std::make_unique<sky::AudioDevice>(std::move(settings));
    engine.addService(*device, sky::ServicePhase::Simulation);
    return *device;
  }
  void closeDevice() {
    engine.removeService(*device);
    device.reset();
  }

  sky::AudioSource& source(std::string name = "speaker", sky::ClipRef clip = nullptr, bool loop = false) {
    return engine.scene()
        ->create(std::move(name))
        .add<sky::AudioSource>(sky::AudioSource::Settings{.clip = std::move(clip), .loop = loop});
  }

  void run(double seconds) {
    for (double t = 0; t < seconds; t += kAudioFrame) engine.frame(kAudioFrame);
  }
};

}  // namespace skytest
