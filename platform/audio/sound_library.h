#pragma once
// Every sound the game plays, each a recipe for the synthesiser. A clip is made
// the first time it is asked for and kept, so a level only pays for the sounds
// it uses (and all of them together take a fraction of a second).

#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace sky {

// The names of the game's sounds.
namespace sounds {
inline constexpr std::string_view kMinigunLoop = "minigun_loop";
inline constexpr std::string_view kRocketLaunch = "rocket_launch";
inline constexpr std::string_view kExplosion = "explosion";
inline constexpr std::string_view kEnemyGunshot = "enemy_gunshot";
inline constexpr std::string_view kLowHealthBeep = "low_health_beep";
inline constexpr std::string_view kButtonClick = "button_click";
inline constexpr std::string_view kDialogPop = "dialog_pop";
inline constexpr std::string_view kLevelComplete = "level_complete";
inline constexpr std::string_view kLevelFailed = "level_failed";
inline constexpr std::string_view kCoinTick = "coin_tick";
inline constexpr std::string_view kLandingThud = "landing_thud";
inline constexpr std::string_view kJetHumLoop = "jet_hum_loop";
inline constexpr std::string_view kTakeOffBurst = "take_off_burst";
inline constexpr std::string_view kMenuMusic = "music_main_menu";
inline constexpr std::string_view kSelectionMusic = "music_selection";
inline constexpr std::string_view kGameplayMusic = "music_gameplay";
}  // namespace sounds

class SoundLibrary {
 public:
  struct Recipe {
    std::string_view name;
    double seconds;
    bool loop;                   // made to repeat with no seam
    bool music;
    void (*compose)(Synth& out);  // fills a buffer of `seconds`
  };

  static std::span<const Recipe> recipes();
  static const Recipe* find(std::string_view name);
  // Makes a recipe's clip afresh (the same samples every time).
  static AudioClip make(const Recipe& recipe);

  // The one the game shares.
  static SoundLibrary& shared();

  // The clip of that name, made on first use and kept; null, with a warning,
  // for a name no recipe has.
  ClipRef get(std::string_view name);
  // Makes every clip now (a loading screen's moment).
  void prepareAll();
  int madeCount() const;

 private:
  std::vector<ClipRef> clips_;  // by recipe, null until made
};

}  // namespace sky
