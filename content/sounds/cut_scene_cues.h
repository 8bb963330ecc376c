#pragma once
// The music under each mission's opening scene, one cue a scene.

#include <array>

#include "content/sounds/sound_recipes.h"

namespace sound_recipes {

// The ATM hack. E minor, a clock ticking over a pulsing bass: Em Em C C Am B.
inline constexpr std::array<Bar, 6> kAtmBars{{{40, {64, 67, 71}},
                                              {40, {64, 67, 71}},
                                              {36, {64, 67, 72}},
                                              {36, {64, 67, 72}},
                                              {45, {64, 69, 72}},
                                              {47, {63, 66, 71}}}};
inline constexpr Cue kAtmHack{
    .bpm = 100,
    .stepsPerBeat = 4,
    .bars = kAtmBars,
    .bass = {.steps = "r.r.r.r.r.r.r.r.",
             .wave = Wave::Saw,
             .level = 0.3,
             .gate = 0.35,
             .cutoffHz = 500,
             .sub = 0.5,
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
inline constexpr std::array<Bar, 4> kPumpBars{
    {{48, {60, 63, 67}}, {49, {61, 65, 68}}, {50, {62, 65, 68}}, {51, {63, 67, 71}}}};
inline constexpr Cue kPetrolPump{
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
inline constexpr std::array<Bar, 4> kKidnapBars{
    {{34, {58, 61, 65}}, {30, {58, 61, 66}}, {39, {58, 63, 66}}, {29, {57, 60, 65}}}};
inline constexpr Cue kKidnapping{
    .bpm = 64,
    .stepsPerBeat = 4,
    .bars = kKidnapBars,
    .bass = {.steps = "r---------------",
             .wave = Wave::Saw,
             .level = 0.3,
             .gate = 0.95,
             .cutoffHz = 300,
             .sub = 0.5,
             .envelope = {0.1, 0.3, 0.8, 0.5}},
    .lead = {.steps = "0---1---2---1---",
             .level = 0.18,
             .octave = -12,
             .gate = 1,
             .envelope = {0.01, 0.4, 0.3, 0.6}},
    .padLevel = 0.1,
    .padCutoffHz = 650,
    .padAttack = 1.2,
    .kick = "Xx......Xx......",
};

// The heist. F minor, a plucked bass creeping on tiptoe, snaps on two and four:
// Fm Fm Db C.
inline constexpr std::array<Bar, 4> kHeistBars{
    {{41, {60, 65, 68}}, {41, {60, 65, 68}}, {37, {61, 65, 68}}, {36, {60, 64, 67}}}};
inline constexpr Cue kHeist{
    .bpm = 104,
    .bars = kHeistBars,
    .bass = {.steps = ".r.mq.df.r.m.h.l",
             .wave = Wave::Square,
             .level = 0.35,
             .gate = 0.3,
             .cutoffHz = 900,
             .sub = 0.5,
             .envelope = {0.002, 0.08, 0.3, 0.03}},
    .lead = {.steps = "......0.......2.",
             .wave = Wave::Sine,
             .level = 0.1,
             .octave = 12,
             .envelope = {0.002, 0.3, 0.2, 0.3}},
    .padLevel = 0.04,
    .padCutoffHz = 700,
    .snare = "..x...x.",
    .hat = "x.x.x.x.",
};

// The rooftop fire. G minor, fast: running sixteenths over a hammering bass:
// Gm Gm Eb F Gm Gm Eb D.
inline constexpr std::array<Bar, 8> kFireBars{{{43, {62, 67, 70}},
                                               {43, {62, 67, 70}},
                                               {39, {63, 67, 70}},
                                               {41, {60, 65, 69}},
                                               {43, {62, 67, 70}},
                                               {43, {62, 67, 70}},
                                               {39, {63, 67, 70}},
                                               {38, {62, 66, 69}}}};
inline constexpr Cue kRooftopFire{
    .bpm = 168,
    .stepsPerBeat = 4,
    .bars = kFireBars,
    .bass = {.steps = "r-r-o-r-r-r-f-r-", .wave = Wave::Saw, .level = 0.3, .cutoffHz = 700, .sub = 0.4},
    .lead = {.steps = "0102010201020102",
             .level = 0.1,
             .octave = 12,
             .gate = 0.6,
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
inline constexpr std::array<Bar, 4> kAccidentBars{
    {{38, {62, 65, 69}}, {34, {62, 65, 70}}, {43, {62, 67, 70}}, {45, {61, 64, 69}}}};
inline constexpr Cue kRoadAccident{
    .bpm = 70,
    .bars = kAccidentBars,
    .bass = {.steps = "r-------",
             .wave = Wave::Saw,
             .level = 0.25,
             .gate = 0.95,
             .cutoffHz = 350,
             .sub = 0.5,
             .envelope = {0.2, 0.3, 0.8, 0.8}},
    .lead = {.steps = "5--3--2-",
             .wave = Wave::Sine,
             .level = 0.14,
             .gate = 1,
             .envelope = {0.01, 0.6, 0.3, 0.8}},
    .padLevel = 0.09,
    .padCutoffHz = 900,
    .padAttack = 0.8,
};

// The criminal trio. A minor, swung: a walking bass, brassy stabs on the
// off-beats: Am7 Am7 Dm7 E7.
inline constexpr std::array<Bar, 4> kTrioBars{
    {{45, {57, 60, 67}}, {45, {57, 60, 67}}, {38, {60, 65, 69}}, {40, {56, 62, 64}}}};
inline constexpr Cue kCriminalTrio{
    .bpm = 96,
    .swing = 0.33,
    .bars = kTrioBars,
    .bass = {.steps = "r.m.f.b.o.b.f.m.",
             .level = 0.4,
             .gate = 0.85,
             .cutoffHz = 800,
             .sub = 0.5,
             .envelope = {0.005, 0.15, 0.4, 0.05}},
    .stabs = {.steps = "...x..x.",
              .wave = Wave::Saw,
              .level = 0.08,
              .gate = 0.5,
              .cutoffHz = 1800,
              .chord = true,
              .envelope = {0.01, 0.1, 0.6, 0.08}},
    .kick = "x...x...",
    .snare = "..x...x.",
    .hat = "x.xxx.xx",
};

// The robot battle. C sharp minor, heavy: power chords and a pounding eighth
// bass, driven hard: C#5 C#5 A5 B5 C#5 C#5 E5 B5.
inline constexpr std::array<Bar, 8> kBattleBars{{{37, {49, 56, 61}},
                                                 {37, {49, 56, 61}},
                                                 {33, {45, 52, 57}},
                                                 {35, {47, 54, 59}},
                                                 {37, {49, 56, 61}},
                                                 {37, {49, 56, 61}},
                                                 {40, {52, 59, 64}},
                                                 {35, {47, 54, 59}}}};
inline constexpr Cue kRobotBattle{
    .bpm = 138,
    .bars = kBattleBars,
    .bass = {.steps = "rrrrrror", .wave = Wave::Saw, .level = 0.35, .gate = 0.7, .cutoffHz = 500, .sub = 0.5},
    .stabs =
        {.steps = "x..x..x.", .wave = Wave::Saw, .level = 0.12, .gate = 0.9, .cutoffHz = 2200, .chord = true},
    .kick = "X..xX.x.",
    .snare = "..X...X.",
    .hat = "xxxxxxxx",
    .drive = 2.0,
};

}  // namespace sound_recipes
