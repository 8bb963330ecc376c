#pragma once
// A soft dark patch on whatever lies under the object: the shadow of the robot
// and of people where the renderer draws no shadow map (the low quality).
// It lies on the first surface a ray straight down meets, passing through the
// colliders of the object, of what is under it and of what carries it; it
// grows and fades as the object rises and is gone at `fadeHeight` above the
// ground. While the sun's shadow map is on, or nothing draws the scene, it
// hides and casts no rays.
//
//   robot.add<GroundShadow>().radius = 0.9f;

#include <memory>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"

namespace sky {
class GameObject;
class Material;
}  // namespace sky

class GroundShadow : public sky::Component {
 public:
  float radius = 0.6f;       // metres, under an object standing on the ground
  float darkness = 0.6f;     // 0..1, under an object standing on the ground
  float fadeHeight = 12.0f;  // metres above the ground where it is gone

 protected:
  void onStart() override;
  void onLateUpdate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  struct State {
    sky::Handle<sky::GameObject> patch;  // a root object: it lies on the ground, not on the object
    std::shared_ptr<sky::Material> paint;
  };
  sky::Fresh<State> state_;
};
