/*
 * Gives the game's sounds compile-time keys, so a mistyped constant stops the build where a
 * mistyped string would only fail to match at run time. The views point at string literals and
 * stay valid for the whole run. Two constants with the same text would name the same recipe, so
 * each text has to be unique.
 */
#pragma once
// The names of the game's sounds, each the name of one recipe in the game's
// sound table.

#include <string_view>

namespace sounds {
// From here to kDeathSting the text is the constant's name in snake case without the k.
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
inline constexpr std::string_view kFlyingLoop = "flying_loop";
inline constexpr std::string_view kEnemyDie = "enemy_die";
inline constexpr std::string_view kRobotDeath = "robot_death";
inline constexpr std::string_view kRobotOff = "robot_off";
inline constexpr std::string_view kOuch = "ouch";
inline constexpr std::string_view kSparkLoop = "spark_loop";
inline constexpr std::string_view kIgnitionFailure = "ignition_failure";
inline constexpr std::string_view kCarEngineLoop = "car_engine_loop";
inline constexpr std::string_view kCarCrash = "car_crash";
inline constexpr std::string_view kStamp = "stamp";
inline constexpr std::string_view kScroll = "scroll";
inline constexpr std::string_view kClaimReward = "claim_reward";
inline constexpr std::string_view kDeathSting = "death_sting";
// Music texts begin with music_, and this one says main_menu where the constant says only Menu, so
// the text can't be worked out from the constant.
inline constexpr std::string_view kMenuMusic = "music_main_menu";
inline constexpr std::string_view kSelectionMusic = "music_selection";
inline constexpr std::string_view kGameplayMusic = "music_gameplay";
// The music under each mission's opening scene (mission 5 has none).
inline constexpr std::string_view kCutScene1 = "music_cut_scene_1";
inline constexpr std::string_view kCutScene2 = "music_cut_scene_2";
inline constexpr std::string_view kCutScene3 = "music_cut_scene_3";
inline constexpr std::string_view kCutScene4 = "music_cut_scene_4";
// The digit is the mission's own number, so the list jumps from 4 to 6 and a name put together for
// mission 5 matches nothing here.
inline constexpr std::string_view kCutScene6 = "music_cut_scene_6";
inline constexpr std::string_view kCutScene7 = "music_cut_scene_7";
inline constexpr std::string_view kCutScene8 = "music_cut_scene_8";
inline constexpr std::string_view kCutScene9 = "music_cut_scene_9";
}  // namespace sounds
