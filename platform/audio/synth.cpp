#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sky {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Falls fast, then slow: the shape of a decay from 1 (x = 0) to 0 (x = 1).
double fall(double x) { return (1 - x) * (1 - x); }

// An envelope ready for evaluating at every sample: its divisions done once.
class EnvelopeShape {
 public:
  EnvelopeShape(const Envelope& e, double held)
      : attack_(std::max(e.attack, 0.0)),
        decay_(std::max(e.decay, 0.0)),
        sustain_(e.sustain),
        held_(held),
        invAttack_(attack_ > 0 ? 1 / attack_ : 0),
        invDecay_(decay_ > 0 ? 1 / decay_ : 0),
        invRelease_(e.release > 0 ? 1 / e.release : 0),
        atRelease_(holding(held)) {}

  double at(double t) const {
    if (t < held_) return holding(t);
    const double x = (t - held_) * invRelease_;
    return invRelease_ == 0 || x >= 1 ? 0 : atRelease_ * fall(x);
  }

 private:
  double holding(double t) const {
    if (t < attack_) return t * invAttack_;
    t -= attack_;
    if (t < decay_) return sustain_ + (1 - sustain_) * fall(t * invDecay_);
    return sustain_;
  }

  double attack_, decay_, sustain_, held_;
  double invAttack_, invDecay_, invRelease_;
  double atRelease_;
};

// Smooths the jump of a saw or square edge over one sample, which keeps high
// notes from ringing with aliased overtones.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// sin(2 pi t) for t in [0, 1), without the library's general argument
// reduction: folded to the quarter cycle around zero, then a Taylor series that
// is good there to about 1e-7 (far below a 16-bit sample's step).
double sineCycle(double t) {
  double x = 0.5 - t;  // sin(2 pi t) = sin(2 pi (0.5 - t)), and 0.5 - t is in (-0.5, 0.5]
  if (x > 0.25)
    x = 0.5 - x;
  else if (x < -0.25)
    x = -0.5 - x;
  const double y = kTwoPi * x, y2 = y * y;
  return y * (1 + y2 * (-1.0 / 6 + y2 * (1.0 / 120 +
                                         y2 * (-1.0 / 5040 + y2 * (1.0 / 362880 + y2 * (-1.0 / 39916800))))));
}

// One cycle of `wave` at phase t in [0, 1), advancing dt cycles a sample.
double waveAt(Wave wave, double t, double dt, double pulseWidth) {
  switch (wave) {
    case Wave::Sine: return sineCycle(t);
    case Wave::Saw: return 2 * t - 1 - polyBlep(t, dt);
    case Wave::Square: {
      double v = t < pulseWidth ? 1 : -1;
      v += polyBlep(t, dt);
      double t2 = t + 1 - pulseWidth;
      if (t2 >= 1) t2 -= 1;
      return v - polyBlep(t2, dt);
    }
    case Wave::Triangle: return 4 * std::abs(t - 0.5) - 1;
  }
  return 0;
}

// A state-variable filter: low, band and high outputs from one stage.
struct Svf {
  double ic1 = 0, ic2 = 0;
  double a1 = 0, a2 = 0, a3 = 0, k = 1;

  void set(double hz, double q) {
    hz = std::clamp(hz, 10.0, 0.45 * Synth::kRate);
    const double g = std::tan(std::numbers::pi * hz / Synth::kRate);
    k = 1 / std::max(q, 0.05);
    a1 = 1 / (1 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  void run(double v0, double& low, double& band, double& high) {
    const double v3 = v0 - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    low = v2;
    band = v1;
    high = v0 - k * v1 - v2;
  }
};

size_t sampleAt(double seconds) {
  return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * Synth::kRate));
}

}  // namespace

Synth::Synth(double seconds, bool loop, uint32_t seed)
    : samples_(sampleCount(seconds), 0.0f), loop_(loop), rng_(seed ? seed : 0x9e3779b9u) {}

size_t Synth::sampleCount(double seconds) { return std::max<size_t>(sampleAt(seconds), 1); }

float Synth::nextNoise() {
  // xorshift32: cheap, and the same on every platform.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_) / 2147483648.0f - 1.0f;
}

namespace {

// The note's samples, added from `index` on (wrapping at the buffer's end). One
// loop per wave, so the per-sample work has no choice left in it.
template <Wave W>
void renderTone(const Tone& t, size_t count, float* out, size_t size, size_t index) {
  constexpr double kStep = 1.0 / Synth::kRate;
  double dt = t.hz * kStep;
  const double glide = t.endHz > 0 ? std::pow(t.endHz / t.hz, 1.0 / static_cast<double>(count)) : 1.0;
  const bool vibrato = t.vibratoSemitones != 0;
  const EnvelopeShape envelope(t.envelope, t.seconds);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const double time = static_cast<double>(i) * kStep;
    double step = dt;
    if (vibrato) step *= std::exp2(t.vibratoSemitones * std::sin(kTwoPi * t.vibratoHz * time) / 12);
    step = std::min(step, 0.5);
    const double v = waveAt(W, phase, step, t.pulseWidth) * t.level * envelope.at(time);
    out[index] += static_cast<float>(v);
    if (++index == size) index = 0;
    phase += step;
    if (phase >= 1) phase -= 1;
    dt *= glide;
  }
}

}  // namespace

Synth& Synth::tone(const Tone& t, double at) {
  const size_t count = sampleAt(soundingSeconds(t.seconds, t.envelope));
  const size_t start = sampleAt(at);
  const size_t size = samples_.size();
  if (count == 0 || t.hz <= 0) return *this;
  if (!loop_ && start >= size) return *this;
  const size_t end = loop_ ? count : std::min(count, size - start);  // a one-shot stops at its end
  const size_t index = start % size;
  switch (t.wave) {
    case Wave::Sine: renderTone<Wave::Sine>(t, end, samples_.data(), size, index); break;
    case Wave::Square: renderTone<Wave::Square>(t, end, samples_.data(), size, index); break;
    case Wave::Saw: renderTone<Wave::Saw>(t, end, samples_.data(), size, index); break;
    case Wave::Triangle: renderTone<Wave::Triangle>(t, end, samples_.data(), size, index); break;
  }
  return *this;
}

Synth& Synth::noise(const Noise& n, double at) {
  const double total = soundingSeconds(n.seconds, n.envelope);
  const size_t count = sampleAt(total);
  const size_t start = sampleAt(at);
  if (count == 0) return *this;
  if (!loop_ && start >= samples_.size()) return *this;
  const double glide =
      n.endCutoffHz > 0 ? std::pow(n.endCutoffHz / n.cutoffHz, 1.0 / static_cast<double>(count)) : 1.0;
  double cutoff = n.cutoffHz;
  Svf filter;
  filter.set(cutoff, n.resonance);
  const EnvelopeShape envelope(n.envelope, n.seconds);
  double brown = 0;
  const size_t end = loop_ ? count : std::min(count, samples_.size() - start);
  size_t index = start % samples_.size();
  for (size_t i = 0; i < end; ++i) {
    double v = nextNoise();
    if (n.brown) {
      brown = (brown + 0.02 * v) / 1.02;
      v = brown * 3.5;
    }
    if (n.filter != Filter::None) {
      if (glide != 1.0 && i % 16 == 0) filter.set(cutoff, n.resonance);
      double low, band, high;
      filter.run(v, low, band, high);
      v = n.filter == Filter::LowPass ? low : n.filter == Filter::HighPass ? high : band;
    }
    const double time = static_cast<double>(i) / kRate;
    samples_[index] += static_cast<float>(v * n.level * envelope.at(time));
    if (++index == samples_.size()) index = 0;
    cutoff *= glide;
  }
  return *this;
}

Synth& Synth::drone(Wave wave, double hz, double level) {
  const size_t n = samples_.size();
  double cyclesPerSample = hz / kRate;
  if (loop_) cyclesPerSample = std::max(1.0, std::round(hz * seconds())) / static_cast<double>(n);
  const double dt = std::min(cyclesPerSample, 0.5);
  for (size_t i = 0; i < n; ++i) {
    // Phase from the index, not a running sum, so the last cycle closes exactly.
    const double phase = std::fmod(static_cast<double>(i) * cyclesPerSample, 1.0);
    samples_[i] += static_cast<float>(waveAt(wave, phase, dt, 0.5) * level);
  }
  return *this;
}

void Synth::filterBuffer(FilterMode mode, double cutoffHz, double resonance, double endCutoffHz) {
  const size_t n = samples_.size();
  const double glide = endCutoffHz > 0 ? std::pow(endCutoffHz / cutoffHz, 1.0 / static_cast<double>(n)) : 1.0;
  Svf filter;
  double low, band, high;
  // A loop's filter starts in the state its end leaves it in: run over the end
  // first (a quarter second is far longer than any of these filters remembers).
  if (loop_) {
    filter.set(endCutoffHz > 0 ? endCutoffHz : cutoffHz, resonance);
    for (size_t i = n - std::min(n, sampleAt(0.25)); i < n; ++i) filter.run(samples_[i], low, band, high);
  }
  double cutoff = cutoffHz;
  filter.set(cutoff, resonance);
  for (size_t i = 0; i < n; ++i) {
    if (glide != 1.0 && i % 16 == 0) filter.set(cutoff, resonance);
    filter.run(samples_[i], low, band, high);
    samples_[i] = static_cast<float>(mode == FilterMode::Low ? low : mode == FilterMode::High ? high : band);
    cutoff *= glide;
  }
}

Synth& Synth::lowPass(double cutoffHz, double resonance) {
  filterBuffer(FilterMode::Low, cutoffHz, resonance);
  return *this;
}

Synth& Synth::highPass(double cutoffHz, double resonance) {
  filterBuffer(FilterMode::High, cutoffHz, resonance);
  return *this;
}

Synth& Synth::bandPass(double cutoffHz, double resonance) {
  filterBuffer(FilterMode::Band, cutoffHz, resonance);
  return *this;
}

Synth& Synth::sweep(Filter filter, double fromHz, double toHz, double resonance) {
  switch (filter) {
    case Filter::None: break;
    case Filter::LowPass: filterBuffer(FilterMode::Low, fromHz, resonance, toHz); break;
    case Filter::HighPass: filterBuffer(FilterMode::High, fromHz, resonance, toHz); break;
    case Filter::BandPass: filterBuffer(FilterMode::Band, fromHz, resonance, toHz); break;
  }
  return *this;
}

Synth& Synth::gain(double factor) {
  for (float& s : samples_) s = static_cast<float>(s * factor);
  return *this;
}

Synth& Synth::saturate(double drive) {
  if (drive <= 0) return *this;
  const double scale = 1 / std::tanh(drive);
  for (float& s : samples_) s = static_cast<float>(std::tanh(s * drive) * scale);
  return *this;
}

Synth& Synth::tremolo(double hz, double depth) {
  const size_t n = samples_.size();
  double cyclesPerSample = hz / kRate;
  if (loop_) cyclesPerSample = std::max(1.0, std::round(hz * seconds())) / static_cast<double>(n);
  for (size_t i = 0; i < n; ++i) {
    const double phase = std::fmod(static_cast<double>(i) * cyclesPerSample, 1.0);
    samples_[i] = static_cast<float>(samples_[i] * (1 - depth * (0.5 - 0.5 * std::cos(kTwoPi * phase))));
  }
  return *this;
}

Synth& Synth::echo(double delaySeconds, double feedback) {
  const size_t delay = sampleAt(delaySeconds);
  if (delay == 0 || feedback <= 0 || loop_) return *this;
  // Walking forwards, each sample picks up the one a delay earlier, echoes and all,
  // so every repeat is `feedback` quieter than the one before.
  const size_t n = samples_.size();
  for (size_t i = delay; i < n; ++i) samples_[i] += static_cast<float>(feedback * samples_[i - delay]);
  return *this;
}

Synth& Synth::fadeOut(double seconds) {
  if (loop_) return *this;
  const size_t n = samples_.size();
  const size_t span = std::min(sampleAt(seconds), n);
  for (size_t i = 0; i < span; ++i) {
    const double x = static_cast<double>(i + 1) / static_cast<double>(span);  // 1 at the last sample
    samples_[n - span + i] =
        static_cast<float>(samples_[n - span + i] * (0.5 + 0.5 * std::cos(std::numbers::pi * x)));
  }
  return *this;
}

Synth& Synth::mix(const Synth& other, double at, double gainFactor) {
  const size_t n = samples_.size();
  size_t index = sampleAt(at);
  if (loop_) index %= n;
  for (size_t i = 0; i < other.samples_.size() && index < n; ++i) {
    samples_[index] += static_cast<float>(other.samples_[i] * gainFactor);
    if (++index == n && loop_) index = 0;
  }
  return *this;
}

double Synth::peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::abs(s));
  return p;
}

Synth& Synth::normalise(double target) {
  const double p = peak();
  if (p > 1e-9) gain(target / p);
  return *this;
}

std::vector<int16_t> Synth::toSamples() const {
  std::vector<int16_t> out(samples_.size());
  for (size_t i = 0; i < samples_.size(); ++i)
    out[i] = static_cast<int16_t>(std::lrint(std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

AudioClip Synth::toClip(std::string name) const { return AudioClip(std::move(name), toSamples()); }

double Synth::noteHz(double midiNote) { return 440.0 * std::exp2((midiNote - 69) / 12); }

}  // namespace sky
