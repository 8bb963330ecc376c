/*
 * Gives each page button its constant from game_pages and opens it through one shared helper,
 * while Back loads another scene. A new page needs only a constant and a one-line handler calling
 * clickAndOpen, which keeps the click sound the same for them.
 */
#include "menus/about_us_handler.h"

#include "audio/sound_manager.h"
#include "platform/browser.h"
#include "platform/engine.h"
#include "state/game_pages.h"

void AboutUsHandler::Fb() { clickAndOpen(game_pages::kFacebookPage); }
void AboutUsHandler::Yt() { clickAndOpen(game_pages::kYouTubePage); }
void AboutUsHandler::Gplus() { clickAndOpen(game_pages::kGooglePlusPage); }
void AboutUsHandler::Tw() { clickAndOpen(game_pages::kTwitterPage); }
void AboutUsHandler::PrivacyPolicy() { clickAndOpen(game_pages::kPrivacyPolicyPage); }

void AboutUsHandler::MoreAppsButton() { SoundManager::click(); }

void AboutUsHandler::BackButtonClicked() {
  SoundManager::click();
  // Loading a scene frees everything of the old one; there is nothing else to release.
  engine().loadScene(kBackScene);
}

void AboutUsHandler::clickAndOpen(const char* page) {
  SoundManager::click();
  sky::openPage(engine(), page);
}
