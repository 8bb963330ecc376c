#include "platform/audio/sound_library.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>

#include "platform/audio/cut_scene_cues.h"
#include "platform/audio/sound_recipes.h"
#include "platform/log.h"

namespace sky {
namespace {

using namespace recipe;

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
