#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/city/city_block.h"
#include "content/menus/selection_parts.h"
#include "content/models/shape_builder.h"
#include "content/robot/robot_paints.h"
#include "content/robot/robot_template.h"
#include "platform/animation/animation.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "state/menu_names.h"

namespace {

// The stage floats high over the city's south edge, facing the city centre, so
// the skyline spreads out hazy behind the robot.
constexpr float kStageHeight = 120;
constexpr float kPastTheEdge = 80;  // metres beyond the ring road
constexpr float kTurnSeconds = 24;  // one slow turn of the turntable

constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec4 kDuskSky{0.27f, 0.23f, 0.36f, 1};

std::shared_ptr<sky::Material> unlit(glm::vec4 colour,
                                     sky::Material::Blend blend = sky::Material::Blend::Opaque) {
  auto m = sky::Material::make(colour);
  m->unlit = true;
  m->blend = blend;
  return m;
}

void look(sky::Scene& scene, sky::GameObject& on, const char* name, std::shared_ptr<sky::Mesh> mesh,
          std::shared_ptr<sky::Material> material) {
  scene.create(name, &on).add<sky::MeshRenderer>({.mesh = std::move(mesh), .material = std::move(material)});
}

// A podium of two steps with a glowing ring round its top and a light strip round its foot.
void podium(sky::Scene& scene, sky::GameObject& stage) {
  using shapes::MeshBuilder;
  auto stone = sky::Material::make({0.16f, 0.18f, 0.23f, 1});
  stone->shininess = 0.35f;
  auto top = sky::Material::make({0.28f, 0.31f, 0.38f, 1});
  top->shininess = 0.6f;
  look(scene, stage, "PodiumBase",
       MeshBuilder()
           .cylinder({0, -0.55f, 0}, 2.3f, 0.5f, kUp, 40)
           .cylinder({0, -0.18f, 0}, 1.75f, 0.3f, kUp, 40)
           .build(),
       stone);
  look(scene, stage, "PodiumTop", MeshBuilder().cylinder({0, -0.02f, 0}, 1.6f, 0.04f, kUp, 40).build(), top);
  look(scene, stage, "PodiumRing", MeshBuilder().cylinder({0, -0.06f, 0}, 1.68f, 0.05f, kUp, 40).build(),
       unlit({0.35f, 0.85f, 1.0f, 1}));
  look(scene, stage, "PodiumFootLight", MeshBuilder().cylinder({0, -0.78f, 0}, 2.32f, 0.05f, kUp, 40).build(),
       unlit({1.0f, 0.62f, 0.3f, 1}));
  // A faint column of light rising round the robot.
  look(scene, stage, "Halo",
       MeshBuilder().frustum({0, 1.4f, 0}, glm::vec2(1.55f), glm::vec2(1.2f), 2.8f, kUp, 40).build(),
       unlit({0.3f, 0.7f, 1.0f, 0.07f}, sky::Material::Blend::Additive));
}

// The turntable turning once every kTurnSeconds.
std::shared_ptr<const sky::AnimationClip> slowTurn() {
  auto clip = std::make_shared<sky::AnimationClip>("Turn", sky::WrapMode::Loop);
  for (int quarter = 0; quarter <= 4; ++quarter)
    clip->rotationKey("", kTurnSeconds * quarter / 4.0,
                      glm::angleAxis(glm::radians(-90.0f * float(quarter)), kUp));
  return clip;
}

}  // namespace

namespace selection_parts {

std::vector<sky::GameObject*> buildShowroom(sky::Scene& scene, sky::GameObject& parent) {
  sky::GameObject& stage = scene.create("Showroom", &parent);
  stage.transform().localPosition = {0, kStageHeight, cityHalfExtent({}) + kPastTheEdge};
  podium(scene, stage);

  sky::GameObject& turntable = scene.create("Turntable", &stage);
  turntable.add<sky::Animation>().addClip(slowTurn());
  std::vector<sky::GameObject*> statues;
  const size_t paints = robotPaints().robots.size();
  for (size_t i = 0; i < paints; ++i) {
    sky::GameObject& statue = buildRobotStatue(scene, ("ShowroomRobot" + std::to_string(i)).c_str(), i);
    statue.setParent(&turntable);
    statue.setActive(false);
    statues.push_back(&statue);
  }

  // The camera a little above the robot's chest, looking down at it from the front.
  sky::GameObject& eye = scene.create(menu_names::kShowroomCamera, &stage);
  eye.transform().localPosition = {0, 2.1f, 8.8f};
  eye.transform().localRotation =
      glm::angleAxis(glm::radians(180.0f), kUp) * glm::angleAxis(glm::radians(6.0f), glm::vec3(1, 0, 0));
  eye.add<sky::Camera>(
      {.fieldOfView = 38, .nearClip = 0.1f, .farClip = 900, .clearColour = kDuskSky, .depth = 10});

  // A warm evening key light from the front left, over a cool dusk ambient: the
  // brightest light in the scene, so it lights the showroom while it is on.
  sky::GameObject& light = scene.create("ShowroomLight", &stage);
  light.transform().localRotation =
      glm::angleAxis(glm::radians(205.0f), kUp) * glm::angleAxis(glm::radians(38.0f), glm::vec3(1, 0, 0));
  light.add<sky::DirectionalLight>({.colour = {1.0f, 0.88f, 0.74f},
                                    .intensity = 1.15f,
                                    .ambient = {0.34f, 0.33f, 0.45f},
                                    .shadowStrength = 0.6f,
                                    .shadowDistance = 25});
  return statues;
}

}  // namespace selection_parts
