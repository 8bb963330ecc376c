/*
 * Connects the settings page to the sound manager, the saved preferences and the neighbouring
 * pages. onStart copies the stored volumes into the sliders, and from then on the change handlers
 * pass slider values the other way. The remaining handlers play the click and then save a flag,
 * open a page or leave.
 */
#include "menus/settings.h"

#include "audio/sound_manager.h"
#include "menus/rate_us_handler.h"
#include "platform/browser.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "state/game_pages.h"

void settings::handles(sky::HandleFields& fields) const {
  fields.required("musicSlider", musicSlider).required("soundSlider", soundSlider);
  fields.required("graphicsPage", graphicsPage, sky::kSceneWide)
      .optional("controlsPage", controlsPage, sky::kSceneWide);
}

void settings::onStart() {
  // With no manager there are no volumes to show, so the sliders stay as the scene set them.
  SoundManager* sound = SoundManager::instance.get();
  if (!sound) {
    sky::log::warn("Settings: no sound manager; the sliders keep their places");
    return;
  }
  // Without telling the listeners: showing the saved volumes writes nothing back.
  if (musicSlider) musicSlider->setValueWithoutNotify(sound->musicValue);
  if (soundSlider) soundSlider->setValueWithoutNotify(sound->soundValue);
}

void settings::MusicSliderValueChanged() {
  // Both the manager and the slider must exist; otherwise the change is ignored.
  if (SoundManager* sound = SoundManager::instance.get(); sound && musicSlider)
    sound->musicValueChanged(musicSlider->value());
}

void settings::SoundSliderValueChanged() {
  if (SoundManager* sound = SoundManager::instance.get(); sound && soundSlider)
    sound->soundValueChanged(soundSlider->value());
}

void settings::RateUsClicked() {
  SoundManager::click();
  engine().prefs().setInt(RateUsHandler::kRateUsKey, 1);
}

void settings::PrivacyPolicyClicked() {
  SoundManager::click();
  sky::openPage(engine(), game_pages::kPrivacyPolicyPage);
}

void settings::BackButtonClicked() {
  SoundManager::click();
  // Loading a scene frees everything of the old one; there is nothing else to release.
  engine().loadScene(kBackScene);
}

void settings::GraphicsClicked() {
  SoundManager::click();
  sky::setActive(graphicsPage, true);
  // Switching this page off comes last, once the graphics page is on in its place.
  gameObject().setActive(false);
}

void settings::ControlsButtonClicked() {
  SoundManager::click();
  sky::setActive(controlsPage, true);
  gameObject().setActive(false);
}
