#pragma once
// Behind the buttons of the end-of-level dialogs: Next, Restart, Home, and the
// unlock of the next level paid for with a rewarded video. Each sets the
// cross-scene flags for the following load, puts the time scale back to 1 and
// announces itself (the gameplay manager reloads), and says what becomes of a
// fighting level's fighter on OnFighterDone (the router keeps the fighter).
//
//   Next      TakeToSs, PlayLevel: the level selection, currentLevel + 1 (not past
//             the last simple level); after a watch-video level: the main menu.
//             The fighter is removed
//   Restart   PlayLevel: the same level again; the fighter stays for the replay
//   Home      no flag: the main menu; the fighter is removed

#include "platform/channel.h"
#include "platform/component.h"

// What leaving the level does to the fighter.
enum class FighterAfterLevel { Removed, KeptForReplay };

class LevelEndHandler : public sky::Component {
 public:
  using NextButtonPressed = sky::Channel<>;
  using RestartButtonPressed = sky::Channel<>;
  using FighterDone = sky::Channel<FighterAfterLevel>;
  static inline NextButtonPressed OnNextPressed{"LevelEndHandler.OnNextPressed"};
  static inline RestartButtonPressed OnRestartPressed{"LevelEndHandler.OnRestartPressed"};
  static inline FighterDone OnFighterDone{"LevelEndHandler.OnFighterDone"};

  void NextClicked();
  void RestartClicked();
  void HomeClicked();
  // The rewarded video that unlocks the next level was watched: unlock, then Next.
  void VideoCompleted();
};
