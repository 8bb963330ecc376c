#pragma once
// The two shapes most synthesised sounds are built from: a struck tone and a
// burst of noise.

#include "platform/audio/synth.h"

namespace sky::recipe {

// A struck sound: up in `attack`, gone after `decay`.
inline Envelope hit(double attack, double decay) { return Envelope{attack, decay, 0, 0.004}; }

inline Tone strike(Wave wave, double hz, double endHz, double attack, double decay, double level) {
  Tone t;
  t.wave = wave;
  t.hz = hz;
  t.endHz = endHz;
  t.seconds = attack + decay;
  t.level = level;
  t.envelope = hit(attack, decay);
  return t;
}

inline Noise burst(double attack, double decay, double level, Filter filter = Filter::None,
                   double cutoffHz = 1000, double endCutoffHz = 0, double resonance = 0.7) {
  Noise n;
  n.seconds = attack + decay;
  n.level = level;
  n.envelope = hit(attack, decay);
  n.filter = filter;
  n.cutoffHz = cutoffHz;
  n.endCutoffHz = endCutoffHz;
  n.resonance = resonance;
  return n;
}

}  // namespace sky::recipe
