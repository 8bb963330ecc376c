#pragma once
// The fighter's third-person camera: it orbits behind the fighter as it turns,
// eases after it as it moves, and comes in closer where a wall or a tree stands
// between, so the lens never cuts into them.

#include <cstdint>

#include "platform/component.h"
#include "platform/handle.h"

namespace sky {
class GameObject;
}

class FighterCamera : public sky::Component {
 public:
  sky::Handle<sky::GameObject> target;
  float distance = 4.5f;
  float height = 1.7f;  // the point looked at, over the fighter's feet
  float rise = 0.9f;    // the eye over that point
  float follow = 8;     // how fast it catches up, per second
  uint32_t collisionLayers = ~0u;

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onLateUpdate() override;
};
