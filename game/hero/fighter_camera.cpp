#include "hero/fighter_camera.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "hero/hero_camera_clearance.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/handle_fields.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/transform.h"

void FighterCamera::handles(sky::HandleFields& fields) const {
  fields.required("target", target, sky::kSceneWide);
}

void FighterCamera::onLateUpdate() {
  if (!target) return;
  const sky::Transform& t = target->transform();
  const glm::vec3 pivot = t.position() + glm::vec3(0, height, 0);
  glm::vec3 back = -t.forward();
  back.y = 0;
  back = glm::normalize(back + glm::vec3(0, rise / distance, 0));
  float room = distance;
  const auto* physics = engine().service<sky::PhysicsWorld>();
  if (physics) {
    const float lens = camera_clearance::lensRadius(gameObject().getInChildren<sky::Camera>(true), 0.1f);
    room = camera_clearance::roomAlong(*physics, pivot, back, distance, lens, collisionLayers, *target);
  }
  const glm::vec3 wanted = pivot + back * room;
  sky::Transform& me = transform();
  const float ease = std::clamp(static_cast<float>(time().deltaTime) * follow, 0.0f, 1.0f);
  // Never lag behind a wall: where the room shrinks, the eye jumps in.
  const glm::vec3 eye = room < distance ? wanted : glm::mix(me.position(), wanted, ease);
  me.setPosition(eye);
  // The camera looks along its +z; quatLookAt looks along -z, so it is given the way back.
  me.setRotation(glm::quatLookAt(glm::normalize(eye - pivot), glm::vec3(0, 1, 0)));
}
