#pragma once
// Many boxes merged into one collider: the buildings and streets of a city.
// Casts search the boxes through a tree, so thousands cost little. Meant to
// stay static (no Rigidbody on or above its object). Hits say which box.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/collider.h"

namespace sky {

class StaticBoxSet : public Collider {
 public:
  struct Box {
    glm::vec3 center{0.0f};  // in the object's own space
    glm::vec3 size{1.0f};    // full size
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  struct Settings {
    std::vector<Box> boxes;
    glm::vec3 center{0.0f};  // moves every box
    bool trigger = false;
  };

  StaticBoxSet() = default;
  explicit StaticBoxSet(Settings settings);

  Settings settings() const { return {boxes_, center(), isTrigger()}; }
  // All at once (one rebuild); bad boxes are logged and skipped.
  void setSettings(Settings settings);

  // Returns the new box's index; a box with a size that is not positive is logged and skipped (-1).
  int addBox(const Box& box);
  // Replaces every box at once (one rebuild instead of one per box).
  void setBoxes(std::vector<Box> boxes);
  void clear();
  const std::vector<Box>& boxes() const { return boxes_; }

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

 private:
  static bool valid(const Box& box);
  std::vector<Box> boxes_;
};

}  // namespace sky
