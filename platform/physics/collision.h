#pragma once
// What a collision moment tells a component: the other collider, where they
// touch and how hard they met.

#include <glm/glm.hpp>

namespace sky {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Collider* thisCollider = nullptr;  // ours that it touched (it may sit on a child of our body)
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the body the other collider moves with, or null when static
  glm::vec3 point{0.0f};             // world contact point (the deepest one of the pair)
  glm::vec3 normal{0.0f};            // unit normal pointing from the other collider toward ours
  // The other side's velocity minus ours at the contact point, taken before the
  // step that produced the contact (so an impact reports its full speed).
  glm::vec3 relativeVelocity{0.0f};
};

}  // namespace sky
