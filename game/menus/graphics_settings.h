#pragma once
// The settings' graphics page: the drawing quality, full screen or a window,
// the window's size, the frame-rate cap and vsync, each a button that shows its
// value and steps to the next choice when tapped. A change applies at once
// through the engine's display (the window follows from its next frame) and
// saves that one setting, so a value the command line gave this run is not
// written back unless the player changes it here. The values follow the
// display while the page is open (F11 switches full screen from anywhere).
// BACK returns to the settings screen.

#include <array>

#include <glm/vec2.hpp>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/render/display.h"
#include "platform/ui/text.h"

class GraphicsSettings : public sky::Component {
 public:
  // The window sizes offered, in the order a tap steps through them.
  static constexpr std::array<glm::ivec2, 6> kWindowSizes{
      {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {1024, 768}, {2560, 1080}}};

  sky::Handle<sky::GameObject> settingsDialogue;  // where BACK returns
  sky::Handle<sky::Text> qualityValue;
  sky::Handle<sky::Text> displayValue;
  sky::Handle<sky::Text> windowSizeValue;
  sky::Handle<sky::Text> frameCapValue;
  sky::Handle<sky::Text> vsyncValue;

  void QualityClicked();
  void DisplayClicked();
  void WindowSizeClicked();
  void FrameCapClicked();
  void VsyncClicked();
  void BackButtonClicked();

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  sky::Display* display();
  // Clicks, applies `change` to the display's mode and saves what `save` saves of it.
  template <class Change, class Save>
  void change(Change change, Save save);
  void show(const sky::DisplayMode& mode);

  sky::DisplayMode shown_;
};
