#pragma once
// How a surface looks: a colour tinting its main texture. Shared by every
// renderer that uses it; swapping the texture (a new paint job, the burnt-out
// look) shows on all of them from the next frame.

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/texture.h"

namespace sky {

class Material {
 public:
  Material() = default;
  explicit Material(glm::vec4 colour, std::shared_ptr<Texture> texture = nullptr)
      : colour(colour), mainTexture_(std::move(texture)) {}
  static std::shared_ptr<Material> make(glm::vec4 colour, std::shared_ptr<Texture> texture = nullptr) {
    return std::make_shared<Material>(colour, std::move(texture));
  }

  glm::vec4 colour{1.0f};
  // Surfaces that ignore the light (signs, glowing parts) show their colour as is.
  bool unlit = false;
  // Opaque surfaces hide what is behind them; see-through ones (glass, the
  // shield's bubble: colour.a is their opacity) and glowing ones (beacons,
  // flashes: added to what is behind) are drawn after them, far to near.
  enum class Blend { Opaque, Alpha, Additive };
  Blend blend = Blend::Opaque;
  // 0 is matte; towards 1 the sun leaves a sharper, brighter highlight (metal, glass).
  float shininess = 0.0f;

  // Null draws as plain white under the colour.
  const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
  void setMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }

 private:
  std::shared_ptr<Texture> mainTexture_;
};

}  // namespace sky
