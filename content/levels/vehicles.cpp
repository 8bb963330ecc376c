/*
 * Puts a vehicle together from its model's meshes, a box collider and a child that holds the
 * wheels and their clip player. Both ways of making one meet in car(): vehicle() looks up body,
 * paint, collider and scale by kind, while streetCar() takes body and paint from the caller and
 * leaves the model unscaled. The spin clip makes one turn a second and is shared by cars with the
 * same number of wheels; the pace is set on each car's own player. The functions that work on a
 * finished car find that player through the child's name, kWheels.
 */
#include "content/levels/vehicles.h"

#include <glm/gtc/constants.hpp>
#include <map>
#include <memory>
#include <string>

#include "content/levels/level_looks.h"
#include "content/levels/staging.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/transform.h"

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
      // The saloon model is 4.2 m long, so a scale of about 1.048 stretches it to the 4.4 m of its
      // collider. The burnt-out car uses the same body at its own length.
      return {models::CarBody::Saloon, {0.12f, 0.27f, 0.62f}, {1.9f, 1.6f, 4.4f}, 4.4f / 4.2f};
    case Vehicle::Hatchback: return {models::CarBody::Hatchback, {0.72f, 0.12f, 0.1f}, {1.8f, 1.5f, 3.8f}, 1};
    case Vehicle::BurntOut: return {models::CarBody::Saloon, {0.09f, 0.08f, 0.07f}, {1.8f, 1.5f, 4.2f}, 1};
    // Leaves the switch for the return below, which also gives the function a result for a value
    // outside the enum.
    case Vehicle::PoliceCar: break;
  }
  return {models::CarBody::PoliceCar, {0.93f, 0.94f, 0.95f}, {1.9f, 1.7325f, 4.4f}, 4.4f / 4.2f};
}

// The street's cars fill the boxes the parked ones stand in.
glm::vec3 streetCarSolid(models::CarBody body) {
  return body == models::CarBody::Hatchback ? glm::vec3(1.9f, 1.5f, 3.8f) : glm::vec3(1.9f, 1.5f, 4.2f);
}

// The body and its cabin give the vehicle's shadow and its shape from afar; the
// trim, lights and wheels are a few pixels beyond this, which the body's dark
// underside stands in for.
constexpr float kDetailReach = 60;

void detail(sky::GameObject& part) {
  auto* drawn = part.get<sky::MeshRenderer>();
  // The settings are read, changed in two places and written back, so the part's other settings
  // stay as shape() left them. The part must have a mesh renderer.
  sky::MeshRenderer::Settings settings = drawn->settings();
  settings.castsShadows = false;
  settings.drawDistance = kDetailReach;
  drawn->setSettings(settings);
}

// Names both the wheel objects and the clip's keys, which must agree for the clip to turn the
// wheels.
std::string wheelName(size_t i) { return "Wheel" + std::to_string(i); }

// One turn a second of every wheel, in quarter turns, so that each key is the
// short way round from the last.
std::shared_ptr<const sky::AnimationClip> spinClip(size_t wheels) {
  static std::map<size_t, std::shared_ptr<const sky::AnimationClip>> made;
  // A reference into the cache: it is empty the first time a wheel count is asked for, and filling
  // it below stores the clip for later cars.
  auto& clip = made[wheels];
  if (clip) return clip;
  auto spin = std::make_shared<sky::AnimationClip>("Spin", sky::WrapMode::Loop);
  for (size_t i = 0; i < wheels; ++i)
    for (int quarter = 0; quarter <= 4; ++quarter)
      spin->rotationKey(wheelName(i), quarter * 0.25,
                        glm::angleAxis(quarter * glm::half_pi<float>(), glm::vec3(1, 0, 0)));
  spin->setLength(1);
  clip = spin;
  return clip;
}

sky::GameObject& car(sky::Scene& scene, sky::GameObject& parent, const char* name, models::CarBody body,
                     glm::vec3 paint, glm::vec3 solid, float scale, glm::vec3 at, float yaw) {
  const models::CarModel& model = models::carModel(body);
  const models::CarMaterials& materials = models::carMaterials();
  sky::GameObject& root = point(scene, parent, name, at, yaw);
  const glm::vec3 size(scale);
  shape(scene, root, "Body", model.body, models::carPaint(paint), glm::vec3(0.0f), size);
  shape(scene, root, "Glass", model.glass, materials.glass, glm::vec3(0.0f), size);
  detail(shape(scene, root, "Trim", model.trim, materials.trim, glm::vec3(0.0f), size));
  detail(shape(scene, root, "Lights", model.lights, materials.lights, glm::vec3(0.0f), size));
  sky::GameObject& wheels = scene.create(kWheels, &root);
  // The parts are scaled one by one and the root is not, so the wheel centres have to be scaled
  // here too: at 4.4 / 4.2, a centre 1.3 m forward moves to 1.36 m. The collider on the root stays
  // in plain metres.
  for (size_t i = 0; i < model.wheelCentres.size(); ++i)
    detail(shape(scene, wheels, wheelName(i).c_str(), model.wheel, materials.trim,
                 model.wheelCentres[i] * scale, size));
  auto& spinner = wheels.add<sky::Animation>(sky::Animation::Settings{.playAutomatically = false});
  spinner.addClip(spinClip(model.wheelCentres.size()));
  // Raised by half its height to stand on the ground: the fire engine's 2.6 m box has its centre
  // at 1.3 m.
  root.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = solid, .center = {0, solid.y / 2, 0}});
  return root;
}

}  // namespace

glm::vec3 paintOf(Vehicle kind) { return buildOf(kind).paint; }

sky::GameObject& vehicle(sky::Scene& scene, sky::GameObject& parent, const char* name, Vehicle kind,
                         glm::vec3 at, float yaw) {
  const Build build = buildOf(kind);
  return car(scene, parent, name, build.body, build.paint, build.solid, build.scale, at, yaw);
}

sky::GameObject& streetCar(sky::Scene& scene, sky::GameObject& parent, const char* name, models::CarBody body,
                           glm::vec3 paint, glm::vec3 at, float yaw) {
  return car(scene, parent, name, body, paint, streetCarSolid(body), 1, at, yaw);
}

// Empty when the car has no child named kWheels or that child has no clip player.
std::vector<sky::Handle<sky::Animation>> wheelSpinners(sky::GameObject& car) {
  std::vector<sky::Handle<sky::Animation>> spinners;
  for (sky::GameObject* child : car.children())
    if (child->name == kWheels)
      if (sky::Animation* spinner = child->get<sky::Animation>()) spinners.emplace_back(spinner);
  return spinners;
}

void setWheelPace(sky::GameObject& car, float metresPerSecond) {
  for (sky::GameObject* child : car.children()) {
    if (child->name != kWheels || child->children().empty()) continue;
    // The wheels stand on the road: a wheel's height is its radius.
    const float radius = child->children().front()->transform().localPosition.y;
    sky::Animation* spinner = child->get<sky::Animation>();
    // A radius of zero would divide by zero below; such wheels keep the pace they had.
    if (!spinner || radius <= 0) continue;
    sky::Animation::Settings settings = spinner->settings();
    // The clip makes one turn a second, so its speed is the number of turns a second: metres
    // travelled over the wheel's circumference. A wheel of radius 0.35 m measures about 2.2 m
    // round, so 11 m/s gives a speed of about 5.
    settings.speed = metresPerSecond / (glm::two_pi<float>() * radius);
    spinner->setSettings(settings);
  }
}

std::vector<sky::Handle<sky::Animation>> rollingWheels(sky::GameObject& car, float metresPerSecond) {
  setWheelPace(car, metresPerSecond);
  std::vector<sky::Handle<sky::Animation>> spinners = wheelSpinners(car);
  for (const sky::Handle<sky::Animation>& wheels : spinners) {
    // Read after the pace was set, so that writing the settings back keeps the new speed.
    sky::Animation::Settings settings = wheels->settings();
    settings.playAutomatically = true;
    wheels->setSettings(settings);
  }
  return spinners;
}

}  // namespace level_parts
