#pragma once
// The web pages the game opens in the player's browser. They are the game's own
// settings, fixed here: no page address ever comes from a save, a download or
// anything the player types.

namespace game_pages {

// The game's page on the store (rate it) and the maker's page listing its other games.
inline constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.skyguard.game";
inline constexpr const char* kDeveloperPage =
    "https://play.google.com/store/apps/developer?id=Skyguard+Games";

// The privacy policy: the main menu's link, and the one the settings and about screens show.
inline constexpr const char* kMainMenuPrivacyPage = "https://skyguard-game.com/privacy";
inline constexpr const char* kPrivacyPolicyPage = "https://skyguard-game.com/privacy-policy";

// The maker's social pages, from the about screen.
inline constexpr const char* kFacebookPage = "https://www.facebook.com/SkyguardGame";
inline constexpr const char* kYouTubePage = "https://www.youtube.com/@SkyguardGame";
inline constexpr const char* kGooglePlusPage = "https://plus.google.com/+SkyguardGame";
inline constexpr const char* kTwitterPage = "https://twitter.com/SkyguardGame";

}  // namespace game_pages
