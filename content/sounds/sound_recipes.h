#pragma once
// The game's sound recipes, each filling a buffer the length the game's sound
// table gives it. The cut scenes' cues are in cut_scene_cues.h.

#include "platform/audio/music_score.h"
#include "platform/audio/sound_shapes.h"
#include "platform/audio/synth.h"

namespace sound_recipes {

using namespace sky;
using namespace sky::recipe;

// Weapons and flight.
void minigunLoop(Synth& s);
void rocketLaunch(Synth& s);
void explosion(Synth& s);
void enemyGunshot(Synth& s);
void jetHumLoop(Synth& s);
void takeOffBurst(Synth& s);
void landingThud(Synth& s);
void flyingLoop(Synth& s);

// People and robots.
void enemyDie(Synth& s);
void ouch(Synth& s);
void robotDeath(Synth& s);
void robotOff(Synth& s);
void sparkLoop(Synth& s);

// Cars.
void ignitionFailure(Synth& s);
void carEngineLoop(Synth& s);
void carCrash(Synth& s);

// The interface.
void lowHealthBeep(Synth& s);
void buttonClick(Synth& s);
void dialogPop(Synth& s);
void coinTick(Synth& s);
void levelComplete(Synth& s);
void levelFailed(Synth& s);
void stamp(Synth& s);
void scroll(Synth& s);
void claimReward(Synth& s);
void deathSting(Synth& s);

// The tunes.
void menuMusic(Synth& s);
void selectionMusic(Synth& s);
void gameplayMusic(Synth& s);

}  // namespace sound_recipes
