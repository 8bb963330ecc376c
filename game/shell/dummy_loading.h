#pragma once
// The loading scene's one job: a second after it starts, build the gameplay
// scene in the background; the loading cover stays on screen until the new
// scene is ready and takes its place.

#include "platform/component.h"
#include "platform/sequence.h"

class dummyLoading : public sky::Component {
 public:
  static constexpr double kDelay = 1;
  static constexpr const char* kNextScene = "GamePlay";

 protected:
  void onStart() override { startSequence("DelayInLoading", DelayInLoading()); }

 private:
  sky::Sequence DelayInLoading();
};
