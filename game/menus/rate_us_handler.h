#pragma once
// The rate-us dialogue: rate the game on its store page now, later, or never.
// Every button closes the dialogue (switches its object off) as its last step.
// NEVER stores "RateUs" 1, after which the main menu no longer asks.

#include "platform/component.h"

class RateUsHandler : public sky::Component {
 public:
  // The saved int that stops the rate prompt: 1 once the player asked not to be asked again.
  static constexpr const char* kRateUsKey = "RateUs";

  void RateUsClicked();   // an interstitial, then the store page
  void NotNowClicked();   // a video between screens
  void DislikeClicked();  // as NOT NOW
  void NeverClicked();

 private:
  void close();
};
