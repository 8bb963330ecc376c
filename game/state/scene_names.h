#pragma once
// The names of the game's scenes: the scenes are registered under them and
// every load asks for them by these names.

namespace scene_names {

inline constexpr const char* kSplash = "Splash";  // the first scene of a start
inline constexpr const char* kConsent = "ConsentScene";
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kGamePlay = "GamePlay";
inline constexpr const char* kSandbox = "Sandbox";

// The advertising package's own screens: its start (which sends its consent
// on or its demonstration), its consent, and its demonstration of the adverts.
inline constexpr const char* kAdPackageStart = "AdsStart";
inline constexpr const char* kAdPackageConsent = "GDPR";
inline constexpr const char* kAdPackageDemo = "AdsDemo";

}  // namespace scene_names
