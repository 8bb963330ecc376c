/*
 * Waits out the logo, then chooses the next scene from the consent value that ConsentScreen saves
 * on accepting.
 */
#include "shell/splash_script.h"

#include "platform/engine.h"
#include "platform/prefs.h"
#include "state/my_player_prefs.h"
#include "state/scene_names.h"

sky::Sequence SplashScript::LoadingScene() {
  co_await sky::wait(kLogoSeconds);
  const bool accepted = engine().prefs().getInt(MyPlayerPrefs::ConsentDialouge, 0) == 1;
  engine().loadScene(accepted ? scene_names::kLoading : scene_names::kConsent);
}
