/*
 * Lists every sound the game can render: its name, length in seconds, whether it loops, whether it
 * is music, and the function that draws it. The length is part of the design, not just a limit.
 * Many effects place their hits at fixed times, so a shorter buffer would cut off their ends,
 * while loops such as the minigun and the car engine space their hits by dividing the length. The
 * cut-scene cues take theirs from lengthOf, so a change to a cue's tempo or bars needs no edit
 * here.
 */
#include "content/sounds/game_sounds.h"

#include <array>

#include "content/sounds/cut_scene_cues.h"
#include "content/sounds/sound_recipes.h"

namespace {

using namespace sound_recipes;

// name, seconds, loops, music, recipe
constexpr std::array<sky::SoundRecipe, 37> kRecipes{{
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
    {sounds::kCutScene1, lengthOf(kAtmHack), true, true, cueRecipe<kAtmHack>},
    {sounds::kCutScene2, lengthOf(kPetrolPump), true, true, cueRecipe<kPetrolPump>},
    {sounds::kCutScene3, lengthOf(kKidnapping), true, true, cueRecipe<kKidnapping>},
    {sounds::kCutScene4, lengthOf(kHeist), true, true, cueRecipe<kHeist>},
    {sounds::kCutScene6, lengthOf(kRooftopFire), true, true, cueRecipe<kRooftopFire>},
    {sounds::kCutScene7, lengthOf(kRoadAccident), true, true, cueRecipe<kRoadAccident>},
    {sounds::kCutScene8, lengthOf(kCriminalTrio), true, true, cueRecipe<kCriminalTrio>},
    {sounds::kCutScene9, lengthOf(kRobotBattle), true, true, cueRecipe<kRobotBattle>},
}};

}  // namespace

// The span points at a constant table that lives as long as the program, so callers may keep it.
// The table's size is written out: an entry too many will not compile, but one too few leaves an
// empty recipe at the end, so change the count along with the list.
std::span<const sky::SoundRecipe> gameSounds() { return kRecipes; }
