#pragma once
// The settings screen: the music and effects volumes on two sliders (0 to 1,
// the sound manager's range), rating, the privacy policy, and the way back to
// the main menu (through the loading scene). The sliders show the saved
// volumes when the screen first opens; moving one applies and saves its volume
// at once through the sound manager. GRAPHICS opens the graphics page in
// its place.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/ui/slider.h"

class settings : public sky::Component {
 public:
  static constexpr const char* kBackScene = "Loading";

  sky::Handle<sky::Slider> musicSlider;
  sky::Handle<sky::Slider> soundSlider;
  sky::Handle<sky::GameObject> graphicsPage;
  sky::Handle<sky::GameObject> controlsPage;  // opened by CONTROLS in place of this screen

  void MusicSliderValueChanged();
  void SoundSliderValueChanged();
  void RateUsClicked();  // stores "RateUs" 1; opens no page
  void PrivacyPolicyClicked();
  void BackButtonClicked();
  void GraphicsClicked();
  void ControlsButtonClicked();

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onStart() override;
};
