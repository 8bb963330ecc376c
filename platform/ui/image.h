#pragma once
// A rectangle of colour, or of a texture tinted by the colour. With a fill
// method it shows only part of itself: fillAmount (0..1) of it from the fill
// origin, as a bar (horizontal, vertical) or a clock sweep (radial).
// setEnabled(false) hides it.

#include <memory>

#include <glm/vec4.hpp>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_texture.h"

namespace sky {

class Image : public Graphic {
 public:
  std::shared_ptr<const UiTexture> texture;  // null: plain colour
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // part of the texture: u0, v0 (top-left), u1, v1
  UiFillMethod fillMethod = UiFillMethod::None;
  UiFillOrigin fillOrigin = UiFillOrigin::Left;
  float fillAmount = 1.0f;
  bool fillClockwise = true;

  Image() = default;
  Image(const Image& other);

 protected:
  void buildDraw(UiDrawList& list, const UiRect& rect, const UiBuildContext& context) override;

 private:
  UiFillOrigin checkedOrigin();
  bool warnedOrigin_ = false;
  bool warnedAmount_ = false;
};

}  // namespace sky
