/*
 * Handles the consent buttons: both answers load the same scene, but only accepting writes the 1
 * that SplashScript tests for, and declining leaves the saved value as it was.
 */
#include "shell/consent_screen.h"

#include "audio/sound_manager.h"
#include "platform/browser.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "state/my_player_prefs.h"
#include "state/scene_names.h"

void ConsentScreen::ConsentAccept() {
  SoundManager::click();
  engine().prefs().setInt(MyPlayerPrefs::ConsentDialouge, 1);
  engine().loadScene(scene_names::kLoading);
}

void ConsentScreen::ConsentDecline() {
  SoundManager::click();
  engine().loadScene(scene_names::kLoading);
}

void ConsentScreen::pirvacypolicy() {
  SoundManager::click();
  sky::openPage(engine(), privacyPage);
}
