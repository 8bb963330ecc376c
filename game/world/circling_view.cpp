#include "world/circling_view.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/time.h"
#include "platform/transform.h"

void CirclingView::onEnable() { place(); }  // in place before the first frame draws

void CirclingView::onUpdate() {
  state_->turned =
      std::fmod(state_->turned + degreesPerSecond * static_cast<float>(time().deltaTime), 360.0f);
  place();
}

void CirclingView::place() {
  const float a = glm::radians(angle());
  const glm::vec3 eye = centre + glm::vec3(std::sin(a) * radius, height, std::cos(a) * radius);
  const glm::vec3 look = centre - eye;
  if (glm::length(look) < 1e-4f) return;  // on the centre itself: any direction would do, keep the last
  const glm::vec3 d = glm::normalize(look);
  // Forward is +Z: turn to the heading about the vertical, then tip down by the pitch.
  const float heading = std::atan2(d.x, d.z);
  const float pitch = std::asin(glm::clamp(-d.y, -1.0f, 1.0f));
  transform().setPosition(eye);
  transform().setRotation(glm::angleAxis(heading, glm::vec3(0, 1, 0)) *
                          glm::angleAxis(pitch, glm::vec3(1, 0, 0)));
}
