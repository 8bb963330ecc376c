#pragma once
// The about screen: the maker's social pages and the privacy policy, each
// opened in the player's browser, and the way back to the main menu (through
// the loading scene).

#include "platform/component.h"

class AboutUsHandler : public sky::Component {
 public:
  static constexpr const char* kBackScene = "Loading";

  void Fb();
  void Yt();
  void Gplus();
  void Tw();
  void PrivacyPolicy();
  void MoreAppsButton();  // the click only
  void BackButtonClicked();

 private:
  void clickAndOpen(const char* page);
};
