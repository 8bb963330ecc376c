/*
 * Renders a written cue into a synthesiser buffer. Step numbers become times and bars, pattern
 * characters become pitches taken from the bar's chord or bass, and each note is laid down as a
 * tone. Pads and parts are built in buffers of their own, so that their filters touch nothing
 * else, and then mixed in, while drums go straight to the output. Saturation and levelling come
 * last, over the whole sum.
 */
#include "platform/audio/music_score.h"

#include <optional>

#include "platform/audio/sound_shapes.h"

namespace sky::recipe {
namespace {

// Gives a note number in semitones, or nothing for an unknown character, which then stays silent.
// A digit picks a chord note and its octave: '4' gives i = 4, so chord[1] plus 12.
std::optional<double> noteOf(char c, const Bar& bar) {
  if (c >= '0' && c <= '5') {
    const int i = c - '0';
    const int octave = i / 3;
    return bar.chord[static_cast<size_t>(i % 3)] + 12.0 * octave;
  }
  int above = 0;
  switch (c) {
    case 'r': above = 0; break;
    case 'h': above = 1; break;
    case 'w': above = 2; break;
    case 'm': above = 3; break;
    case 'M': above = 4; break;
    case 'q': above = 5; break;
    case 'd': above = 6; break;
    case 'f': above = 7; break;
    case 's': above = 9; break;
    case 'b': above = 10; break;
    case 'o': above = 12; break;
    case 'l': above = -1; break;
    default: return std::nullopt;
  }
  return bar.bass + above;
}

// Holds the cue by reference, so the cue must outlive the player.
class CuePlayer {
 public:
  explicit CuePlayer(const Cue& cue)
      : cue_(cue),
        step_(60 / cue.bpm / cue.stepsPerBeat),
        stepsPerBar_(cue.stepsPerBeat * cue.beatsPerBar),
        steps_(stepsPerBar_ * static_cast<int>(cue.bars.size())) {}

  // Only odd steps are delayed. With steps of 0.25 s and a swing of 0.2, step 3 falls at 3.2 *
  // 0.25 = 0.8 s instead of 0.75 s.
  double at(int step) const { return (step + (step % 2 ? cue_.swing : 0)) * step_; }
  const Bar& barOf(int step) const { return cue_.bars[static_cast<size_t>(step / stepsPerBar_)]; }

  void play(Synth& out, const Part& part) const {
    if (part.steps.empty()) return;
    Synth line(out.seconds(), true, 71);
    const int length = static_cast<int>(part.steps.size());
    for (int i = 0; i < steps_; ++i) {
      // The pattern repeats by its own length, not the bar's, so a line of 6 steps over bars of 8
      // shifts against them.
      const char c = part.steps[static_cast<size_t>(i % length)];
      if (c == '.' || c == '-') continue;
      // Counts the '-' steps after the note, wrapping past the pattern's end, so dashes at its
      // start lengthen its last note. The limit ends the count after one full turn.
      int held = 1;
      while (held < length && part.steps[static_cast<size_t>((i + held) % length)] == '-') ++held;
      Tone t;
      t.wave = part.wave;
      t.level = part.level;
      t.envelope = part.envelope;
      // The gate shortens only the last step held: 3 steps at a gate of 0.8 last 2.8 steps.
      t.seconds = (held - 1 + part.gate) * step_;
      const Bar& bar = barOf(i);
      auto note = [&](double midi) {
        t.hz = Synth::noteHz(midi + part.octave);
        line.tone(t, at(i));
        if (part.sub > 0) {
          Tone sub = t;
          sub.wave = Wave::Sine;
          sub.level = t.level * part.sub;
          line.tone(sub, at(i));
        }
      };
      if (part.chord) {
        for (double midi : bar.chord) note(midi);
      } else if (const std::optional<double> midi = noteOf(c, bar)) {
        note(*midi);
      }
    }
    if (part.cutoffHz > 0) line.lowPass(part.cutoffHz);
    out.mix(line);
  }

  void pads(Synth& out) const {
    if (cue_.padLevel <= 0) return;
    Synth pads(out.seconds(), true, 72);
    const double bar = step_ * stepsPerBar_;
    for (size_t b = 0; b < cue_.bars.size(); ++b)
      for (double midi : cue_.bars[b].chord) {
        Tone pad;
        pad.wave = Wave::Saw;
        pad.seconds = bar;
        pad.level = cue_.padLevel;
        pad.envelope = Envelope{cue_.padAttack, 0.3, 0.85, 0.7};
        // Two copies of each note, 6 cents below and above, beat slowly against each other. A
        // semitone is 100 cents, so note 60 sounds as 59.94 and 60.06.
        for (double cents : {-6.0, 6.0}) {
          pad.hz = Synth::noteHz(midi + cents / 100);
          pads.tone(pad, bar * static_cast<double>(b));
        }
      }
    out.mix(pads.lowPass(cue_.padCutoffHz));
  }

  void drums(Synth& out) const {
    const auto each = [&](std::string_view steps, auto&& hit) {
      if (steps.empty()) return;
      for (int i = 0; i < steps_; ++i) {
        const char c = steps[static_cast<size_t>(i % static_cast<int>(steps.size()))];
        // Characters other than 'x' and 'X' are rests. The flag passed on means a harder hit,
        // except for the tick, where it picks the lower pitch.
        if (c == 'x' || c == 'X') hit(at(i), c == 'X');
      }
    };
    each(cue_.kick, [&](double when, bool hard) {
      out.tone(strike(Wave::Sine, 110, 42, 0.001, 0.18, hard ? 0.6 : 0.4), when);
    });
    each(cue_.snare, [&](double when, bool hard) {
      const double v = hard ? 1.0 : 0.6;
      out.noise(burst(0.001, 0.12, 0.3 * v, Filter::BandPass, 1900, 0, 0.8), when);
      out.tone(strike(Wave::Triangle, 190, 160, 0.001, 0.06, 0.2 * v), when);
    });
    each(cue_.hat, [&](double when, bool hard) {
      out.noise(burst(0.001, 0.03, hard ? 0.15 : 0.09, Filter::HighPass, 7500), when);
    });
    each(cue_.tick, [&](double when, bool tock) {
      out.tone(strike(Wave::Sine, tock ? 2100 : 3200, 0, 0.0005, 0.015, 0.2), when);
      out.noise(burst(0.0003, 0.004, 0.1, Filter::HighPass, 4000), when);
    });
    if (cue_.riser > 0) {
      const double bar = step_ * stepsPerBar_;
      for (size_t b = 0; b < cue_.bars.size(); ++b) {
        Noise swell;
        swell.seconds = bar * 0.95;
        swell.level = cue_.riser;
        // The rise takes nine tenths of the bar and the noise ends at 0.95 of it: in a 2 s bar,
        // 1.8 s and 1.9 s. That leaves a short gap before the next bar.
        swell.envelope = Envelope{bar * 0.9, bar * 0.05, 0, 0.004};
        swell.filter = Filter::BandPass;
        swell.cutoffHz = 300;
        swell.endCutoffHz = 4000;
        swell.resonance = 1.2;
        out.noise(swell, bar * static_cast<double>(b));
      }
    }
  }

 private:
  const Cue& cue_;
  double step_;
  // steps_ is computed from stepsPerBar_, so it must stay declared after it: members are
  // initialised in declaration order.
  int stepsPerBar_, steps_;
};

}  // namespace

void playCue(Synth& s, const Cue& cue) {
  const CuePlayer player(cue);
  player.pads(s);
  player.play(s, cue.bass);
  player.play(s, cue.lead);
  player.play(s, cue.stabs);
  player.drums(s);
  if (cue.drive > 0) s.saturate(cue.drive);
  // Levelling follows the saturation, which changes the level of the mix.
  s.normalise(0.5);
}

}  // namespace sky::recipe
