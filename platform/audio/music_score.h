#pragma once
// How music is written down for the synthesiser: bars of chords over a bass
// note, and cues, lines of steps played over those bars in a loop.

#include <array>
#include <span>
#include <string_view>

#include "platform/audio/synth.h"

namespace sky::recipe {

// One bar of a tune.
struct Bar {
  double bass;                  // the root, low
  std::array<double, 3> chord;  // the pad's notes
};

// One line of a cue: a pattern of steps played over and over through the bars,
// one character a step. '.' rests and '-' holds the note before. A digit is a
// note of the bar's chord (3 to 5 the same an octave up); a letter is a step
// above the bar's bass note: r root, h half step, w whole step, m minor third,
// M major third, q fourth, d tritone, f fifth, s sixth, b flat seventh, o octave,
// l the half step below.
struct Part {
  std::string_view steps{};
  Wave wave = Wave::Triangle;
  double level = 0.2;
  double octave = 0;    // semitones added to every note
  double gate = 0.8;    // how much of its steps a note is held
  double cutoffHz = 0;  // a low-pass over the part; 0 leaves it open
  double sub = 0;       // a sine under each note, at this share of its level
  bool chord = false;   // any character plays the bar's whole chord
  Envelope envelope{0.005, 0.1, 0.6, 0.06};
};

// A looping cue: chords and bass notes a bar at a time, the parts and drums
// playing their patterns over them. Drum patterns hit on 'x', harder on 'X'; the
// tick is a clock's, 'X' its lower tock.
struct Cue {
  double bpm = 120;
  int stepsPerBeat = 2;
  int beatsPerBar = 4;
  double swing = 0;  // how late every second step comes, as a share of a step
  std::span<const Bar> bars{};
  Part bass{}, lead{}, stabs{};
  double padLevel = 0;
  double padCutoffHz = 1200;
  double padAttack = 0.35;
  std::string_view kick{}, snare{}, hat{}, tick{};
  double riser = 0;  // a noise swell over every bar, at this level
  double drive = 0;  // saturation over the mix
};

constexpr double lengthOf(const Cue& c) {
  return static_cast<double>(c.bars.size()) * c.beatsPerBar * 60 / c.bpm;
}

// Plays the cue into the buffer: pads, parts, then drums, the mix levelled.
void playCue(Synth& s, const Cue& cue);

// A recipe that plays one cue.
template <const Cue& kCue>
void cueRecipe(Synth& s) {
  playCue(s, kCue);
}

}  // namespace sky::recipe
