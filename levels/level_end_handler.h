#pragma once
// Behind the buttons of the end-of-level dialogs. So far: Next and the unlock
// paid for with a rewarded video; the click sound and the interstitial come
// with the sound and advertising work.

#include "platform/channel.h"
#include "platform/component.h"

class LevelEndHandler : public sky::Component {
 public:
  using NextButtonPressed = sky::Channel<>;
  static inline NextButtonPressed OnNextPressed{"LevelEndHandler.OnNextPressed"};

  void NextClicked();
  void VideoCompleted();
};
