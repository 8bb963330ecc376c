#pragma once
// Behind the buttons of the end-of-level dialogs: Next, Restart, Home, and the
// unlock of the next level paid for with a rewarded video. Each sets the
// cross-scene flags for the following load, puts the time scale back to 1 and
// announces itself (the gameplay manager reloads; the router removes the
// fighter on OnNextPressed).
//
//   Next      TakeToSs, PlayLevel: the level selection, currentLevel + 1 (not past
//             the last simple level); after a watch-video level: the main menu
//   Restart   PlayLevel: the same level again
//   Home      no flag: the main menu

#include "platform/channel.h"
#include "platform/component.h"

class LevelEndHandler : public sky::Component {
 public:
  using NextButtonPressed = sky::Channel<>;
  using RestartButtonPressed = sky::Channel<>;
  static inline NextButtonPressed OnNextPressed{"LevelEndHandler.OnNextPressed"};
  static inline RestartButtonPressed OnRestartPressed{"LevelEndHandler.OnRestartPressed"};

  void NextClicked();
  void RestartClicked();
  void HomeClicked();
  // The rewarded video that unlocks the next level was watched: unlock, then Next.
  void VideoCompleted();
};
