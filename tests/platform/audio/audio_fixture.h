#pragma once
// An engine with an empty scene for sound tests, and an optional sound output.
// OpenAL is told to use its null output (a real mixer with nowhere to send the
// sound), so tests play real sources on any machine, headless or not. That
// choice has to be made before the first OpenAL call of the process, hence in
// the fixture's constructor.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/engine.h"

namespace sky::test {

// A power of two, so frames add up to whole seconds exactly.
constexpr double kAudioFrame = 1.0 / 64;

// A steady tone of `seconds`.
inline ClipRef toneClip(double seconds, std::string name = "tone", double hz = 440) {
  Synth synth(seconds);
  Tone tone;
  tone.hz = hz;
  tone.seconds = seconds;
  tone.envelope = Envelope{0.005, 0, 1, 0};
  synth.tone(tone);
  return std::make_shared<const AudioClip>(synth.toClip(std::move(name)));
}

struct AudioFixture : testing::Test {
  std::unique_ptr<AudioDevice> device;  // declared first: outlives the engine and its sources
  Engine engine;

  AudioFixture() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    engine.registerScene("Audio", [](Scene&) {});
    engine.loadScene("Audio");
  }

  // Sources look for the device when they are made: open it first.
  AudioDevice& openDevice(AudioDevice::Settings settings = {}) {
    device = std::make_unique<AudioDevice>(std::move(settings));
    engine.addService(*device, sky::ServicePhase::Simulation);
    return *device;
  }
  void closeDevice() {
    engine.removeService(*device);
    device.reset();
  }

  AudioSource& source(std::string name = "speaker", ClipRef clip = nullptr, bool loop = false) {
    return engine.scene()->create(std::move(name)).add<AudioSource>(std::move(clip), loop);
  }

  void run(double seconds) {
    for (double t = 0; t < seconds; t += kAudioFrame) engine.frame(kAudioFrame);
  }
};

}  // namespace sky::test
