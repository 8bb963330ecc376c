#include "content/levels/vehicles.h"

#include "content/levels/level_looks.h"
#include "content/levels/staging.h"
#include "content/models/car_model.h"
#include "platform/physics/box_collider.h"

namespace level_parts {

namespace {

struct Build {
  models::CarBody body;
  glm::vec3 paint;
  glm::vec3 solid;  // the collider's extents, standing on the ground
  float scale;      // of the model, to fill the collider's length
};

Build buildOf(Vehicle kind) {
  switch (kind) {
    case Vehicle::FireEngine:
      return {models::CarBody::FireEngine, {0.78f, 0.08f, 0.06f}, {2.4f, 2.6f, 7.5f}, 1};
    case Vehicle::Ambulance:
      return {models::CarBody::Ambulance, {0.93f, 0.94f, 0.95f}, {2.2f, 2.5f, 5.6f}, 1};
    case Vehicle::Saloon:
      return {models::CarBody::Saloon, {0.12f, 0.27f, 0.62f}, {1.9f, 1.6f, 4.4f}, 4.4f / 4.2f};
    case Vehicle::Hatchback: return {models::CarBody::Hatchback, {0.72f, 0.12f, 0.1f}, {1.8f, 1.5f, 3.8f}, 1};
    case Vehicle::BurntOut: return {models::CarBody::Saloon, {0.09f, 0.08f, 0.07f}, {1.8f, 1.5f, 4.2f}, 1};
    case Vehicle::PoliceCar: break;
  }
  return {models::CarBody::PoliceCar, {0.93f, 0.94f, 0.95f}, {1.9f, 1.7325f, 4.4f}, 4.4f / 4.2f};
}

}  // namespace

glm::vec3 paintOf(Vehicle kind) { return buildOf(kind).paint; }

sky::GameObject& vehicle(sky::Scene& scene, sky::GameObject& parent, const char* name, Vehicle kind,
                         glm::vec3 at, float yaw) {
  const Build build = buildOf(kind);
  const models::CarModel& model = models::carModel(build.body);
  const models::CarMaterials& materials = models::carMaterials();
  sky::GameObject& root = point(scene, parent, name, at, yaw);
  const glm::vec3 scale(build.scale);
  shape(scene, root, "Body", model.body, models::carPaint(build.paint), glm::vec3(0.0f), scale);
  shape(scene, root, "Glass", model.glass, materials.glass, glm::vec3(0.0f), scale);
  shape(scene, root, "Trim", model.trim, materials.trim, glm::vec3(0.0f), scale);
  shape(scene, root, "Lights", model.lights, materials.lights, glm::vec3(0.0f), scale);
  root.add<sky::BoxCollider>(
      sky::BoxCollider::Settings{.size = build.solid, .center = {0, build.solid.y / 2, 0}});
  return root;
}

}  // namespace level_parts
