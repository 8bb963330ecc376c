#pragma once
// A ribbon left behind a moving object (jet trails, sword swings). Each point
// lasts `time` seconds, so the trail's length is how far the object went in
// that time. The ribbon turns to face the camera.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registration.h"
#include "platform/render/texture.h"

namespace sky {

class TrailRenderer : public Component {
 public:
  struct Point {
    glm::vec3 position;
    double bornAt;
  };

  TrailRenderer() = default;
  TrailRenderer(const TrailRenderer& other);
  ~TrailRenderer() override;

  float time = 0.5f;  // seconds each point lasts
  float startWidth = 0.4f;
  float endWidth = 0.0f;
  glm::vec4 startColour{1.0f, 1.0f, 1.0f, 0.8f};
  glm::vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};
  float minVertexDistance = 0.1f;  // the object moves this far before a new point is laid
  BlendMode blend = BlendMode::Alpha;
  std::shared_ptr<Texture> texture;  // null: plain

  void clear() { points_.clear(); }
  // Oldest first; the newest always sits where the object is.
  const std::vector<Point>& points() const { return points_; }
  // How old (0 newest, 1 about to go) point i is.
  float ageFraction(size_t i, double now) const;

  // Lays a point at `position` at time `now` and drops the expired ones.
  void record(const glm::vec3& position, double now);
  double now() const { return now_; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onLateUpdate() override;

 private:
  template <class T>
  friend class RenderList;
  static constexpr size_t kMaxPoints = 512;
  RenderRegistration registration_;
  std::vector<Point> points_;
  double now_ = 0;
};

}  // namespace sky
