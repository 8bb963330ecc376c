/*
 * Builds a scene in code and registers it under the name "RenderDemo". The builder sets the fog,
 * then creates the sun, camera, ground, towers and jet, sharing one box mesh and a few materials
 * among the towers. Circler then moves the camera and the jet each frame, working out position and
 * rotation from the engine's time alone, and facing turns a direction into the rotation that both
 * Circler and the builder use.
 */
#include "app/render_demo.h"

#include <cmath>
#include <random>

#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"

namespace {

// Turns an object to look along `direction` (+Z forward, +Y up).
glm::quat facing(glm::vec3 direction) {
  // The direction must not be zero: normalizing it would give NaNs that spread into the rotation.
  direction = glm::normalize(direction);
  const float yaw = std::atan2(direction.x, direction.z);
  // Negated because a positive turn about +X tips +Z downwards. The clamp keeps rounding just past
  // 1 from making asin return NaN.
  const float pitch = -std::asin(std::clamp(direction.y, -1.0f, 1.0f));
  // The right-hand turn applies first: pitch about the object's own X, then yaw about the upright
  // axis, so the object never rolls. For {0, 0, -1} yaw is 180 degrees and pitch 0.
  return glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
}

// Circles the centre at a height, always facing along its path or at the centre.
class Circler : public sky::Component {
 public:
  Circler(float radius, float height, float degreesPerSecond, bool lookAtCentre)
      : radius_(radius), height_(height), speed_(glm::radians(degreesPerSecond)), lookAtCentre_(lookAtCentre) {}

 protected:
  void onUpdate() override {
    // The angle comes from the total time, not from adding up frame steps, so the path doesn't
    // depend on the frame rate. At 40 degrees per second a circle takes 9 seconds, at 6 a minute.
    const float a = static_cast<float>(time().time) * speed_;
    const glm::vec3 at{std::sin(a) * radius_, height_, std::cos(a) * radius_};
    transform().localPosition = at;
    // The derivative of the position by the angle, already of length one. With a negative speed
    // the object runs the circle backwards, so the sign below turns it round.
    const glm::vec3 along{std::cos(a), 0.0f, -std::sin(a)};
    transform().localRotation = facing(lookAtCentre_ ? glm::vec3(0, 5, 0) - at : along * (speed_ > 0 ? 1.0f : -1.0f));
  }

 private:
  float radius_, height_, speed_;
  bool lookAtCentre_;
};

void buildRenderDemo(sky::Scene& scene) {
  // The scene can also be built with no renderer service, and then the fog is skipped. Its colour
  // matches the camera's clear colour below, so fogged shapes fade into the background; change the
  // two together.
  if (auto* renderer = scene.engine().service<sky::Renderer>()) renderer->fog = {true, {0.62f, 0.72f, 0.84f}, 150, 450};

  sky::GameObject& sun = scene.create("Sun");
  sun.transform().localRotation = facing({0.4f, -1.0f, 0.6f});
  sun.add<sky::DirectionalLight>();

  sky::GameObject& camera = scene.create("Camera");
  sky::Camera& cam = camera.add<sky::Camera>();
  cam.clearColour = {0.62f, 0.72f, 0.84f, 1.0f};
  cam.fieldOfView = 55;
  camera.add<Circler>(170.0f, 90.0f, 6.0f, true);

  sky::GameObject& ground = scene.create("Ground");
  ground.transform().localScale = glm::vec3(40, 1, 40);
  ground.add<sky::MeshRenderer>(sky::Mesh::plane(),
                                sky::Material::make({1, 1, 1, 1}, sky::Texture::checker(256, 64, {0.32f, 0.33f, 0.35f, 1},
                                                                                           {0.36f, 0.37f, 0.39f, 1})));

  // Blocks of towers with streets between them, one shared box and concrete.
  const auto box = sky::Mesh::box();
  const auto concrete = sky::Texture::noise(128, 16, {0.75f, 0.75f, 0.75f, 1}, {1, 1, 1, 1}, 3);
  const glm::vec4 palette[] = {{0.85f, 0.8f, 0.7f, 1}, {0.55f, 0.6f, 0.7f, 1}, {0.8f, 0.55f, 0.45f, 1},
                               {0.6f, 0.7f, 0.6f, 1},  {0.9f, 0.9f, 0.92f, 1}, {0.45f, 0.5f, 0.55f, 1}};
  std::vector<std::shared_ptr<sky::Material>> materials;
  for (const glm::vec4& c : palette) materials.push_back(sky::Material::make(c, concrete));
  // A fixed seed makes the same build draw the same city each time. Adding or removing a draw in
  // the loop changes the towers that follow.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> height(4.0f, 40.0f);
  sky::GameObject& city = scene.create("City");
  for (int bx = -3; bx < 3; ++bx)
    for (int bz = -3; bz < 3; ++bz)
      for (int x = 0; x < 4; ++x)
        for (int z = 0; z < 4; ++z) {
          // Between 4 and 40 high, and about one tower in seven is doubled, up to 80.
          const float h = height(random) * (random() % 7 == 0 ? 2.0f : 1.0f);
          sky::GameObject& tower = scene.create("Tower", &city);
          // Blocks repeat every 30 and towers every 6. Block -3 has centres at -84, -78, -72 and
          // -66, and the next starts at -54; with towers 5 wide that leaves gaps of 1 inside a
          // block and streets of 7. The last centre is 84, so the city is centred on the origin.
          // Half the height lifts a box scaled about its middle onto the ground.
          tower.transform().localPosition = {float(bx) * 30 + float(x) * 6 + 6, h / 2, float(bz) * 30 + float(z) * 6 + 6};
          tower.transform().localScale = {5, h, 5};
          tower.add<sky::MeshRenderer>(box, materials[random() % materials.size()]);
        }

  // A jet circling above the towers, its flame and its trail.
  sky::GameObject& jet = scene.create("Jet");
  jet.add<Circler>(45.0f, 60.0f, 40.0f, false);
  jet.add<sky::MeshRenderer>(sky::Mesh::capsule(), sky::Material::make({0.9f, 0.2f, 0.15f, 1}))
      .transform()
      .localScale = {1.2f, 1.2f, 1.2f};
  sky::TrailRenderer& trail = jet.add<sky::TrailRenderer>();
  trail.time = 1.5f;
  trail.startWidth = 1.5f;
  sky::GameObject& flame = scene.create("Flame", &jet);
  // Relative to the jet, whose +Z points along its path, so -Z stays behind it all round the
  // circle.
  flame.transform().localRotation = facing({0, 0, -1});  // out of the back
  sky::ParticleSystem& fire = flame.add<sky::ParticleSystem>();
  fire.emissionRate = 80;
  fire.lifetime = 0.4f;
  fire.speed = 8;
  fire.spreadDegrees = 12;
  fire.startSize = 1.6f;
  fire.endSize = 0.2f;
}

}  // namespace

void registerRenderDemo(sky::Engine& engine) { engine.registerScene("RenderDemo", buildRenderDemo); }
