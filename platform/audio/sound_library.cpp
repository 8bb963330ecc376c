#include "platform/audio/sound_library.h"

#include <array>
#include <cmath>

#include "platform/log.h"

namespace sky {
namespace {

// A struck sound: up in `attack`, gone after `decay`.
Envelope hit(double attack, double decay) { return Envelope{attack, decay, 0, 0.004}; }

// A held sound over its whole length (loops: noise beds and drones).
constexpr Envelope kHeld{0, 0, 1, 0};

Tone strike(Wave wave, double hz, double endHz, double attack, double decay, double level) {
  Tone t;
  t.wave = wave;
  t.hz = hz;
  t.endHz = endHz;
  t.seconds = attack + decay;
  t.level = level;
  t.envelope = hit(attack, decay);
  return t;
}

Noise burst(double attack, double decay, double level, Filter filter = Filter::None, double cutoffHz = 1000,
            double endCutoffHz = 0, double resonance = 0.7) {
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

// A little unevenness between repeats (0..1), the same every time.
double jitter(int i) { return static_cast<double>((i * 7919 + 13) % 17) / 16.0; }

// ---- weapons and flight ----

// 25 rounds a second, each a crack, a bark and a thump, over the barrels' whirr.
void minigunLoop(Synth& s) {
  const double interval = s.seconds() / 16;
  for (int i = 0; i < 16; ++i) {
    const double at = i * interval;
    const double v = 0.85 + 0.15 * jitter(i);
    s.noise(burst(0.0005, 0.005, 0.5 * v, Filter::HighPass, 4500), at);
    s.noise(burst(0.001, 0.028, 0.9 * v, Filter::BandPass, 2600 + 300 * jitter(i + 3), 900, 0.9), at);
    s.tone(strike(Wave::Sine, 170, 70, 0.001, 0.03, 0.6 * v), at);
    s.tone(strike(Wave::Square, 1900, 1500, 0.0005, 0.008, 0.08), at + 0.002);
  }
  Synth whirr(s.seconds(), true, 7);
  whirr.drone(Wave::Saw, 75, 0.12).drone(Wave::Square, 150, 0.04).lowPass(500);
  s.mix(whirr).saturate(1.6).normalise(0.85);
}

void rocketLaunch(Synth& s) {
  s.noise(burst(0.001, 0.02, 0.8, Filter::HighPass, 2000));
  Noise whoosh;
  whoosh.seconds = 0.85;
  whoosh.level = 1.0;
  whoosh.envelope = Envelope{0.08, 0.5, 0.4, 0.35};
  whoosh.filter = Filter::BandPass;
  whoosh.cutoffHz = 450;
  whoosh.endCutoffHz = 3200;
  whoosh.resonance = 1.3;
  s.noise(whoosh, 0.01);
  Noise roar = whoosh;
  roar.brown = true;
  roar.seconds = 0.6;
  roar.level = 0.8;
  roar.filter = Filter::LowPass;
  roar.cutoffHz = 350;
  roar.endCutoffHz = 0;
  s.noise(roar, 0.01);
  Tone recede;
  recede.wave = Wave::Saw;
  recede.hz = 230;
  recede.endHz = 95;
  recede.seconds = 0.8;
  recede.level = 0.1;
  recede.envelope = Envelope{0.05, 0.3, 0.5, 0.3};
  s.tone(recede, 0.03).lowPass(9000).fadeOut(0.1).normalise(0.85);
}

void explosion(Synth& s) {
  s.noise(burst(0.001, 0.05, 1.0));
  s.tone(strike(Wave::Sine, 110, 30, 0.002, 0.95, 1.0));
  Noise rumble = burst(0.004, 1.9, 1.0, Filter::LowPass, 2800, 140, 0.8);
  rumble.brown = true;
  s.noise(rumble);
  for (int i = 0; i < 9; ++i)  // debris
    s.noise(burst(0.0005, 0.02, 0.35 * (1 - i / 10.0), Filter::HighPass, 2500), 0.08 + 0.11 * i + 0.04 * jitter(i));
  s.saturate(2.2).lowPass(6500).fadeOut(0.25).normalise(0.9);
}

void enemyGunshot(Synth& s) {
  s.noise(burst(0.0003, 0.004, 1.0));
  s.noise(burst(0.001, 0.09, 0.9, Filter::BandPass, 1800, 600, 0.8));
  s.tone(strike(Wave::Square, 240, 110, 0.001, 0.06, 0.35));
  s.echo(0.07, 0.35).lowPass(7000).fadeOut(0.08).normalise(0.85);
}

void jetHumLoop(Synth& s) {
  Synth engine(s.seconds(), true, 11);
  engine.drone(Wave::Saw, 110, 0.25).drone(Wave::Saw, 110.5, 0.2).drone(Wave::Square, 55, 0.12).lowPass(700);
  Noise bed;
  bed.seconds = s.seconds();
  bed.envelope = kHeld;
  bed.level = 0.5;
  Synth hiss(s.seconds(), true, 12);
  hiss.noise(bed).bandPass(2600, 0.8);
  bed.brown = true;
  bed.level = 1.0;
  Synth rumble(s.seconds(), true, 13);
  rumble.noise(bed).lowPass(260);
  s.mix(engine).mix(hiss, 0, 0.5).mix(rumble).tremolo(3, 0.15).normalise(0.6);
}

void takeOffBurst(Synth& s) {
  Noise blast;
  blast.seconds = 0.45;
  blast.level = 1.0;
  blast.envelope = Envelope{0.03, 0.4, 0.3, 0.5};
  blast.filter = Filter::LowPass;
  blast.cutoffHz = 300;
  blast.endCutoffHz = 6000;
  blast.resonance = 1.0;
  s.noise(blast);
  Tone rise;
  rise.wave = Wave::Saw;
  rise.hz = 140;
  rise.endHz = 620;
  rise.seconds = 0.55;
  rise.level = 0.2;
  rise.envelope = Envelope{0.03, 0.3, 0.5, 0.4};
  s.tone(rise);
  s.tone(strike(Wave::Sine, 70, 40, 0.002, 0.2, 0.7));
  s.lowPass(8000).fadeOut(0.1).normalise(0.85);
}

void landingThud(Synth& s) {
  s.tone(strike(Wave::Sine, 90, 38, 0.002, 0.3, 1.0));
  Noise body = burst(0.002, 0.18, 0.8, Filter::LowPass, 500);
  body.brown = true;
  s.noise(body);
  s.tone(strike(Wave::Triangle, 420, 380, 0.001, 0.12, 0.12), 0.005);
  s.tone(strike(Wave::Sine, 1130, 0, 0.001, 0.08, 0.05), 0.005);
  s.lowPass(3000).fadeOut(0.05).normalise(0.85);
}

// ---- interface ----

void lowHealthBeep(Synth& s) {
  for (double at : {0.0, 0.2}) {
    Tone beep;
    beep.wave = Wave::Square;
    beep.hz = 988;
    beep.seconds = 0.1;
    beep.level = 0.5;
    beep.envelope = Envelope{0.004, 0.02, 0.8, 0.03};
    s.tone(beep, at);
    beep.wave = Wave::Sine;
    beep.hz = 1976;
    beep.level = 0.1;
    s.tone(beep, at);
  }
  s.lowPass(5000).fadeOut(0.02).normalise(0.7);
}

void buttonClick(Synth& s) {
  s.tone(strike(Wave::Sine, 1800, 1100, 0.0005, 0.012, 0.8));
  s.noise(burst(0.0002, 0.003, 0.4, Filter::HighPass, 3000));
  s.tone(strike(Wave::Triangle, 600, 0, 0.0005, 0.02, 0.2));
  s.fadeOut(0.005).normalise(0.7);
}

void dialogPop(Synth& s) {
  Tone pop;
  pop.hz = 380;
  pop.endHz = 1100;
  pop.seconds = 0.07;
  pop.level = 0.8;
  pop.envelope = Envelope{0.002, 0.06, 0.2, 0.05};
  s.tone(pop);
  pop.wave = Wave::Triangle;
  pop.hz = 760;
  pop.endHz = 2200;
  pop.level = 0.15;
  s.tone(pop);
  s.fadeOut(0.02).normalise(0.75);
}

void coinTick(Synth& s) {
  s.tone(strike(Wave::Sine, 2637, 0, 0.001, 0.08, 0.6));
  s.tone(strike(Wave::Sine, 3951, 0, 0.001, 0.05, 0.3));
  s.tone(strike(Wave::Square, 1318, 0, 0.0005, 0.01, 0.1));
  s.fadeOut(0.01).normalise(0.7);
}

// A bright note: triangle body with a thin square edge.
void chime(Synth& s, double midi, double at, double held, double release, double level, double vibrato = 0) {
  Tone t;
  t.wave = Wave::Triangle;
  t.hz = Synth::noteHz(midi);
  t.seconds = held;
  t.level = level;
  t.envelope = Envelope{0.004, 0.08, 0.6, release};
  t.vibratoHz = 5.5;
  t.vibratoSemitones = vibrato;
  s.tone(t, at);
  t.wave = Wave::Square;
  t.pulseWidth = 0.25;
  t.level = level * 0.25;
  s.tone(t, at);
  t.wave = Wave::Sine;
  t.hz *= 2;
  t.level = level * 0.12;
  s.tone(t, at);
}

// Up the major chord, then the chord itself rings out.
void levelComplete(Synth& s) {
  const std::array<double, 4> arpeggio{72, 76, 79, 84};
  for (size_t i = 0; i < arpeggio.size(); ++i) chime(s, arpeggio[i], 0.11 * static_cast<double>(i), 0.1, 0.15, 0.5);
  for (double note : {84.0, 88.0, 91.0}) chime(s, note, 0.44, 0.5, 0.65, 0.3, 0.12);
  s.lowPass(7000).fadeOut(0.1).normalise(0.8);
}

// Down by half steps, each note sagging, the last one wobbling away.
void levelFailed(Synth& s) {
  const std::array<double, 3> steps{67, 66, 65};
  Tone t;
  t.wave = Wave::Saw;
  t.seconds = 0.26;
  t.level = 0.5;
  t.envelope = Envelope{0.01, 0.1, 0.7, 0.06};
  for (size_t i = 0; i < steps.size(); ++i) {
    t.hz = Synth::noteHz(steps[i]);
    t.endHz = t.hz * 0.97;
    s.tone(t, 0.32 * static_cast<double>(i));
  }
  t.hz = Synth::noteHz(64);
  t.endHz = Synth::noteHz(62.5);
  t.seconds = 0.6;
  t.envelope.release = 0.25;
  t.vibratoHz = 6;
  t.vibratoSemitones = 0.3;
  s.tone(t, 0.96);
  s.lowPass(2000).fadeOut(0.15).normalise(0.75);
}

// ---- music ----

struct Bar {
  double bass;                  // the root, low
  std::array<double, 3> chord;  // the pad's notes
};

enum class BassLine { Whole, RootAndFifth, Eighths };

struct Arrangement {
  double bpm = 120;
  BassLine bass = BassLine::Whole;
  double padLevel = 0.1;
  double padCutoffHz = 1400;
  bool arpeggio = false;  // plucked eighths over the chord
  bool bells = false;     // a bell on every beat
  bool drums = false;     // soft kick and hat
};

void compose(Synth& s, std::span<const Bar> bars, const Arrangement& a) {
  const double beat = 60.0 / a.bpm;
  const double bar = 4 * beat;
  Synth pads(s.seconds(), true, 21), bass(s.seconds(), true, 22), lead(s.seconds(), true, 23), drums(s.seconds(), true, 24);
  for (size_t b = 0; b < bars.size(); ++b) {
    const Bar& chord = bars[b];
    const double at = bar * static_cast<double>(b);
    for (double note : chord.chord) {
      Tone pad;
      pad.wave = Wave::Saw;
      pad.seconds = bar;
      pad.level = a.padLevel;
      pad.envelope = Envelope{0.35, 0.3, 0.85, 0.7};
      for (double cents : {-6.0, 6.0}) {
        pad.hz = Synth::noteHz(note + cents / 100);
        pads.tone(pad, at);
      }
    }
    Tone low;
    low.wave = Wave::Saw;
    low.level = 0.35;
    low.envelope = Envelope{0.01, 0.15, 0.6, 0.08};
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
        for (int e = 0; e < 8; ++e) bassNote(chord.bass + (e == 6 ? 12 : e == 7 ? 7 : 0), at + e * beat / 2, beat / 2 - 0.05);
        break;
    }
    if (a.arpeggio) {
      for (int e = 0; e < 8; ++e) {
        static constexpr std::array<int, 8> order{0, 1, 2, 1, 0, 1, 2, 1};
        Tone pluck = strike(Wave::Triangle, Synth::noteHz(chord.chord[static_cast<size_t>(order[static_cast<size_t>(e)])] + 12), 0,
                            0.004, 0.28, 0.12);
        lead.tone(pluck, at + e * beat / 2);
      }
    }
    if (a.bells) {
      for (int k = 0; k < 4; ++k) {
        const double note = chord.chord[static_cast<size_t>(k % 3)] + 24;
        lead.tone(strike(Wave::Sine, Synth::noteHz(note), 0, 0.002, 0.7, 0.09), at + k * beat);
        lead.tone(strike(Wave::Sine, Synth::noteHz(note + 12), 0, 0.002, 0.3, 0.025), at + k * beat);
      }
    }
    if (a.drums) {
      for (int k = 0; k < 4; k += 2) drums.tone(strike(Wave::Sine, 120, 45, 0.001, 0.16, 0.5), at + k * beat);
      for (int k = 0; k < 4; ++k)
        drums.noise(burst(0.001, 0.03, 0.12, Filter::HighPass, 7000), at + k * beat + beat / 2);
    }
  }
  pads.lowPass(a.padCutoffHz);
  bass.lowPass(600);
  s.mix(pads).mix(bass).mix(lead).mix(drums).normalise(0.5);
}

// A minor, heroic and unhurried: Am F C G, two bars each.
void menuMusic(Synth& s) {
  const std::array<Bar, 8> bars{{{45, {57, 60, 64}}, {45, {57, 60, 64}}, {41, {53, 57, 60}}, {41, {53, 57, 60}},
                                 {48, {55, 60, 64}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}, {43, {55, 59, 62}}}};
  compose(s, bars, Arrangement{.bpm = 120, .bass = BassLine::RootAndFifth, .padLevel = 0.1, .padCutoffHz = 1500, .arpeggio = true});
}

// C major, calm, with bells: C Am F G.
void selectionMusic(Synth& s) {
  const std::array<Bar, 4> bars{{{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}}};
  compose(s, bars, Arrangement{.bpm = 80, .bass = BassLine::Whole, .padLevel = 0.09, .padCutoffHz = 1100, .bells = true});
}

// D minor, driving: Dm Bb C Dm, Dm Bb F C over a pulsing bass and light drums.
void gameplayMusic(Synth& s) {
  const std::array<Bar, 8> bars{{{38, {62, 65, 69}}, {34, {58, 62, 65}}, {36, {60, 64, 67}}, {38, {62, 65, 69}},
                                 {38, {62, 65, 69}}, {34, {58, 62, 65}}, {41, {60, 65, 69}}, {36, {60, 64, 67}}}};
  compose(s, bars, Arrangement{.bpm = 128, .bass = BassLine::Eighths, .padLevel = 0.07, .padCutoffHz = 1200, .drums = true});
}

constexpr std::array<SoundLibrary::Recipe, 16> kRecipes{{
    {sounds::kMinigunLoop, 0.64, true, false, minigunLoop},
    {sounds::kRocketLaunch, 1.3, false, false, rocketLaunch},
    {sounds::kExplosion, 2.2, false, false, explosion},
    {sounds::kEnemyGunshot, 0.4, false, false, enemyGunshot},
    {sounds::kLowHealthBeep, 0.45, false, false, lowHealthBeep},
    {sounds::kButtonClick, 0.05, false, false, buttonClick},
    {sounds::kDialogPop, 0.16, false, false, dialogPop},
    {sounds::kLevelComplete, 1.7, false, false, levelComplete},
    {sounds::kLevelFailed, 1.9, false, false, levelFailed},
    {sounds::kCoinTick, 0.1, false, false, coinTick},
    {sounds::kLandingThud, 0.55, false, false, landingThud},
    {sounds::kJetHumLoop, 2.0, true, false, jetHumLoop},
    {sounds::kTakeOffBurst, 1.1, false, false, takeOffBurst},
    {sounds::kMenuMusic, 16.0, true, true, menuMusic},
    {sounds::kSelectionMusic, 12.0, true, true, selectionMusic},
    {sounds::kGameplayMusic, 15.0, true, true, gameplayMusic},
}};

// Each recipe's noise has a seed of its own, from its name.
uint32_t seedOf(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

}  // namespace

std::span<const SoundLibrary::Recipe> SoundLibrary::recipes() { return kRecipes; }

const SoundLibrary::Recipe* SoundLibrary::find(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (r.name == name) return &r;
  return nullptr;
}

AudioClip SoundLibrary::make(const Recipe& recipe) {
  Synth synth(recipe.seconds, recipe.loop, seedOf(recipe.name));
  recipe.compose(synth);
  return synth.toClip(std::string(recipe.name));
}

SoundLibrary& SoundLibrary::shared() {
  static SoundLibrary library;
  return library;
}

ClipRef SoundLibrary::get(std::string_view name) {
  const Recipe* recipe = find(name);
  if (!recipe) {
    log::warn("Sound '{}' does not exist; nothing will play", name);
    return nullptr;
  }
  if (clips_.empty()) clips_.resize(kRecipes.size());
  ClipRef& clip = clips_[static_cast<size_t>(recipe - kRecipes.data())];
  if (!clip) clip = std::make_shared<const AudioClip>(make(*recipe));
  return clip;
}

void SoundLibrary::prepareAll() {
  for (const Recipe& r : kRecipes) get(r.name);
}

int SoundLibrary::madeCount() const {
  int made = 0;
  for (const ClipRef& c : clips_) made += c != nullptr;
  return made;
}

}  // namespace sky
