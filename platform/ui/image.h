#pragma once
// A rectangle of colour, or of a texture tinted by the colour. With a fill
// method it shows only part of itself: fillAmount (0..1) of it from the fill
// origin, as a bar (horizontal, vertical) or a clock sweep (radial).
// setEnabled(false) hides it.
//
//   bar.add<Image>(Image::Settings{.colour = {0.05f, 0.05f, 0.08f, 0.7f}});

#include <memory>

#include <glm/vec4.hpp>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_texture.h"

namespace sky {

class Image : public Graphic {
 public:
  struct Settings {
    glm::vec4 colour{1.0f};  // straight alpha
    bool raycastTarget = true;
    std::shared_ptr<const UiTexture> texture{};  // null: plain colour
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};    // part of the texture: u0, v0 (top-left), u1, v1
    UiFillMethod fillMethod = UiFillMethod::None;
    UiFillOrigin fillOrigin = UiFillOrigin::Left;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
  };

  Image() = default;
  explicit Image(Settings settings);

  const Settings& settings() const { return settings_; }
  // Reported and replaced: a colour or fill amount that is not a number (the
  // default colour, an empty fill), a bar's origin that is not one of its own
  // two ends (the first of them).
  void setSettings(Settings settings);

  glm::vec4 colour() const override { return settings_.colour; }
  void setColour(glm::vec4 colour) override;
  bool raycastTarget() const override { return settings_.raycastTarget; }
  void setRaycastTarget(bool on) override { settings_.raycastTarget = on; }
  // Clamped to 0..1; not a number empties it, reported once.
  void setFillAmount(float amount);
  float fillAmount() const { return settings_.fillAmount; }

 protected:
  void buildDraw(UiDrawList& list, const UiRect& rect, const UiBuildContext& context) override;

 private:
  struct State {
    bool warnedAmount = false;
  };

  Settings settings_;
  Fresh<State> state_;
};

}  // namespace sky
