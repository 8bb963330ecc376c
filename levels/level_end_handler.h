#pragma once
// Behind the buttons of the end-of-level dialogs: Next, and the unlock of the
// next level paid for with a rewarded video. Next sets the cross-scene flags
// for the following load and announces itself on OnNextPressed (the router
// removes the fighter on it).

#include "platform/channel.h"
#include "platform/component.h"

class LevelEndHandler : public sky::Component {
 public:
  using NextButtonPressed = sky::Channel<>;
  static inline NextButtonPressed OnNextPressed{"LevelEndHandler.OnNextPressed"};

  void NextClicked();
  void VideoCompleted();
};
