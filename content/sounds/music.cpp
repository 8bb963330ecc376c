/*
 * Builds three background tunes from tables of bars. Each tune function pairs its chords with an
 * arrangement and hands both to one shared routine, which layers pads and bass, then optional
 * plucks, bells and drums, into the caller's buffer and sets the final loudness last. The buffer's
 * length comes from the caller and is not checked against the tune, so it has to match bars × 4 ×
 * 60 / bpm seconds.
 */
#include "content/sounds/sound_recipes.h"

#include <array>
#include <cstdint>
#include <span>

#include "platform/audio/music_score.h"
#include "platform/audio/sound_shapes.h"

namespace sound_recipes {
namespace {

// A new value needs its own case in compose's switch, which has no default: without one the bass
// is silent.
enum class BassLine { Whole, RootAndFifth, Eighths };

// The tunes fill this with designated initialisers, which must follow the order of these fields.
struct Arrangement {
  double bpm = 120;
  BassLine bass = BassLine::Whole;
  double padLevel = 0.1;
  double padCutoffHz = 1400;
  bool arpeggio = false;  // plucked eighths over the chord
  bool bells = false;     // a bell on every beat
  bool drums = false;     // soft kick and hat
};

// Each voice is played, filtered and mixed in before the next is begun, so a
// tune holds two buffers at a time, not one per voice.
void compose(Synth& s, std::span<const Bar> bars, const Arrangement& a) {
  const double beat = 60.0 / a.bpm;
  // Four beats to a bar is fixed: at 120 bpm a beat lasts 0.5 s and a bar 2 s.
  const double bar = 4 * beat;
  // `play(voice, chord, at)` adds one bar; a cutoff of 0 leaves the voice unfiltered.
  auto voice = [&](uint32_t seed, double cutoffHz, auto play) {
    // A buffer per voice lets each filter act alone, so the bass's 600 Hz cutoff can't dull the
    // hats.
    Synth v(s.seconds(), true, seed);
    for (size_t b = 0; b < bars.size(); ++b) play(v, bars[b], bar * static_cast<double>(b));
    if (cutoffHz > 0) v.lowPass(cutoffHz);
    s.mix(v);
  };

  voice(21, a.padCutoffHz, [&](Synth& pads, const Bar& chord, double at) {
    for (double note : chord.chord) {
      Tone pad;
      pad.wave = Wave::Saw;
      pad.seconds = bar;
      pad.level = a.padLevel;
      pad.envelope = Envelope{0.35, 0.3, 0.85, 0.7};
      // Two saws 6 cents either side of the note beat slowly against each other and thicken the
      // pad; MIDI 57 sounds at 56.94 and 57.06.
      for (double cents : {-6.0, 6.0}) {
        pad.hz = Synth::noteHz(note + cents / 100);
        pads.tone(pad, at);
      }
    }
  });
  voice(22, 600, [&](Synth& bass, const Bar& chord, double at) {
    Tone low;
    low.wave = Wave::Saw;
    low.level = 0.35;
    low.envelope = Envelope{0.01, 0.15, 0.6, 0.08};
    // Plays a saw with a sine at the same pitch beneath it. The sine is a copy, so `low` keeps its
    // wave and level for the next call. Callers hold each note slightly short of the next one's
    // start, to keep repeats distinct.
    auto bassNote = [&](double midi, double start, double held) {
      low.hz = Synth::noteHz(midi);
      low.seconds = held;
      bass.tone(low, start);
      Tone sub = low;
      sub.wave = Wave::Sine;
      sub.level = 0.3;
      bass.tone(sub, start);
    };
    switch (a.bass) {
      case BassLine::Whole: bassNote(chord.bass, at, bar - 0.1); break;
      case BassLine::RootAndFifth:
        bassNote(chord.bass, at, 2 * beat - 0.08);
        bassNote(chord.bass + 7, at + 2 * beat, 2 * beat - 0.08);
        break;
      case BassLine::Eighths:
        // Six roots, then the octave and the fifth lead into the next bar: a bass of 38 gives 38
        // six times, 50, 45.
        for (int e = 0; e < 8; ++e)
          bassNote(chord.bass + (e == 6 ? 12 : e == 7 ? 7 : 0), at + e * beat / 2, beat / 2 - 0.05);
        break;
    }
  });
  if (a.arpeggio || a.bells) {
    voice(23, 0, [&](Synth& lead, const Bar& chord, double at) {
      if (a.arpeggio) {
        for (int e = 0; e < 8; ++e) {
          // Up and down the chord, an octave higher: 57, 60, 64 plays as 69, 72, 76, 72, twice a
          // bar.
          static constexpr std::array<int, 8> order{0, 1, 2, 1, 0, 1, 2, 1};
          Tone pluck =
              strike(Wave::Triangle,
                     Synth::noteHz(chord.chord[static_cast<size_t>(order[static_cast<size_t>(e)])] + 12), 0,
                     0.004, 0.28, 0.12);
          lead.tone(pluck, at + e * beat / 2);
        }
      }
      if (a.bells) {
        for (int k = 0; k < 4; ++k) {
          // Three chord notes over four beats, so the fourth bell repeats the first: 60, 64, 67
          // rings as 84, 88, 91, 84.
          const double note = chord.chord[static_cast<size_t>(k % 3)] + 24;
          lead.tone(strike(Wave::Sine, Synth::noteHz(note), 0, 0.002, 0.7, 0.09), at + k * beat);
          lead.tone(strike(Wave::Sine, Synth::noteHz(note + 12), 0, 0.002, 0.3, 0.025), at + k * beat);
        }
      }
    });
  }
  if (a.drums) {
    voice(24, 0, [&](Synth& drums, const Bar&, double at) {
      // Kicks fall on beats one and three, hats halfway through every beat.
      for (int k = 0; k < 4; k += 2) drums.tone(strike(Wave::Sine, 120, 45, 0.001, 0.16, 0.5), at + k * beat);
      for (int k = 0; k < 4; ++k)
        drums.noise(burst(0.001, 0.03, 0.12, Filter::HighPass, 7000), at + k * beat + beat / 2);
    });
  }
  // Must follow the last mix, so the levels above set only the balance between voices.
  s.normalise(0.5);
}

}  // namespace

// A minor, heroic and unhurried: Am F C G, two bars each.
void menuMusic(Synth& s) {
  // Eight bars of 2 s make 16 s.
  const std::array<Bar, 8> bars{{{45, {57, 60, 64}},
                                 {45, {57, 60, 64}},
                                 {41, {53, 57, 60}},
                                 {41, {53, 57, 60}},
                                 {48, {55, 60, 64}},
                                 {48, {55, 60, 64}},
                                 {43, {55, 59, 62}},
                                 {43, {55, 59, 62}}}};
  compose(s, bars,
          Arrangement{.bpm = 120,
                      .bass = BassLine::RootAndFifth,
                      .padLevel = 0.1,
                      .padCutoffHz = 1500,
                      .arpeggio = true});
}

// C major, calm, with bells: C Am F G.
void selectionMusic(Synth& s) {
  // Chords are voiced to move little: from Am to F only the top note shifts, 64 to 65. Four bars
  // of 3 s make 12 s.
  const std::array<Bar, 4> bars{
      {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}}};
  compose(
      s, bars,
      Arrangement{.bpm = 80, .bass = BassLine::Whole, .padLevel = 0.09, .padCutoffHz = 1100, .bells = true});
}

// D minor, driving: Dm Bb C Dm, Dm Bb F C over a pulsing bass and light drums.
void gameplayMusic(Synth& s) {
  // At 128 bpm a bar lasts 1.875 s, so the eight make 15 s.
  const std::array<Bar, 8> bars{{{38, {62, 65, 69}},
                                 {34, {58, 62, 65}},
                                 {36, {60, 64, 67}},
                                 {38, {62, 65, 69}},
                                 {38, {62, 65, 69}},
                                 {34, {58, 62, 65}},
                                 {41, {60, 65, 69}},
                                 {36, {60, 64, 67}}}};
  compose(s, bars,
          Arrangement{
              .bpm = 128, .bass = BassLine::Eighths, .padLevel = 0.07, .padCutoffHz = 1200, .drums = true});
}

}  // namespace sound_recipes
