/*
 * Applies a level's ending to the shared flags in GameConstants and to the save. The latch lives
 * in those flags, not in the object, so it holds across LevelOutcome instances until start()
 * clears it. Each ending tests decided() first and sets its flag before any bookkeeping, so a
 * repeated call cannot pay coins or count a loss twice.
 */
#include "rules/level_outcome.h"

#include "state/my_player_prefs.h"
#include "state/progress.h"

void LevelOutcome::start() {
  GameConstants::levelFailed = false;
  GameConstants::levelComplete = false;
}

bool LevelOutcome::decided() const { return GameConstants::levelFailed || GameConstants::levelComplete; }

void LevelOutcome::recordReason(FailureReason reason) { GameConstants::setFailureReason(reason); }

bool LevelOutcome::win(sky::Prefs& prefs) {
  if (decided()) return false;
  GameConstants::levelComplete = true;
  Progress progress(prefs);
  progress.unlockAfter(level_);
  progress.addCoins(Progress::kLevelWonReward);
  return true;
}

bool LevelOutcome::finishTutorial(sky::Prefs& prefs) {
  if (decided()) return false;
  GameConstants::levelComplete = true;
  // The saved value as it stands, unchecked: the tutorial has no last level to stop at.
  if (prefs.getInt(MyPlayerPrefs::LevelsUnlocked, 0) == level_)
    prefs.setInt(MyPlayerPrefs::LevelsUnlocked, level_ + 1);
  Progress(prefs).addCoins(Progress::kTutorialEndReward);
  prefs.setInt(MyPlayerPrefs::Tutorial_Done, 1);
  return true;
}

bool LevelOutcome::lose() {
  if (decided()) return false;
  GameConstants::levelFailed = true;
  GameConstants::levelFailCount += 1;
  return true;
}

// Ask after lose(), which raises the count first: the second loss makes it 2 and can offer, the
// third makes it 3 and cannot.
bool LevelOutcome::offersVideoUnlock(const sky::Prefs& prefs) const {
  const int unlocked = prefs.getInt(MyPlayerPrefs::LevelsUnlocked, 0);
  return GameConstants::levelFailCount % 2 == 0 && unlocked == GameConstants::currentLevel &&
         unlocked < GameConstants::TotalLevels;
}
