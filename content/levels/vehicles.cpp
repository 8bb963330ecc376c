#include "content/levels/vehicles.h"

#include <glm/gtc/quaternion.hpp>

#include "content/levels/level_looks.h"
#include "content/levels/staging.h"
#include "platform/physics/box_collider.h"

namespace level_parts {

sky::GameObject& vehicle(sky::Scene& scene, sky::GameObject& parent, const char* name, Vehicle kind,
                         glm::vec3 at, float yaw) {
  const Looks& l = looks();
  sky::GameObject& root = point(scene, parent, name, at, yaw);
  struct Build {
    glm::vec3 size;
    MaterialPtr body, stripe, lightLeft, lightRight;
  };
  const Build build = kind == Vehicle::FireEngine
                          ? Build{{2.4f, 2.6f, 7.5f}, l.fireRed, l.white, l.redLight, l.redLight}
                      : kind == Vehicle::Ambulance
                          ? Build{{2.2f, 2.5f, 5.6f}, l.white, l.fireRed, l.redLight, l.blueLight}
                          : Build{{1.9f, 1.45f, 4.4f}, l.white, l.policeBlue, l.redLight, l.blueLight};
  const glm::vec3 s = build.size;
  const float wheel = 0.4f;
  const float deck = wheel + 0.1f;
  // The body in two parts: the cab up front, the box (or the car's cabin) behind.
  const bool car = kind == Vehicle::PoliceCar;
  const float bodyHeight = car ? s.y * 0.5f : s.y - deck;
  shape(scene, root, "Body", l.box, build.body, {0, deck + bodyHeight / 2, 0}, {s.x, bodyHeight, s.z});
  shape(scene, root, "Stripe", l.box, build.stripe, {0, deck + bodyHeight * 0.45f, 0},
        {s.x + 0.04f, bodyHeight * 0.18f, s.z + 0.04f});
  const float cabinTop = car ? deck + bodyHeight + s.y * 0.35f : deck + bodyHeight;
  if (car)
    shape(scene, root, "Cabin", l.box, l.glass, {0, deck + bodyHeight + s.y * 0.175f, -0.2f},
          {s.x * 0.9f, s.y * 0.35f, s.z * 0.5f});
  else
    shape(scene, root, "Windscreen", l.box, l.glass, {0, deck + bodyHeight * 0.72f, s.z / 2},
          {s.x * 0.85f, bodyHeight * 0.3f, 0.05f});
  for (const float x : {-0.25f, 0.25f})
    shape(scene, root, "RoofLight", l.box, x < 0 ? build.lightLeft : build.lightRight,
          {x * s.x, cabinTop + 0.1f, car ? -0.2f : s.z * 0.4f}, {s.x * 0.4f, 0.18f, 0.3f});
  if (kind == Vehicle::FireEngine)
    shape(scene, root, "Ladder", l.box, l.grey, {0, cabinTop + 0.2f, -0.5f}, {0.7f, 0.15f, s.z * 0.8f});
  const glm::quat wheelTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  for (const float x : {-s.x / 2, s.x / 2})
    for (const float z : {-s.z * 0.32f, s.z * 0.32f}) {
      sky::GameObject& w = shape(scene, root, "Wheel", l.cylinder, l.tyre, {x, wheel, z}, {0.8f, 0.3f, 0.8f});
      w.transform().localRotation = wheelTurn;
    }
  root.add<sky::BoxCollider>(
      sky::BoxCollider::Settings{.size = {s.x, cabinTop, s.z}, .center = {0, cabinTop / 2, 0}});
  return root;
}

}  // namespace level_parts
