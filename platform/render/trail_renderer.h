#pragma once
// A ribbon left behind a moving object (jet trails, sword swings). Each point
// lasts `time` seconds, so the trail's length is how far the object went in
// that time. The ribbon turns to face the camera.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/drawable.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"

namespace sky {

class TrailRenderer : public Drawable {
 public:
  struct Settings {
    float time = 0.5f;  // seconds each point lasts, >= 0
    float startWidth = 0.4f;
    float endWidth = 0.0f;
    glm::vec4 startColour{1.0f, 1.0f, 1.0f, 0.8f};
    glm::vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;  // >= 0: the object moves this far before a new point is laid
    BlendMode blend = BlendMode::Alpha;
    std::shared_ptr<Texture> texture{};  // null: plain
  };
  struct Point {
    glm::vec3 position;
    double bornAt;
  };

  TrailRenderer() = default;
  explicit TrailRenderer(Settings settings);

  const Settings& settings() const { return settings_; }
  // A negative time or vertex distance is reported and replaced by the default.
  void setSettings(Settings settings);

  void clear() { state_->points.clear(); }
  // Oldest first; the newest always sits where the object is.
  const std::vector<Point>& points() const { return state_->points; }
  // How old (0 newest, 1 about to go) point i is.
  float ageFraction(size_t i) const;

  // Lays a point at `position` at time `now` and drops the expired ones.
  void record(const glm::vec3& position, double now);

 protected:
  void onEnable() override;
  void onLateUpdate() override;
  void listWith(Renderer& renderer) override;

 private:
  static constexpr size_t kMaxPoints = 512;
  struct State {
    std::vector<Point> points;
    double now = 0;
  };

  Settings settings_;
  Fresh<State> state_;
};

}  // namespace sky
