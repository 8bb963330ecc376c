#pragma once
// The main menu of the gameplay scene. When first made it asks for the top
// banner and opens the first level ("LevelsUnlocked" at least 1); before its
// first frame it starts the menu music. Each time it opens, once it has been on
// the screen a moment (so a quick tap on PLAY is not taken by the prompt), it
// runs the rate prompt rule: unless the player said never ("RateUs" 1), every
// third opening ("RateIt" a multiple of 3) shows the rate-us dialogue.
//
// The buttons go to the level selection, the settings, the store pages (each
// after an interstitial and a 0.3 s pause, lost if the menu closes meanwhile)
// and the privacy policy. Holding the back key (Escape) shows a non-skippable
// advert and, a second later, the exit dialogue; held on, it repeats every second.
// Only a press made while the menu is the screen on top counts: one that backed
// out of a screen over it does not bring the exit dialogue after it.
// Both dialogues come up by themselves, so each ignores taps for its first moment.

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/sequence.h"

class MainMenuHandler : public sky::Component {
 public:
  static constexpr double kLinkDelay = 0.3;        // from the interstitial to the page
  static constexpr double kExitDialogueDelay = 1;  // from the back key's advert to the exit dialogue
  static constexpr const char* kRateItKey =
      "RateIt";  // int, default 1: the openings counted by the rate rule
  static constexpr int kRateEvery = 3;
  static constexpr double kRatePromptDelay = 1.5;  // the menu on the screen before the prompt may come

  sky::Handle<sky::GameObject> settingsDialogue;
  sky::Handle<sky::GameObject> levelSelection;
  sky::Handle<sky::GameObject> rateUsDialogue;
  sky::Handle<sky::GameObject> ExitDialogue;

  void PlayButtonClicked();
  void SettingsClicked();
  void AboutUsClicked();  // the click only: the scene opens the about screen beside it
  void MoreGames();
  void RateUs();
  void ExitYesPress();
  void ExitNoPress();
  void PrivacyPolicy();

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onUpdate() override;

 private:
  sky::Sequence MoreApps_Link();
  sky::Sequence RateUS_Link();
  sky::Sequence EnableExitAd();
  sky::Sequence RatePrompt();
  void runRatePrompt();

  struct State {
    bool once = false;              // from the back key handled until its exit dialogue shows
    bool pressIsElsewhere = false;  // the back key held went down for another screen
  };
  sky::Fresh<State> state_;
};
