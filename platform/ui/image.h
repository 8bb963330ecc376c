#pragma once
// A rectangle of colour, or of a texture tinted by the colour. With a fill
// method it shows only part of itself: fillAmount (0..1) of it from the fill
// origin, as a bar (horizontal, vertical) or a clock sweep (radial).
// A texture with a sliceBorder is drawn in nine parts: its corners keep their
// size (sliceScale canvas units a texture pixel) while the edges and the middle
// stretch, so one small rounded-rectangle texture serves panels of any size; a
// sliced bar shrinks as it empties, keeping its rounded ends. rotation turns
// it about its centre. setEnabled(false) hides it.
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
    glm::vec4 sliceBorder{0.0f};  // texture pixels: left, top, right, bottom; zero: not sliced
    float sliceScale = 1.0f;      // canvas units a texture pixel of the border
    // Sliced only: false leaves the middle part out, for frames that are
    // empty inside and shadows that something opaque covers; nobody pays
    // for blending pixels that show nothing.
    bool fillCentre = true;
    float rotation = 0.0f;  // degrees, anticlockwise on screen
  };

  Image() = default;
  explicit Image(Settings settings);

  const Settings& settings() const { return settings_; }
  // Reported and replaced: a colour or fill amount that is not a number (the
  // default colour, an empty fill), a bar's origin that is not one of its own
  // two ends (the first of them), a slice border or scale that is negative or
  // not a number (not sliced), a rotation that is not a number (none).
  void setSettings(Settings settings);

  glm::vec4 colour() const override { return settings_.colour; }
  void setColour(glm::vec4 colour) override;
  bool raycastTarget() const override { return settings_.raycastTarget; }
  void setRaycastTarget(bool on) override { settings_.raycastTarget = on; }
  // Clamped to 0..1; not a number empties it, reported once.
  void setFillAmount(float amount);
  // The part of the texture shown; one that is not numbers is ignored.
  void setUvRect(glm::vec4 uv);
  // Degrees anticlockwise; not a number is ignored.
  void setRotation(float degrees);
  float rotation() const { return settings_.rotation; }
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
