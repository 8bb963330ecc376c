#pragma once
// The sound synthesiser: every sound in the game is made here from tones, noise
// and filters, so no recorded sound ships with it.
//
// A Synth is a buffer of float samples at 44.1 kHz that sounds are added into.
// A looping buffer is circular: a sound that runs past the end carries on at the
// start, filters run round the loop, and steady tones (drones) are tuned to a
// whole number of cycles, so the last sample leads into the first with no click.
// Noise comes from a seeded generator, so the same recipe always gives the same
// samples.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sky {

enum class Wave { Sine, Square, Saw, Triangle };

enum class Filter { None, LowPass, HighPass, BandPass };

// Level over a note's life. Times in seconds, sustain as a fraction of full level.
// Decay and release fall on a curve (fast, then slow), as struck things do.
struct Envelope {
  double attack = 0.005;
  double decay = 0.05;
  double sustain = 0.7;
  double release = 0.08;
};

struct Tone {
  Wave wave = Wave::Sine;
  double hz = 440;
  double endHz = 0;      // the pitch glides (evenly in octaves) to this by the end; 0 holds it
  double seconds = 0.2;  // how long the note is held; the release follows
  double level = 0.5;
  Envelope envelope;
  double vibratoHz = 0;
  double vibratoSemitones = 0;
  double pulseWidth = 0.5;  // square waves only
};

struct Noise {
  double seconds = 0.2;  // held, as for a tone
  double level = 0.5;
  Envelope envelope;
  bool brown = false;  // deep rumble instead of hiss
  Filter filter = Filter::None;
  double cutoffHz = 1000;
  double endCutoffHz = 0;  // the cutoff glides to this by the end; 0 holds it
  double resonance = 0.7;  // filter Q
};

class Synth {
 public:
  static constexpr int kRate = AudioClip::kSampleRate;

  explicit Synth(double seconds, bool loop = false, uint32_t seed = 1);

  // Adds a note / a noise burst starting `at` seconds in.
  Synth& tone(const Tone& tone, double at = 0);
  Synth& noise(const Noise& noise, double at = 0);
  // A steady tone over the whole buffer; in a loop tuned to whole cycles.
  Synth& drone(Wave wave, double hz, double level);

  // Filters over the whole buffer (resonance is the filter's Q).
  Synth& lowPass(double cutoffHz, double resonance = 0.707);
  Synth& highPass(double cutoffHz, double resonance = 0.707);
  Synth& bandPass(double cutoffHz, double resonance = 0.707);
  // A filter whose cutoff glides (evenly in octaves) from `fromHz` at the start
  // to `toHz` at the end: a vowel changing, a sound darkening as it dies.
  Synth& sweep(Filter filter, double fromHz, double toHz, double resonance = 0.707);

  Synth& gain(double factor);
  // Soft clipping: louder, rougher, never past full scale.
  Synth& saturate(double drive);
  // Level wobble; in a loop tuned to whole cycles.
  Synth& tremolo(double hz, double depth);
  // Repeats fading by `feedback` each time (not for loops).
  Synth& echo(double delaySeconds, double feedback);
  // Ramps the last `seconds` down to silence (not for loops).
  Synth& fadeOut(double seconds);
  // Adds another buffer `at` seconds in (wrapping in a loop).
  Synth& mix(const Synth& other, double at = 0, double gainFactor = 1);
  // Scales so the loudest sample reaches `peak` (silence stays silent).
  Synth& normalise(double peak = 0.89);

  const std::vector<float>& samples() const { return samples_; }
  size_t size() const { return samples_.size(); }
  double seconds() const { return static_cast<double>(samples_.size()) / kRate; }
  bool loops() const { return loop_; }
  double peak() const;

  // 16-bit samples, clamped to full scale.
  std::vector<int16_t> toSamples() const;
  AudioClip toClip(std::string name) const;

  // The samples a buffer of `seconds` holds (never fewer than one).
  static size_t sampleCount(double seconds);

  // Equal-tempered pitch of a MIDI note number (69 is A at 440 Hz).
  static double noteHz(double midiNote);
  // The seconds a note of this envelope and hold time sounds in all.
  static double soundingSeconds(double held, const Envelope& envelope) { return held + envelope.release; }

 private:
  enum class FilterMode { Low, High, Band };
  void filterBuffer(FilterMode mode, double cutoffHz, double resonance, double endCutoffHz = 0);
  float nextNoise();

  std::vector<float> samples_;
  bool loop_;
  uint32_t rng_;
};

}  // namespace sky
