#include "world/ground_shadow.h"

#include <algorithm>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace {

constexpr float kRayStart = 0.5f;      // above the object's pivot, so feet on the ground still find it
constexpr float kLift = 0.04f;         // off the surface, clear of its depth
constexpr float kPlaneSize = 10.0f;    // the unit plane's side
constexpr float kGrowthAtFade = 0.8f;  // how much wider it is when it fades out

bool isUnder(const sky::GameObject* o, const sky::GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// The object's own colliders are on it, below it, or on what carries it (a
// criminal's body above its looks, the robot holding a person).
bool isOwn(const sky::GameObject* hit, const sky::GameObject& self) {
  return isUnder(hit, &self) || isUnder(&self, hit);
}

}  // namespace

void GroundShadow::onStart() {
  static const std::shared_ptr<sky::Mesh> plane = sky::Mesh::plane();
  static const std::shared_ptr<sky::Texture> soft = sky::Texture::softDot(64);
  State& s = *state_;
  s.paint = sky::Material::make({0, 0, 0, darkness}, soft);
  s.paint->blend = sky::Material::Blend::Alpha;
  s.paint->unlit = true;
  sky::GameObject& patch = scene().create(gameObject().name + "Shadow");
  patch.add<sky::MeshRenderer>(
      sky::MeshRenderer::Settings{.mesh = plane, .material = s.paint, .castsShadows = false});
  patch.setActive(false);
  s.patch = &patch;
}

void GroundShadow::onLateUpdate() {
  State& s = *state_;
  sky::GameObject* patch = s.patch.get();
  if (!patch) return;
  const auto* renderer = engine().service<sky::Renderer>();
  const auto* world = engine().service<sky::PhysicsWorld>();
  if (!renderer || !world || renderer->quality.shadows) {
    patch->setActive(false);
    return;
  }
  const glm::vec3 from = transform().position() + glm::vec3(0, kRayStart, 0);
  const sky::RaycastHit* ground = nullptr;
  const std::vector<sky::RaycastHit> hits = world->raycastAll(from, {0, -1, 0}, kRayStart + fadeHeight);
  for (const sky::RaycastHit& hit : hits)
    if (!isOwn(hit.gameObject, gameObject())) {
      ground = &hit;
      break;
    }
  const float left = ground ? 1 - std::max(ground->distance - kRayStart, 0.0f) / fadeHeight : 0.0f;
  patch->setActive(left > 0);
  if (!ground || left <= 0) return;
  s.paint->colour.a = darkness * left;
  sky::Transform& t = patch->transform();
  t.localPosition = ground->point + ground->normal * kLift;
  t.localRotation = glm::rotation(glm::vec3(0, 1, 0), ground->normal);
  t.localScale = glm::vec3(2 * radius * (1 + kGrowthAtFade * (1 - left)) / kPlaneSize);
}

void GroundShadow::onDisable() {
  if (sky::GameObject* patch = state_->patch.get()) patch->setActive(false);
}

void GroundShadow::onDestroy() {
  if (sky::GameObject* patch = state_->patch.get(); patch && !patch->isDestroying()) scene().destroy(*patch);
}
