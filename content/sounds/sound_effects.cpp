#include "content/sounds/sound_recipes.h"

#include <array>
#include <cmath>

#include "platform/audio/sound_shapes.h"

namespace sound_recipes {
namespace {

// A held sound over its whole length (loops: noise beds and drones).
constexpr Envelope kHeld{0, 0, 1, 0};

// A little unevenness between repeats (0..1), the same every time.
double jitter(int i) { return static_cast<double>((i * 7919 + 13) % 17) / 16.0; }

// The same noise as a deep rumble instead of a hiss.
Noise brown(Noise n) {
  n.brown = true;
  return n;
}

// A held noise bed over a whole loop of `seconds`.
Noise bedOver(Noise bed, double seconds) {
  bed.seconds = seconds;
  return bed;
}

// The notes and noises the recipes below play, by sound. Beds are held over
// their whole loop (bedOver).

// The rocket: a whoosh rising as it leaves, the motor's roar under it, and its
// note falling away.
constexpr Noise kRocketWhoosh{.seconds = 0.85,
                              .level = 1.0,
                              .envelope = {0.08, 0.5, 0.4, 0.35},
                              .filter = Filter::BandPass,
                              .cutoffHz = 450,
                              .endCutoffHz = 3200,
                              .resonance = 1.3};
constexpr Noise kRocketRoar{.seconds = 0.6,
                            .level = 0.8,
                            .envelope = {0.08, 0.5, 0.4, 0.35},
                            .brown = true,
                            .filter = Filter::LowPass,
                            .cutoffHz = 350,
                            .resonance = 1.3};
constexpr Tone kRocketRecede{.wave = Wave::Saw,
                             .hz = 230,
                             .endHz = 95,
                             .seconds = 0.8,
                             .level = 0.1,
                             .envelope = {0.05, 0.3, 0.5, 0.3}};

// The jets' hum: a hiss and a rumble under the engine's drones.
constexpr Noise kJetHiss{.level = 0.5, .envelope = kHeld};
constexpr Noise kJetRumble{.level = 1.0, .envelope = kHeld, .brown = true};

// Taking off: a blast that opens up, and a rising whine.
constexpr Noise kTakeOffBlast{.seconds = 0.45,
                              .level = 1.0,
                              .envelope = {0.03, 0.4, 0.3, 0.5},
                              .filter = Filter::LowPass,
                              .cutoffHz = 300,
                              .endCutoffHz = 6000,
                              .resonance = 1.0};
constexpr Tone kTakeOffRise{.wave = Wave::Saw,
                            .hz = 140,
                            .endHz = 620,
                            .seconds = 0.55,
                            .level = 0.2,
                            .envelope = {0.03, 0.3, 0.5, 0.4}};

// Flying flat out: the rush of air, its high edge, and a low rumble.
constexpr Noise kFlightRush{.level = 0.8, .envelope = kHeld};
constexpr Noise kFlightAir{.level = 0.25, .envelope = kHeld};
constexpr Noise kFlightRumble{.level = 0.7, .envelope = kHeld, .brown = true};

// The voices: a shot robber's grunt (the vibrato is a rasp) and a hurt person's cry.
constexpr Tone kGrunt{.wave = Wave::Saw,
                      .hz = 150,
                      .endHz = 85,
                      .seconds = 0.16,
                      .level = 0.8,
                      .envelope = {0.01, 0.05, 0.7, 0.08},
                      .vibratoHz = 18,
                      .vibratoSemitones = 0.6};
constexpr Tone kCry{.wave = Wave::Saw,
                    .hz = 330,
                    .endHz = 190,
                    .seconds = 0.2,
                    .level = 0.8,
                    .envelope = {0.015, 0.05, 0.8, 0.06},
                    .vibratoHz = 7,
                    .vibratoSemitones = 0.3};

// The robot's power dying as it blows apart: a falling whine and a thin edge
// a fifth above it.
constexpr Tone kDeathWhine{.wave = Wave::Saw,
                           .hz = 2400,
                           .endHz = 90,
                           .seconds = 1.8,
                           .level = 0.25,
                           .envelope = {0.02, 0.2, 0.7, 0.4},
                           .vibratoHz = 9,
                           .vibratoSemitones = 0.4};
constexpr Tone kDeathWhineEdge{.wave = Wave::Square,
                               .hz = 2400 * 1.5,
                               .endHz = 90 * 1.5,
                               .seconds = 1.8,
                               .level = 0.1,
                               .envelope = {0.02, 0.2, 0.7, 0.4},
                               .vibratoHz = 9,
                               .vibratoSemitones = 0.4,
                               .pulseWidth = 0.3};

// The robot shutting down: three falling pitches, an octave and a fifth apart.
constexpr Envelope kPowerDown{0.005, 0.1, 0.9, 0.15};
constexpr Tone kPowerDownSaw{
    .wave = Wave::Saw, .hz = 700, .endHz = 45, .seconds = 0.9, .level = 0.5, .envelope = kPowerDown};
constexpr Tone kPowerDownSine{
    .wave = Wave::Sine, .hz = 350, .endHz = 22, .seconds = 0.9, .level = 0.4, .envelope = kPowerDown};
constexpr Tone kPowerDownSquare{
    .wave = Wave::Square, .hz = 1400, .endHz = 90, .seconds = 0.9, .level = 0.06, .envelope = kPowerDown};

// A broken cable's faint hiss.
constexpr Noise kSparkHiss{.level = 0.05, .envelope = kHeld, .filter = Filter::HighPass, .cutoffHz = 5000};

// A car: the starter motor's whine, and the exhaust's rumble when it runs.
constexpr Tone kStarterWhine{.wave = Wave::Saw,
                             .hz = 260,
                             .endHz = 190,
                             .seconds = 1.55,
                             .level = 0.12,
                             .envelope = {0.05, 0.1, 0.8, 0.1}};
constexpr Noise kExhaustRumble{.level = 0.4, .envelope = kHeld, .brown = true};

// The low-health beep and its octave.
constexpr Envelope kBeep{0.004, 0.02, 0.8, 0.03};
constexpr Tone kBeepNote{.wave = Wave::Square, .hz = 988, .seconds = 0.1, .level = 0.5, .envelope = kBeep};
constexpr Tone kBeepOctave{.wave = Wave::Sine, .hz = 1976, .seconds = 0.1, .level = 0.1, .envelope = kBeep};

// A dialog popping up: a quick rising blip and its ring an octave up.
constexpr Envelope kPop{0.002, 0.06, 0.2, 0.05};
constexpr Tone kPopBlip{.hz = 380, .endHz = 1100, .seconds = 0.07, .level = 0.8, .envelope = kPop};
constexpr Tone kPopRing{
    .wave = Wave::Triangle, .hz = 760, .endHz = 2200, .seconds = 0.07, .level = 0.15, .envelope = kPop};

// The failed level's notes, sagging; the last one held longer, wobbling away.
constexpr Envelope kSag{0.01, 0.1, 0.7, 0.06};
constexpr Envelope kLastSag{0.01, 0.1, 0.7, 0.25};

// The death sting's chord, struck and left to ring.
constexpr Envelope kStab{0.01, 0.25, 0.45, 0.9};

}  // namespace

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
  s.noise(kRocketWhoosh, 0.01);
  s.noise(kRocketRoar, 0.01);
  s.tone(kRocketRecede, 0.03).lowPass(9000).fadeOut(0.1).normalise(0.85);
}

void explosion(Synth& s) {
  s.noise(burst(0.001, 0.05, 1.0));
  s.tone(strike(Wave::Sine, 110, 30, 0.002, 0.95, 1.0));
  s.noise(brown(burst(0.004, 1.9, 1.0, Filter::LowPass, 2800, 140, 0.8)));
  for (int i = 0; i < 9; ++i)  // debris
    s.noise(burst(0.0005, 0.02, 0.35 * (1 - i / 10.0), Filter::HighPass, 2500),
            0.08 + 0.11 * i + 0.04 * jitter(i));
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
  Synth hiss(s.seconds(), true, 12);
  hiss.noise(bedOver(kJetHiss, s.seconds())).bandPass(2600, 0.8);
  Synth rumble(s.seconds(), true, 13);
  rumble.noise(bedOver(kJetRumble, s.seconds())).lowPass(260);
  s.mix(engine).mix(hiss, 0, 0.5).mix(rumble).tremolo(3, 0.15).normalise(0.6);
}

void takeOffBurst(Synth& s) {
  s.noise(kTakeOffBlast);
  s.tone(kTakeOffRise);
  s.tone(strike(Wave::Sine, 70, 40, 0.002, 0.2, 0.7));
  s.lowPass(8000).fadeOut(0.1).normalise(0.85);
}

void landingThud(Synth& s) {
  s.tone(strike(Wave::Sine, 90, 38, 0.002, 0.3, 1.0));
  s.noise(brown(burst(0.002, 0.18, 0.8, Filter::LowPass, 500)));
  s.tone(strike(Wave::Triangle, 420, 380, 0.001, 0.12, 0.12), 0.005);
  s.tone(strike(Wave::Sine, 1130, 0, 0.001, 0.08, 0.05), 0.005);
  s.lowPass(3000).fadeOut(0.05).normalise(0.85);
}

// Flat out: a steady, bright rush of air over the turbines' whine.
void flyingLoop(Synth& s) {
  Synth rush(s.seconds(), true, 41);
  rush.noise(bedOver(kFlightRush, s.seconds())).bandPass(2200, 0.6);
  Synth air(s.seconds(), true, 42);
  air.noise(bedOver(kFlightAir, s.seconds())).highPass(6000);
  Synth rumble(s.seconds(), true, 43);
  rumble.noise(bedOver(kFlightRumble, s.seconds())).lowPass(180);
  Synth turbine(s.seconds(), true, 44);
  turbine.drone(Wave::Sine, 1320, 0.05)
      .drone(Wave::Sine, 2640, 0.02)
      .drone(Wave::Saw, 220, 0.08)
      .drone(Wave::Saw, 220.7, 0.06);
  turbine.lowPass(3000);
  s.mix(rush).mix(air).mix(rumble).mix(turbine).tremolo(1.25, 0.05).normalise(0.6);
}

// ---- people and robots ----

namespace {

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

}  // namespace

// A rough, cut-off "uh", then the body hitting the ground.
void enemyDie(Synth& s) {
  voice(s, kGrunt, 620, 1050, 520, 950);
  s.noise(burst(0.005, 0.15, 0.12, Filter::BandPass, 1300));  // breath
  s.tone(strike(Wave::Sine, 85, 40, 0.002, 0.25, 1.0), 0.3);
  s.noise(brown(burst(0.002, 0.15, 0.8, Filter::LowPass, 450)), 0.3);
  s.noise(burst(0.001, 0.03, 0.25, Filter::BandPass, 900), 0.3);  // gear slapping down
  s.lowPass(5000).fadeOut(0.05).normalise(0.85);
}

// "Ow" falling in pitch and opening to "oo", with the "ch" at the end.
void ouch(Synth& s) {
  voice(s, kCry, 800, 1250, 280, 650);
  s.noise(burst(0.01, 0.06, 0.3, Filter::HighPass, 3000), 0.25);
  s.lowPass(7000).fadeOut(0.04).normalise(0.8);
}

// The robot blowing apart: a deep blast, and its power dying in a falling whine.
void robotDeath(Synth& s) {
  s.noise(burst(0.001, 0.08, 1.0));
  s.tone(strike(Wave::Sine, 62, 22, 0.002, 1.2, 1.0));
  s.noise(brown(burst(0.005, 2.3, 0.9, Filter::LowPass, 2000, 100, 0.9)));
  Synth whine(s.seconds());
  whine.tone(kDeathWhine, 0.05).tone(kDeathWhineEdge, 0.05);
  s.mix(whine.lowPass(5000));
  for (int i = 0; i < 12; ++i)  // sparks
    s.noise(burst(0.0005, 0.01 + 0.02 * jitter(i + 2), 0.4 * (1 - i / 14.0), Filter::HighPass, 3000),
            0.1 + 0.12 * i + 0.05 * jitter(i));
  s.saturate(2.0).lowPass(7000).fadeOut(0.3).normalise(0.9);
}

// Shutting down: the pitch falls away and darkens, then the relay clicks.
void robotOff(Synth& s) {
  s.tone(kPowerDownSaw).tone(kPowerDownSine).tone(kPowerDownSquare);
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
  s.noise(bedOver(kSparkHiss, s.seconds())).mix(buzz);
  constexpr int kCracks = 26;
  for (int i = 0; i < kCracks; ++i) {
    const double at = 0.03 + (i + 0.8 * jitter(i)) * (0.94 / kCracks) * s.seconds();
    s.noise(burst(0.0003, 0.004 + 0.016 * jitter(i + 5), 0.3 + 0.6 * jitter(i + 9), Filter::HighPass, 2500),
            at);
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
  starter.tone(kStarterWhine, 0.04);
  s.mix(starter.lowPass(1800));
  double at = 0.06;
  for (int i = 0; i < 7; ++i) {  // each stroke against compression
    s.noise(brown(burst(0.02, 0.14, 0.8, Filter::LowPass, 700)), at);
    s.tone(strike(Wave::Saw, 95, 70, 0.02, 0.12, 0.35), at);
    at += 0.2 + 0.01 * i;
  }
  s.noise(brown(burst(0.005, 0.2, 0.6, Filter::LowPass, 500)), 1.8);
  s.tone(strike(Wave::Sine, 70, 45, 0.005, 0.2, 0.5), 1.8);
  s.lowPass(5000).normalise(0.8);
}

// Four cylinders ticking over: a lumpy chug of firings over the exhaust's drone.
void carEngineLoop(Synth& s) {
  const int firings = static_cast<int>(std::lround(s.seconds() * 25));
  for (int i = 0; i < firings; ++i) {
    const double at = i * s.seconds() / firings;
    const double v = 0.8 + 0.2 * jitter(i);
    s.noise(brown(burst(0.002, 0.03, 0.5 * v, Filter::LowPass, 300)), at);
    s.tone(strike(Wave::Sine, 65, 50, 0.002, 0.035, 0.5 * v), at);
  }
  Synth exhaust(s.seconds(), true, 61);
  exhaust.drone(Wave::Saw, 50, 0.15).drone(Wave::Square, 100, 0.05).lowPass(600);
  Synth rumble(s.seconds(), true, 62);
  rumble.noise(bedOver(kExhaustRumble, s.seconds())).lowPass(200);
  s.mix(exhaust).mix(rumble).tremolo(2.5, 0.1).normalise(0.6);
}

// The impact, metal folding with a clang, and glass showering down.
void carCrash(Synth& s) {
  s.noise(burst(0.001, 0.06, 1.0));
  s.tone(strike(Wave::Sine, 75, 35, 0.002, 0.35, 0.9));
  s.noise(brown(burst(0.002, 0.6, 0.8, Filter::LowPass, 1500, 200)));
  for (double hz : {430.0, 1170.0, 1890.0, 2960.0})
    s.noise(burst(0.002, 0.5 + hz / 6000, 0.5, Filter::BandPass, hz, hz * 0.9, 8));
  for (double hz : {610.0, 1530.0, 2450.0}) s.noise(burst(0.004, 0.4, 0.4, Filter::BandPass, hz, 0, 8), 0.18);
  s.tone(strike(Wave::Square, 313, 290, 0.001, 0.8, 0.08))
      .tone(strike(Wave::Square, 847, 820, 0.001, 0.6, 0.05), 0.18);
  for (int i = 0; i < 18; ++i) {  // glass
    const double at = 0.05 + 0.07 * i + 0.04 * jitter(i);
    const double fade = 1 - i / 20.0;
    s.tone(
        strike(Wave::Sine, 3000 + 4500 * jitter(i + 4), 0, 0.0005, 0.05 + 0.1 * jitter(i + 7), 0.15 * fade),
        at);
    s.noise(burst(0.0005, 0.02, 0.25 * fade, Filter::HighPass, 5000), at);
  }
  s.saturate(1.5).fadeOut(0.2).normalise(0.9);
}

// ---- interface ----

void lowHealthBeep(Synth& s) {
  for (double at : {0.0, 0.2}) s.tone(kBeepNote, at).tone(kBeepOctave, at);
  s.lowPass(5000).fadeOut(0.02).normalise(0.7);
}

void buttonClick(Synth& s) {
  s.tone(strike(Wave::Sine, 1800, 1100, 0.0005, 0.012, 0.8));
  s.noise(burst(0.0002, 0.003, 0.4, Filter::HighPass, 3000));
  s.tone(strike(Wave::Triangle, 600, 0, 0.0005, 0.02, 0.2));
  s.fadeOut(0.005).normalise(0.7);
}

void dialogPop(Synth& s) {
  s.tone(kPopBlip).tone(kPopRing);
  s.fadeOut(0.02).normalise(0.75);
}

void coinTick(Synth& s) {
  s.tone(strike(Wave::Sine, 2637, 0, 0.001, 0.08, 0.6));
  s.tone(strike(Wave::Sine, 3951, 0, 0.001, 0.05, 0.3));
  s.tone(strike(Wave::Square, 1318, 0, 0.0005, 0.01, 0.1));
  s.fadeOut(0.01).normalise(0.7);
}

namespace {

// A bright note: triangle body with a thin square edge and a touch of the octave.
void chime(Synth& s, double midi, double at, double held, double release, double level, double vibrato = 0) {
  const auto part = [&](Wave wave, double hz, double partLevel, double pulseWidth = 0.5) {
    s.tone({.wave = wave,
            .hz = hz,
            .seconds = held,
            .level = partLevel,
            .envelope = {0.004, 0.08, 0.6, release},
            .vibratoHz = 5.5,
            .vibratoSemitones = vibrato,
            .pulseWidth = pulseWidth},
           at);
  };
  const double hz = Synth::noteHz(midi);
  part(Wave::Triangle, hz, level);
  part(Wave::Square, hz, level * 0.25, 0.25);
  part(Wave::Sine, hz * 2, level * 0.12);
}

}  // namespace

// Up the major chord, then the chord itself rings out.
void levelComplete(Synth& s) {
  const std::array<double, 4> arpeggio{72, 76, 79, 84};
  for (size_t i = 0; i < arpeggio.size(); ++i)
    chime(s, arpeggio[i], 0.11 * static_cast<double>(i), 0.1, 0.15, 0.5);
  for (double note : {84.0, 88.0, 91.0}) chime(s, note, 0.44, 0.5, 0.65, 0.3, 0.12);
  s.lowPass(7000).fadeOut(0.1).normalise(0.8);
}

// Down by half steps, each note sagging, the last one wobbling away.
void levelFailed(Synth& s) {
  const std::array<double, 3> steps{67, 66, 65};
  for (size_t i = 0; i < steps.size(); ++i) {
    const double hz = Synth::noteHz(steps[i]);
    s.tone({.wave = Wave::Saw, .hz = hz, .endHz = hz * 0.97, .seconds = 0.26, .level = 0.5, .envelope = kSag},
           0.32 * static_cast<double>(i));
  }
  s.tone({.wave = Wave::Saw,
          .hz = Synth::noteHz(64),
          .endHz = Synth::noteHz(62.5),
          .seconds = 0.6,
          .level = 0.5,
          .envelope = kLastSag,
          .vibratoHz = 6,
          .vibratoSemitones = 0.3},
         0.96);
  s.lowPass(2000).fadeOut(0.15).normalise(0.75);
}

// A rubber stamp coming down on paper, and lifting off.
void stamp(Synth& s) {
  s.tone(strike(Wave::Sine, 160, 55, 0.001, 0.12, 1.0));
  s.noise(brown(burst(0.001, 0.06, 0.7, Filter::LowPass, 800)));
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
  for (size_t i = 0; i < sparkle.size(); ++i)
    chime(s, sparkle[i], 0.06 * static_cast<double>(i), 0.05, 0.25, 0.35);
  for (double note : {95.0, 100.0}) chime(s, note, 0.3, 0.3, 0.7, 0.2);
  for (int i = 0; i < 10; ++i)  // glints
    s.tone(strike(Wave::Sine, 4000 + 4000 * jitter(i + 3), 0, 0.001, 0.06, 0.05),
           0.05 + 0.1 * i + 0.04 * jitter(i));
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
  s.noise(brown(burst(0.002, 0.5, 0.9, Filter::LowPass, 900)));
  Synth stab(s.seconds());
  for (double note : {50.0, 56.0, 61.0, 63.0})  // a tritone and two rubbing semitones
    for (double cents : {-8.0, 8.0})
      stab.tone({.wave = Wave::Saw,
                 .hz = Synth::noteHz(note + cents / 100),
                 .seconds = 0.5,
                 .level = 0.15,
                 .envelope = kStab},
                0.01);
  s.mix(stab.lowPass(2400)).echo(0.19, 0.25).fadeOut(0.3).normalise(0.85);
}

}  // namespace sound_recipes
