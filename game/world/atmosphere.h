#pragma once
// The look of the sky over a scene, applied to the renderer while the object
// is active: the haze that lets the city fade into the distance, and the sky
// above it, from that haze at the horizon up to the zenith colour, with the
// sun's disc where the scene's sunlight comes from and a few clouds drifting
// high overhead.

#include <glm/glm.hpp>

#include "platform/component.h"

class Atmosphere : public sky::Component {
 public:
  glm::vec3 hazeColour{0.62f, 0.74f, 0.86f};
  float hazeStart = 80;
  float hazeEnd = 420;
  bool skyGradient = true;  // off: the sky is the camera's clear colour
  glm::vec3 zenithColour{0.22f, 0.42f, 0.74f};
  float cloudCover = 0.3f;  // share of the high sky under drifting cloud

 protected:
  void onEnable() override;
  void onDisable() override;
};
