#pragma once
// The look of the sky over a scene: the haze that lets the city fade into the
// distance. Applied to the renderer while the object is active.

#include <glm/glm.hpp>

#include "platform/component.h"

class Atmosphere : public sky::Component {
 public:
  glm::vec3 hazeColour{0.62f, 0.74f, 0.86f};
  float hazeStart = 80;
  float hazeEnd = 420;

 protected:
  void onEnable() override;
  void onDisable() override;
};
