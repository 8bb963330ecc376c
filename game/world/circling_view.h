#pragma once
// A view that circles slowly round a point, high above it, always looking at
// it: the living picture of the city behind the menus. Each frame the object
// is placed on its circle at its angle and turned towards `centre`; the angle
// moves on by `degreesPerSecond` of game time (positive: anticlockwise seen
// from above).

#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/fresh.h"

class CirclingView : public sky::Component {
 public:
  glm::vec3 centre{0.0f};  // the point looked at
  float radius = 100;      // metres from the centre, across the ground
  float height = 60;       // metres above the centre
  float degreesPerSecond = 2;
  float startDegrees = 0;  // where on the circle it begins (0: on the +Z side)

  // Where on its circle it is now, degrees.
  float angle() const { return startDegrees + state_->turned; }

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  void place();

  struct State {
    float turned = 0;  // degrees gone round since it started
  };
  sky::Fresh<State> state_;
};
