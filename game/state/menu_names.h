#pragma once
// The names of the menus' screens, buttons and texts: the menus build them, and
// the autopilot and the tests find them by these names, as a player finds them
// by sight. Each name is shown by one thing at a time.

#include <string>

namespace menu_names {

// The start: the splash and the privacy consent.
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kConsentDialogue = "ConsentDialogue";
inline constexpr const char* kConsentAcceptButton = "ConsentAcceptButton";
inline constexpr const char* kConsentDeclineButton = "ConsentDeclineButton";
inline constexpr const char* kConsentPrivacyButton = "ConsentPrivacyButton";

// The advertising package's own screens.
inline constexpr const char* kAdPackageConsent = "AdPackageConsent";
inline constexpr const char* kAdPackageAgreeButton = "AdPackageAgreeButton";
inline constexpr const char* kAdPackageRefuseButton = "AdPackageRefuseButton";
inline constexpr const char* kAdPackageDemo = "AdPackageDemo";
inline constexpr const char* kAdDemoInterstitialButton = "AdDemoInterstitialButton";
inline constexpr const char* kAdDemoVideoButton = "AdDemoVideoButton";
inline constexpr const char* kAdDemoBannerButton = "AdDemoBannerButton";
inline constexpr const char* kAdDemoHideBannerButton = "AdDemoHideBannerButton";
inline constexpr const char* kAdDemoBackButton = "AdDemoBackButton";

// The main menu.
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kPlayButton = "PlayButton";
inline constexpr const char* kSettingsButton = "SettingsButton";
inline constexpr const char* kAboutButton = "AboutButton";
inline constexpr const char* kMoreGamesButton = "MoreGamesButton";
inline constexpr const char* kRateButton = "RateButton";
inline constexpr const char* kPrivacyButton = "PrivacyButton";
inline constexpr const char* kExitDialogue = "ExitDialogue";
inline constexpr const char* kExitYesButton = "ExitYesButton";
inline constexpr const char* kExitNoButton = "ExitNoButton";
inline constexpr const char* kMenuCoins = "MenuCoins";  // the coins on the main menu

// The settings, rate-us and about screens.
inline constexpr const char* kSettingsDialogue = "SettingsDialogue";
inline constexpr const char* kMusicSlider = "MusicSlider";
inline constexpr const char* kSoundSlider = "SoundSlider";
inline constexpr const char* kSettingsRateButton = "SettingsRateButton";
inline constexpr const char* kSettingsPrivacyButton = "SettingsPrivacyButton";
inline constexpr const char* kSettingsBackButton = "SettingsBackButton";
inline constexpr const char* kRateUsDialogue = "RateUsDialogue";
inline constexpr const char* kRateUsRateButton = "RateUsRateButton";
inline constexpr const char* kRateUsNotNowButton = "RateUsNotNowButton";
inline constexpr const char* kRateUsDislikeButton = "RateUsDislikeButton";
inline constexpr const char* kRateUsNeverButton = "RateUsNeverButton";
inline constexpr const char* kAboutUsDialogue = "AboutUsDialogue";
inline constexpr const char* kAboutBackButton = "AboutBackButton";
inline constexpr const char* kMusicValue = "MusicValue";  // the music volume beside its slider, "40%"
inline constexpr const char* kSoundValue = "SoundValue";
inline constexpr const char* kFacebookButton = "FacebookButton";
inline constexpr const char* kYouTubeButton = "YouTubeButton";
inline constexpr const char* kGooglePlusButton = "GooglePlusButton";
inline constexpr const char* kTwitterButton = "TwitterButton";
inline constexpr const char* kAboutPrivacyButton = "AboutPrivacyButton";
inline constexpr const char* kMoreAppsButton = "MoreAppsButton";

// The settings' graphics page: a button per setting, its value as its caption.
inline constexpr const char* kSettingsGraphicsButton = "SettingsGraphicsButton";
inline constexpr const char* kGraphicsPage = "GraphicsPage";
inline constexpr const char* kGraphicsQualityButton = "GraphicsQualityButton";
inline constexpr const char* kGraphicsQualityValue = "GraphicsQualityValue";  // "STANDARD"
inline constexpr const char* kGraphicsDisplayButton = "GraphicsDisplayButton";
inline constexpr const char* kGraphicsDisplayValue = "GraphicsDisplayValue";  // "WINDOW" or "FULL SCREEN"
inline constexpr const char* kGraphicsWindowSizeButton = "GraphicsWindowSizeButton";
inline constexpr const char* kGraphicsWindowSizeValue = "GraphicsWindowSizeValue";  // "1280 x 720"
inline constexpr const char* kGraphicsFrameCapButton = "GraphicsFrameCapButton";
inline constexpr const char* kGraphicsFrameCapValue = "GraphicsFrameCapValue";  // "60 FPS" or "UNLIMITED"
inline constexpr const char* kGraphicsVsyncButton = "GraphicsVsyncButton";
inline constexpr const char* kGraphicsVsyncValue = "GraphicsVsyncValue";  // "ON" or "OFF"
inline constexpr const char* kGraphicsBackButton = "GraphicsBackButton";

// The level selection: the simple levels' cards and the contracts' cards.
inline constexpr const char* kLevelSelection = "LevelSelection";
inline constexpr const char* kSimpleLevels = "SimpleLevels";
inline constexpr const char* kContractLevels = "ContractLevels";
inline constexpr const char* kContractsButton = "ContractsButton";
inline constexpr const char* kSimpleLevelsButton = "SimpleLevelsButton";
inline constexpr const char* kLevelSelectionBackButton = "LevelSelectionBackButton";
inline constexpr const char* kTrainingButton = "TrainingButton";  // plays the tutorial, level 0
inline constexpr const char* kLockIcon = "Lock";  // the first child of every simple level's card
// "LevelCard3": the card of level 3, simple or contract.
inline std::string levelCard(int level) { return "LevelCard" + std::to_string(level); }
// "WatchVideoToPlay4": the button on a locked card that plays level 4 once for a video.
inline std::string watchVideoToPlay(int level) { return "WatchVideoToPlay" + std::to_string(level); }

// The robot selection.
inline constexpr const char* kRobotSelection = "RobotSelection";
inline constexpr const char* kLeftArrow = "LeftArrow";
inline constexpr const char* kRightArrow = "RightArrow";
inline constexpr const char* kBuyButton = "BuyButton";
inline constexpr const char* kSelectButton = "SelectButton";
inline constexpr const char* kRobotSelectionBackButton = "RobotSelectionBackButton";
inline constexpr const char* kWatchVideoButton = "WatchVideoButton";  // a video for coins
inline constexpr const char* kRobotCost = "RobotCost";
inline constexpr const char* kTotalCoins = "TotalCoins";
inline constexpr const char* kSelectedMark = "SelectedMark";
inline constexpr const char* kConfirmationDialogue = "ConfirmationDialogue";
inline constexpr const char* kYesButton = "YesButton";
inline constexpr const char* kNoButton = "NoButton";
inline constexpr const char* kPurchaseSuccessfulDialogue = "PurchaseSuccessfulDialogue";
inline constexpr const char* kPurchaseOkButton = "PurchaseOkButton";
inline constexpr const char* kNotEnoughCoinsDialogue = "NotEnoughCoinsDialogue";
inline constexpr const char* kNotEnoughCoinsOkButton = "NotEnoughCoinsOkButton";
inline constexpr const char* kShowroomCamera = "ShowroomCamera";  // draws the robot selection's showroom
// "RobotName2": robot 2's name and motto, shown while it stands on the podium.
inline std::string robotName(int robot) { return "RobotName" + std::to_string(robot); }

// The daily award.
inline constexpr const char* kDailyAwardDialogue = "DailyAwardDialogue";
inline constexpr const char* kClaimButton = "ClaimButton";

// The advert stand-in, over every screen while an advert shows.
inline constexpr const char* kAdvert = "Advert";
inline constexpr const char* kAdvertCloseButton = "AdvertCloseButton";
inline constexpr const char* kBanner = "Banner";

}  // namespace menu_names
