#pragma once
// The splash: the game's logo for four seconds, then the privacy consent until
// the player has accepted it once (a saved 1; any other value asks again), and the loading cover after that.

#include "platform/component.h"
#include "platform/sequence.h"

class SplashScript : public sky::Component {
 public:
  static constexpr double kLogoSeconds = 4;

 protected:
  void onStart() override { startSequence("LoadingScene", LoadingScene()); }

 private:
  sky::Sequence LoadingScene();
};
