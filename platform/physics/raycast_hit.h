#pragma once
// One hit of a ray, line or sphere cast.

#include <glm/glm.hpp>

namespace sky {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's object
  Rigidbody* rigidbody = nullptr;    // the body the collider moves with, or null when static
  glm::vec3 point{0.0f};             // world point on the surface that was hit
  glm::vec3 normal{0.0f};            // unit surface normal there
  float distance = 0.0f;             // from the cast's origin (a sphere cast: how far its centre travelled)
  int part = -1;                     // which box of a StaticBoxSet, -1 otherwise
};

}  // namespace sky
