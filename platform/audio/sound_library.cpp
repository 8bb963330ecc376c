#include "platform/audio/sound_library.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>
#include <thread>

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

// Flat out: a steady, bright rush of air over the turbines' whine.
void flyingLoop(Synth& s) {
  Noise bed;
  bed.seconds = s.seconds();
  bed.envelope = kHeld;
  bed.level = 0.8;
  Synth rush(s.seconds(), true, 41);
  rush.noise(bed).bandPass(2200, 0.6);
  bed.level = 0.25;
  Synth air(s.seconds(), true, 42);
  air.noise(bed).highPass(6000);
  bed.brown = true;
  bed.level = 0.7;
  Synth rumble(s.seconds(), true, 43);
  rumble.noise(bed).lowPass(180);
  Synth turbine(s.seconds(), true, 44);
  turbine.drone(Wave::Sine, 1320, 0.05).drone(Wave::Sine, 2640, 0.02).drone(Wave::Saw, 220, 0.08).drone(Wave::Saw, 220.7, 0.06);
  turbine.lowPass(3000);
  s.mix(rush).mix(air).mix(rumble).mix(turbine).tremolo(1.25, 0.05).normalise(0.6);
}

// ---- people and robots ----

// A voice: a buzzing source shaped by the two resonances of a vowel, gliding
// from one vowel (f1, f2) to another (toF1, toF2) over the buffer.
void voice(Synth& s, const Tone& source, double f1, double f2, double toF1, double toF2) {
  Synth buzz(s.seconds());
  buzz.tone(source);
  Synth first = buzz, second = buzz;
  first.sweep(Filter::BandPass, f1, toF1, 3);
  second.sweep(Filter::BandPass, f2, toF2, 4);
  s.mix(first).mix(second, 0, 0.6).mix(buzz.lowPass(350), 0, 0.25);
}

// A rough, cut-off "uh", then the body hitting the ground.
void enemyDie(Synth& s) {
  Tone grunt;
  grunt.wave = Wave::Saw;
  grunt.hz = 150;
  grunt.endHz = 85;
  grunt.seconds = 0.16;
  grunt.level = 0.8;
  grunt.envelope = Envelope{0.01, 0.05, 0.7, 0.08};
  grunt.vibratoHz = 18;  // a rasp
  grunt.vibratoSemitones = 0.6;
  voice(s, grunt, 620, 1050, 520, 950);
  s.noise(burst(0.005, 0.15, 0.12, Filter::BandPass, 1300));  // breath
  s.tone(strike(Wave::Sine, 85, 40, 0.002, 0.25, 1.0), 0.3);
  Noise body = burst(0.002, 0.15, 0.8, Filter::LowPass, 450);
  body.brown = true;
  s.noise(body, 0.3);
  s.noise(burst(0.001, 0.03, 0.25, Filter::BandPass, 900), 0.3);  // gear slapping down
  s.lowPass(5000).fadeOut(0.05).normalise(0.85);
}

// "Ow" falling in pitch and opening to "oo", with the "ch" at the end.
void ouch(Synth& s) {
  Tone cry;
  cry.wave = Wave::Saw;
  cry.hz = 330;
  cry.endHz = 190;
  cry.seconds = 0.2;
  cry.level = 0.8;
  cry.envelope = Envelope{0.015, 0.05, 0.8, 0.06};
  cry.vibratoHz = 7;
  cry.vibratoSemitones = 0.3;
  voice(s, cry, 800, 1250, 280, 650);
  s.noise(burst(0.01, 0.06, 0.3, Filter::HighPass, 3000), 0.25);
  s.lowPass(7000).fadeOut(0.04).normalise(0.8);
}

// The robot blowing apart: a deep blast, and its power dying in a falling whine.
void robotDeath(Synth& s) {
  s.noise(burst(0.001, 0.08, 1.0));
  s.tone(strike(Wave::Sine, 62, 22, 0.002, 1.2, 1.0));
  Noise rumble = burst(0.005, 2.3, 0.9, Filter::LowPass, 2000, 100, 0.9);
  rumble.brown = true;
  s.noise(rumble);
  Synth whine(s.seconds());
  Tone t;
  t.wave = Wave::Saw;
  t.hz = 2400;
  t.endHz = 90;
  t.seconds = 1.8;
  t.level = 0.25;
  t.envelope = Envelope{0.02, 0.2, 0.7, 0.4};
  t.vibratoHz = 9;
  t.vibratoSemitones = 0.4;
  whine.tone(t, 0.05);
  t.wave = Wave::Square;
  t.hz *= 1.5;
  t.endHz *= 1.5;
  t.level = 0.1;
  t.pulseWidth = 0.3;
  whine.tone(t, 0.05);
  s.mix(whine.lowPass(5000));
  for (int i = 0; i < 12; ++i)  // sparks
    s.noise(burst(0.0005, 0.01 + 0.02 * jitter(i + 2), 0.4 * (1 - i / 14.0), Filter::HighPass, 3000),
            0.1 + 0.12 * i + 0.05 * jitter(i));
  s.saturate(2.0).lowPass(7000).fadeOut(0.3).normalise(0.9);
}

// Shutting down: the pitch falls away and darkens, then the relay clicks.
void robotOff(Synth& s) {
  Tone t;
  t.wave = Wave::Saw;
  t.hz = 700;
  t.endHz = 45;
  t.seconds = 0.9;
  t.level = 0.5;
  t.envelope = Envelope{0.005, 0.1, 0.9, 0.15};
  s.tone(t);
  t.wave = Wave::Sine;
  t.hz = 350;
  t.endHz = 22;
  t.level = 0.4;
  s.tone(t);
  t.wave = Wave::Square;
  t.hz = 1400;
  t.endHz = 90;
  t.level = 0.06;
  s.tone(t);
  s.sweep(Filter::LowPass, 7000, 250, 1.2);
  s.noise(burst(0.0002, 0.003, 0.6), 1.08);
  s.tone(strike(Wave::Sine, 1800, 0, 0.0003, 0.012, 0.4), 1.08);
  s.tone(strike(Wave::Sine, 120, 0, 0.001, 0.04, 0.4), 1.08);
  s.fadeOut(0.05).normalise(0.8);
}

// Sparks off a broken cable: irregular cracks and zaps over a mains buzz.
void sparkLoop(Synth& s) {
  Synth buzz(s.seconds(), true, 51);
  buzz.drone(Wave::Square, 100, 0.05).drone(Wave::Saw, 50, 0.05).bandPass(300, 1.2);
  Noise bed;
  bed.seconds = s.seconds();
  bed.envelope = kHeld;
  bed.level = 0.05;
  bed.filter = Filter::HighPass;
  bed.cutoffHz = 5000;
  s.noise(bed).mix(buzz);
  constexpr int kCracks = 26;
  for (int i = 0; i < kCracks; ++i) {
    const double at = 0.03 + (i + 0.8 * jitter(i)) * (0.94 / kCracks) * s.seconds();
    s.noise(burst(0.0003, 0.004 + 0.016 * jitter(i + 5), 0.3 + 0.6 * jitter(i + 9), Filter::HighPass, 2500), at);
    if (i % 6 == 2) s.tone(strike(Wave::Saw, 3200, 900, 0.001, 0.03, 0.2), at);
  }
  s.saturate(1.4).normalise(0.75);
}

// ---- cars ----

// The starter turning the engine over, slowing as the battery tires; a cough,
// and nothing. Then the key goes round again.
void ignitionFailure(Synth& s) {
  s.noise(burst(0.0005, 0.01, 0.5, Filter::HighPass, 2000), 0.005);  // the solenoid
  s.tone(strike(Wave::Square, 900, 0, 0.0005, 0.01, 0.1), 0.005);
  Synth starter(s.seconds());
  Tone whine;
  whine.wave = Wave::Saw;
  whine.hz = 260;
  whine.endHz = 190;
  whine.seconds = 1.55;
  whine.level = 0.12;
  whine.envelope = Envelope{0.05, 0.1, 0.8, 0.1};
  starter.tone(whine, 0.04);
  s.mix(starter.lowPass(1800));
  double at = 0.06;
  for (int i = 0; i < 7; ++i) {  // each stroke against compression
    Noise stroke = burst(0.02, 0.14, 0.8, Filter::LowPass, 700);
    stroke.brown = true;
    s.noise(stroke, at);
    s.tone(strike(Wave::Saw, 95, 70, 0.02, 0.12, 0.35), at);
    at += 0.2 + 0.01 * i;
  }
  Noise cough = burst(0.005, 0.2, 0.6, Filter::LowPass, 500);
  cough.brown = true;
  s.noise(cough, 1.8);
  s.tone(strike(Wave::Sine, 70, 45, 0.005, 0.2, 0.5), 1.8);
  s.lowPass(5000).normalise(0.8);
}

// Four cylinders ticking over: a lumpy chug of firings over the exhaust's drone.
void carEngineLoop(Synth& s) {
  const int firings = static_cast<int>(std::lround(s.seconds() * 25));
  for (int i = 0; i < firings; ++i) {
    const double at = i * s.seconds() / firings;
    const double v = 0.8 + 0.2 * jitter(i);
    Noise pop = burst(0.002, 0.03, 0.5 * v, Filter::LowPass, 300);
    pop.brown = true;
    s.noise(pop, at);
    s.tone(strike(Wave::Sine, 65, 50, 0.002, 0.035, 0.5 * v), at);
  }
  Synth exhaust(s.seconds(), true, 61);
  exhaust.drone(Wave::Saw, 50, 0.15).drone(Wave::Square, 100, 0.05).lowPass(600);
  Noise bed;
  bed.seconds = s.seconds();
  bed.envelope = kHeld;
  bed.brown = true;
  bed.level = 0.4;
  Synth rumble(s.seconds(), true, 62);
  rumble.noise(bed).lowPass(200);
  s.mix(exhaust).mix(rumble).tremolo(2.5, 0.1).normalise(0.6);
}

// The impact, metal folding with a clang, and glass showering down.
void carCrash(Synth& s) {
  s.noise(burst(0.001, 0.06, 1.0));
  s.tone(strike(Wave::Sine, 75, 35, 0.002, 0.35, 0.9));
  Noise body = burst(0.002, 0.6, 0.8, Filter::LowPass, 1500, 200);
  body.brown = true;
  s.noise(body);
  for (double hz : {430.0, 1170.0, 1890.0, 2960.0}) s.noise(burst(0.002, 0.5 + hz / 6000, 0.5, Filter::BandPass, hz, hz * 0.9, 8));
  for (double hz : {610.0, 1530.0, 2450.0}) s.noise(burst(0.004, 0.4, 0.4, Filter::BandPass, hz, 0, 8), 0.18);
  s.tone(strike(Wave::Square, 313, 290, 0.001, 0.8, 0.08)).tone(strike(Wave::Square, 847, 820, 0.001, 0.6, 0.05), 0.18);
  for (int i = 0; i < 18; ++i) {  // glass
    const double at = 0.05 + 0.07 * i + 0.04 * jitter(i);
    const double fade = 1 - i / 20.0;
    s.tone(strike(Wave::Sine, 3000 + 4500 * jitter(i + 4), 0, 0.0005, 0.05 + 0.1 * jitter(i + 7), 0.15 * fade), at);
    s.noise(burst(0.0005, 0.02, 0.25 * fade, Filter::HighPass, 5000), at);
  }
  s.saturate(1.5).fadeOut(0.2).normalise(0.9);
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

// A rubber stamp coming down on paper, and lifting off.
void stamp(Synth& s) {
  s.tone(strike(Wave::Sine, 160, 55, 0.001, 0.12, 1.0));
  Noise body = burst(0.001, 0.06, 0.7, Filter::LowPass, 800);
  body.brown = true;
  s.noise(body);
  s.noise(burst(0.001, 0.025, 0.3, Filter::BandPass, 3500, 0, 0.8));  // the paper
  s.tone(strike(Wave::Triangle, 520, 0, 0.001, 0.04, 0.1), 0.004);    // the handle
  s.noise(burst(0.02, 0.06, 0.12, Filter::BandPass, 2200, 5000), 0.16);
  s.lowPass(7000).fadeOut(0.03).normalise(0.85);
}

// A wheel of clicks running down, as a list scrolls past.
void scroll(Synth& s) {
  double at = 0.002, gap = 0.024;
  for (int i = 0; i < 12; ++i) {
    const double v = 1 - 0.5 * i / 11.0;
    s.noise(burst(0.0003, 0.006, 0.6 * v, Filter::BandPass, 4200, 0, 2), at);
    s.tone(strike(Wave::Square, 2300 * (1 + 0.03 * jitter(i)), 0, 0.0003, 0.004, 0.15 * v), at);
    at += gap;
    gap *= 1.06;
  }
  s.fadeOut(0.02).normalise(0.7);
}

// A rising sparkle that rings on, with coins landing in the purse.
void claimReward(Synth& s) {
  const std::array<double, 4> sparkle{88, 92, 95, 100};
  for (size_t i = 0; i < sparkle.size(); ++i) chime(s, sparkle[i], 0.06 * static_cast<double>(i), 0.05, 0.25, 0.35);
  for (double note : {95.0, 100.0}) chime(s, note, 0.3, 0.3, 0.7, 0.2);
  for (int i = 0; i < 10; ++i)  // glints
    s.tone(strike(Wave::Sine, 4000 + 4000 * jitter(i + 3), 0, 0.001, 0.06, 0.05), 0.05 + 0.1 * i + 0.04 * jitter(i));
  const std::array<double, 6> coins{0.0, 0.09, 0.16, 0.27, 0.33, 0.45};
  for (size_t i = 0; i < coins.size(); ++i) {
    const double hz = 2400 + 900 * jitter(static_cast<int>(i) + 1);
    s.tone(strike(Wave::Sine, hz, 0, 0.001, 0.09, 0.3), coins[i]);
    s.tone(strike(Wave::Sine, hz * 2.76, 0, 0.001, 0.05, 0.12), coins[i]);
    s.noise(burst(0.0003, 0.004, 0.2, Filter::HighPass, 6000), coins[i]);
  }
  s.fadeOut(0.1).normalise(0.8);
}

// A heavy hit under a clashing chord: the robot is gone.
void deathSting(Synth& s) {
  s.noise(burst(0.001, 0.03, 0.4));
  s.tone(strike(Wave::Sine, 58, 36, 0.002, 1.2, 1.0));
  s.tone(strike(Wave::Triangle, 73, 70, 0.003, 0.9, 0.3));
  Noise body = burst(0.002, 0.5, 0.9, Filter::LowPass, 900);
  body.brown = true;
  s.noise(body);
  Synth stab(s.seconds());
  Tone t;
  t.wave = Wave::Saw;
  t.seconds = 0.5;
  t.level = 0.15;
  t.envelope = Envelope{0.01, 0.25, 0.45, 0.9};
  for (double note : {50.0, 56.0, 61.0, 63.0})  // a tritone and two rubbing semitones
    for (double cents : {-8.0, 8.0}) {
      t.hz = Synth::noteHz(note + cents / 100);
      stab.tone(t, 0.01);
    }
  s.mix(stab.lowPass(2400)).echo(0.19, 0.25).fadeOut(0.3).normalise(0.85);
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

// ---- cut-scene music ----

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
  double octave = 0;      // semitones added to every note
  double gate = 0.8;      // how much of its steps a note is held
  double cutoffHz = 0;    // a low-pass over the part; 0 leaves it open
  double sub = 0;         // a sine under each note, at this share of its level
  bool chord = false;     // any character plays the bar's whole chord
  Envelope envelope{0.005, 0.1, 0.6, 0.06};
};

// A cut scene's loop: chords and bass notes a bar at a time, the parts and drums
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

constexpr double lengthOf(const Cue& c) { return static_cast<double>(c.bars.size()) * c.beatsPerBar * 60 / c.bpm; }

std::optional<double> noteOf(char c, const Bar& bar) {
  if (c >= '0' && c <= '5') {
    const int i = c - '0';
    return bar.chord[static_cast<size_t>(i % 3)] + 12 * (i / 3);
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

class CuePlayer {
 public:
  explicit CuePlayer(const Cue& cue)
      : cue_(cue),
        step_(60 / cue.bpm / cue.stepsPerBeat),
        stepsPerBar_(cue.stepsPerBeat * cue.beatsPerBar),
        steps_(stepsPerBar_ * static_cast<int>(cue.bars.size())) {}

  double at(int step) const { return (step + (step % 2 ? cue_.swing : 0)) * step_; }
  const Bar& barOf(int step) const { return cue_.bars[static_cast<size_t>(step / stepsPerBar_)]; }

  void play(Synth& out, const Part& part) const {
    if (part.steps.empty()) return;
    Synth line(out.seconds(), true, 71);
    const int length = static_cast<int>(part.steps.size());
    for (int i = 0; i < steps_; ++i) {
      const char c = part.steps[static_cast<size_t>(i % length)];
      if (c == '.' || c == '-') continue;
      int held = 1;
      while (held < length && part.steps[static_cast<size_t>((i + held) % length)] == '-') ++held;
      Tone t;
      t.wave = part.wave;
      t.level = part.level;
      t.envelope = part.envelope;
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
        if (c == 'x' || c == 'X') hit(at(i), c == 'X');
      }
    };
    each(cue_.kick, [&](double when, bool hard) { out.tone(strike(Wave::Sine, 110, 42, 0.001, 0.18, hard ? 0.6 : 0.4), when); });
    each(cue_.snare, [&](double when, bool hard) {
      const double v = hard ? 1.0 : 0.6;
      out.noise(burst(0.001, 0.12, 0.3 * v, Filter::BandPass, 1900, 0, 0.8), when);
      out.tone(strike(Wave::Triangle, 190, 160, 0.001, 0.06, 0.2 * v), when);
    });
    each(cue_.hat, [&](double when, bool hard) { out.noise(burst(0.001, 0.03, hard ? 0.15 : 0.09, Filter::HighPass, 7500), when); });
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
  int stepsPerBar_, steps_;
};

void playCue(Synth& s, const Cue& cue) {
  const CuePlayer player(cue);
  player.pads(s);
  player.play(s, cue.bass);
  player.play(s, cue.lead);
  player.play(s, cue.stabs);
  player.drums(s);
  if (cue.drive > 0) s.saturate(cue.drive);
  s.normalise(0.5);
}

template <const Cue& kCue>
void cutScene(Synth& s) {
  playCue(s, kCue);
}

// The ATM hack. E minor, a clock ticking over a pulsing bass: Em Em C C Am B.
constexpr std::array<Bar, 6> kAtmBars{{{40, {64, 67, 71}}, {40, {64, 67, 71}}, {36, {64, 67, 72}},
                                       {36, {64, 67, 72}}, {45, {64, 69, 72}}, {47, {63, 66, 71}}}};
constexpr Cue kAtmHack{
    .bpm = 100,
    .stepsPerBeat = 4,
    .bars = kAtmBars,
    .bass = {.steps = "r.r.r.r.r.r.r.r.", .wave = Wave::Saw, .level = 0.3, .gate = 0.35, .cutoffHz = 500, .sub = 0.5,
             .envelope = {0.003, 0.06, 0.4, 0.03}},
    .lead = {.steps = "4.......3.....1.", .level = 0.12, .octave = 12},
    .padLevel = 0.07,
    .padCutoffHz = 900,
    .padAttack = 0.4,
    .kick = "x.......x.......",
    .tick = "x.X.x.X.x.X.x.X.",
};

// The petrol pump. C minor, the harmony creeping up a half step a bar to an
// unresolved chord, each bar swelling: Cm Db Ddim Eb+.
constexpr std::array<Bar, 4> kPumpBars{{{48, {60, 63, 67}}, {49, {61, 65, 68}}, {50, {62, 65, 68}}, {51, {63, 67, 71}}}};
constexpr Cue kPetrolPump{
    .bpm = 96,
    .stepsPerBeat = 4,
    .bars = kPumpBars,
    .bass = {.steps = "r---r---r---r---", .wave = Wave::Saw, .level = 0.25, .cutoffHz = 350, .sub = 0.4},
    .lead = {.steps = "0.1.2.3.1.2.3.4.", .level = 0.1, .octave = 12, .gate = 0.6},
    .padLevel = 0.09,
    .padCutoffHz = 1200,
    .padAttack = 1.0,
    .kick = "x...x...x...x...",
    .riser = 0.25,
};

// The kidnapping. B flat minor, slow and low, a heartbeat under it: Bbm Gb Ebm F.
constexpr std::array<Bar, 4> kKidnapBars{{{34, {58, 61, 65}}, {30, {58, 61, 66}}, {39, {58, 63, 66}}, {29, {57, 60, 65}}}};
constexpr Cue kKidnapping{
    .bpm = 64,
    .stepsPerBeat = 4,
    .bars = kKidnapBars,
    .bass = {.steps = "r---------------", .wave = Wave::Saw, .level = 0.3, .gate = 0.95, .cutoffHz = 300, .sub = 0.5,
             .envelope = {0.1, 0.3, 0.8, 0.5}},
    .lead = {.steps = "0---1---2---1---", .level = 0.18, .octave = -12, .gate = 1,
             .envelope = {0.01, 0.4, 0.3, 0.6}},
    .padLevel = 0.1,
    .padCutoffHz = 650,
    .padAttack = 1.2,
    .kick = "Xx......Xx......",
};

// The heist. F minor, a plucked bass creeping on tiptoe, snaps on two and four:
// Fm Fm Db C.
constexpr std::array<Bar, 4> kHeistBars{{{41, {60, 65, 68}}, {41, {60, 65, 68}}, {37, {61, 65, 68}}, {36, {60, 64, 67}}}};
constexpr Cue kHeist{
    .bpm = 104,
    .bars = kHeistBars,
    .bass = {.steps = ".r.mq.df.r.m.h.l", .wave = Wave::Square, .level = 0.35, .gate = 0.3, .cutoffHz = 900, .sub = 0.5,
             .envelope = {0.002, 0.08, 0.3, 0.03}},
    .lead = {.steps = "......0.......2.", .wave = Wave::Sine, .level = 0.1, .octave = 12,
             .envelope = {0.002, 0.3, 0.2, 0.3}},
    .padLevel = 0.04,
    .padCutoffHz = 700,
    .snare = "..x...x.",
    .hat = "x.x.x.x.",
};

// The rooftop fire. G minor, fast: running sixteenths over a hammering bass:
// Gm Gm Eb F Gm Gm Eb D.
constexpr std::array<Bar, 8> kFireBars{{{43, {62, 67, 70}}, {43, {62, 67, 70}}, {39, {63, 67, 70}}, {41, {60, 65, 69}},
                                        {43, {62, 67, 70}}, {43, {62, 67, 70}}, {39, {63, 67, 70}}, {38, {62, 66, 69}}}};
constexpr Cue kRooftopFire{
    .bpm = 168,
    .stepsPerBeat = 4,
    .bars = kFireBars,
    .bass = {.steps = "r-r-o-r-r-r-f-r-", .wave = Wave::Saw, .level = 0.3, .cutoffHz = 700, .sub = 0.4},
    .lead = {.steps = "0102010201020102", .level = 0.1, .octave = 12, .gate = 0.6,
             .envelope = {0.002, 0.05, 0.5, 0.03}},
    .padLevel = 0.06,
    .padCutoffHz = 1400,
    .padAttack = 0.05,
    .kick = "x...x...x...x...",
    .snare = "....X.......X..x",
    .hat = "x.x.x.x.x.x.x.x.",
    .drive = 1.3,
};

// The road accident. D minor, slow, a falling line over held chords: Dm Bb Gm A.
constexpr std::array<Bar, 4> kAccidentBars{{{38, {62, 65, 69}}, {34, {62, 65, 70}}, {43, {62, 67, 70}}, {45, {61, 64, 69}}}};
constexpr Cue kRoadAccident{
    .bpm = 70,
    .bars = kAccidentBars,
    .bass = {.steps = "r-------", .wave = Wave::Saw, .level = 0.25, .gate = 0.95, .cutoffHz = 350, .sub = 0.5,
             .envelope = {0.2, 0.3, 0.8, 0.8}},
    .lead = {.steps = "5--3--2-", .wave = Wave::Sine, .level = 0.14, .gate = 1, .envelope = {0.01, 0.6, 0.3, 0.8}},
    .padLevel = 0.09,
    .padCutoffHz = 900,
    .padAttack = 0.8,
};

// The criminal trio. A minor, swung: a walking bass, brassy stabs on the
// off-beats: Am7 Am7 Dm7 E7.
constexpr std::array<Bar, 4> kTrioBars{{{45, {57, 60, 67}}, {45, {57, 60, 67}}, {38, {60, 65, 69}}, {40, {56, 62, 64}}}};
constexpr Cue kCriminalTrio{
    .bpm = 96,
    .swing = 0.33,
    .bars = kTrioBars,
    .bass = {.steps = "r.m.f.b.o.b.f.m.", .level = 0.4, .gate = 0.85, .cutoffHz = 800, .sub = 0.5,
             .envelope = {0.005, 0.15, 0.4, 0.05}},
    .stabs = {.steps = "...x..x.", .wave = Wave::Saw, .level = 0.08, .gate = 0.5, .cutoffHz = 1800, .chord = true,
              .envelope = {0.01, 0.1, 0.6, 0.08}},
    .kick = "x...x...",
    .snare = "..x...x.",
    .hat = "x.xxx.xx",
};

// The robot battle. C sharp minor, heavy: power chords and a pounding eighth
// bass, driven hard: C#5 C#5 A5 B5 C#5 C#5 E5 B5.
constexpr std::array<Bar, 8> kBattleBars{{{37, {49, 56, 61}}, {37, {49, 56, 61}}, {33, {45, 52, 57}}, {35, {47, 54, 59}},
                                          {37, {49, 56, 61}}, {37, {49, 56, 61}}, {40, {52, 59, 64}}, {35, {47, 54, 59}}}};
constexpr Cue kRobotBattle{
    .bpm = 138,
    .bars = kBattleBars,
    .bass = {.steps = "rrrrrror", .wave = Wave::Saw, .level = 0.35, .gate = 0.7, .cutoffHz = 500, .sub = 0.5},
    .stabs = {.steps = "x..x..x.", .wave = Wave::Saw, .level = 0.12, .gate = 0.9, .cutoffHz = 2200, .chord = true},
    .kick = "X..xX.x.",
    .snare = "..X...X.",
    .hat = "xxxxxxxx",
    .drive = 2.0,
};

constexpr std::array<SoundLibrary::Recipe, 37> kRecipes{{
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
    {sounds::kFlyingLoop, 1.6, true, false, flyingLoop},
    {sounds::kEnemyDie, 0.8, false, false, enemyDie},
    {sounds::kRobotDeath, 2.8, false, false, robotDeath},
    {sounds::kRobotOff, 1.3, false, false, robotOff},
    {sounds::kOuch, 0.45, false, false, ouch},
    {sounds::kSparkLoop, 1.0, true, false, sparkLoop},
    {sounds::kIgnitionFailure, 2.4, true, false, ignitionFailure},
    {sounds::kCarEngineLoop, 1.2, true, false, carEngineLoop},
    {sounds::kCarCrash, 2.4, false, false, carCrash},
    {sounds::kStamp, 0.35, false, false, stamp},
    {sounds::kScroll, 0.45, false, false, scroll},
    {sounds::kClaimReward, 1.6, false, false, claimReward},
    {sounds::kDeathSting, 2.2, false, false, deathSting},
    {sounds::kMenuMusic, 16.0, true, true, menuMusic},
    {sounds::kSelectionMusic, 12.0, true, true, selectionMusic},
    {sounds::kGameplayMusic, 15.0, true, true, gameplayMusic},
    {sounds::kCutScene1, lengthOf(kAtmHack), true, true, cutScene<kAtmHack>},
    {sounds::kCutScene2, lengthOf(kPetrolPump), true, true, cutScene<kPetrolPump>},
    {sounds::kCutScene3, lengthOf(kKidnapping), true, true, cutScene<kKidnapping>},
    {sounds::kCutScene4, lengthOf(kHeist), true, true, cutScene<kHeist>},
    {sounds::kCutScene6, lengthOf(kRooftopFire), true, true, cutScene<kRooftopFire>},
    {sounds::kCutScene7, lengthOf(kRoadAccident), true, true, cutScene<kRoadAccident>},
    {sounds::kCutScene8, lengthOf(kCriminalTrio), true, true, cutScene<kCriminalTrio>},
    {sounds::kCutScene9, lengthOf(kRobotBattle), true, true, cutScene<kRobotBattle>},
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
  if (clips_.empty()) clips_.resize(kRecipes.size());
  // Every recipe stands alone, so they are shared out over the cores; each
  // worker fills only the slots it takes. The tunes, the longest, go first.
  std::atomic<size_t> taken{0};
  const auto work = [&] {
    for (size_t n; (n = taken++) < kRecipes.size();) {
      const size_t i = kRecipes.size() - 1 - n;
      if (!clips_[i]) clips_[i] = std::make_shared<const AudioClip>(make(kRecipes[i]));
    }
  };
  const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::jthread> helpers;
  for (unsigned w = 1; w < workers; ++w) helpers.emplace_back(work);
  work();
}

int SoundLibrary::madeCount() const {
  int made = 0;
  for (const ClipRef& c : clips_) made += c != nullptr;
  return made;
}

}  // namespace sky
