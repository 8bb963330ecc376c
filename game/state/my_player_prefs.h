#pragma once
// Names of the keys under which progress and settings are saved. The strings
// are the save format: keep them exactly, odd spellings included.
//
// Keys kept beside the one component that uses them: "sysString", "differnce"
// (DailyRewardManager), "RateUs" (RateUsHandler::kRateUsKey, also stored by the
// settings), "RateIt" (MainMenuHandler::kRateItKey).

struct MyPlayerPrefs {
  static constexpr const char* musicValue = "musicValue";          // float, default 0.4
  static constexpr const char* fxValue = "fxValue";                // float, default 0.8
  static constexpr const char* LevelsUnlocked = "LevelsUnlocked";  // int, default 0
  static constexpr const char* coins = "coins";
  static constexpr const char* totalCoinsEarned = "totalCoinsEarned";
  static constexpr const char* doubleTime = "doubleTime";
  static constexpr const char* doubleStamina = "doubleStamina";
  static constexpr const char* doubleHealth = "doubleHealth";
  static constexpr const char* RobotSelectionFirstTime = "RobotSelectionFirstTime";
  static constexpr const char* playingForTheFirstTime = "playingForTheFirstTime";
  static constexpr const char* dailyAwardPending = "dailyAwardPending";  // int, 1 until the award is claimed
  static constexpr const char* robot1 = "robot1";
  static constexpr const char* robot2 = "robot2";
  static constexpr const char* robot3 = "robot3";
  static constexpr const char* robot4 = "robot4";
  static constexpr const char* prev_robot = "robot";  // the one constant whose key differs from its name
  static constexpr const char* Tutorial_Done = "Tutorial_Done";  // int, 1 once the tutorial was finished
  static constexpr const char* ConsentDialouge =
      "ConsentDialouge";  // int, 1 once the privacy consent is accepted
  static constexpr const char* result_gdpr =
      "result_gdpr";  // int, the advert package's own consent: 0 not asked

  static constexpr float musicValueDefault = 0.4f;
  static constexpr float fxValueDefault = 0.8f;
};
