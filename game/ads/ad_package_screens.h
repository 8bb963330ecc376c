#pragma once
// The advertising package's own screens, which a real package ships for its
// integration checks: a start that sends the player to the package's consent
// until it was answered and to its demonstration after; the consent (AGREE or
// NO THANKS, saved as the package's answer); and the demonstration, which shows
// each format through the scene's ad manager and leads back to the game.

#include <string>

#include "platform/component.h"
#include "state/scene_names.h"

// The package's start, kept under its own name.
class loading : public sky::Component {
 public:
  std::string consentScene = scene_names::kAdPackageConsent;
  std::string demoScene = scene_names::kAdPackageDemo;

 protected:
  void onStart() override;
};

class AdPackageConsent : public sky::Component {
 public:
  // The package's answers in the save (MyPlayerPrefs::result_gdpr); 0 is not asked yet.
  static constexpr int kAgreed = 1;
  static constexpr int kRefused = 2;
  std::string nextScene = scene_names::kAdPackageDemo;

  void Agree() { answer(kAgreed); }
  void Refuse() { answer(kRefused); }

 private:
  void answer(int result);
};

class AdPackageDemo : public sky::Component {
 public:
  std::string gameScene = scene_names::kLoading;

  void ShowInterstitial();
  void ShowVideo();
  void ShowBanner();
  void HideBanner();
  void BackToGame();
};
