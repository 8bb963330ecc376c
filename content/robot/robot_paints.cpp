/*
 * Makes the paint textures once, on first use, and looks up the armour material of a given robot.
 * The textures sit in a function-local static that callers share; the lookup walks the object tree
 * afresh on each call.
 */
#include "content/robot/robot_paints.h"

#include "content/robot/robot_body.h"
#include "content/robot/robot_model.h"
#include "platform/render/mesh_renderer.h"

const RobotPaints& robotPaints() {
  static const RobotPaints paints = [] {
    RobotPaints p;
    using robot_model::livery;
    p.robots = {
        livery({0.82f, 0.18f, 0.14f, 1}, {0.92f, 0.92f, 0.9f, 1}),   // red over white
        livery({0.16f, 0.34f, 0.82f, 1}, {0.9f, 0.91f, 0.93f, 1}),   // blue over white
        livery({0.22f, 0.58f, 0.26f, 1}, {0.16f, 0.17f, 0.18f, 1}),  // green over black
        livery({0.95f, 0.78f, 0.12f, 1}, {0.15f, 0.15f, 0.16f, 1}),  // yellow over black
        livery({0.52f, 0.26f, 0.72f, 1}, {0.7f, 0.72f, 0.75f, 1}),   // purple over silver
    };
    p.burntOut = sky::Texture::noise(64, 6, {0.05f, 0.05f, 0.05f, 1}, {0.25f, 0.2f, 0.17f, 1}, 7);
    return p;
  }();
  return paints;
}

// Searches depth first and stops at the first match. An armour object without a mesh renderer
// doesn't end the search: its children are tried next.
std::shared_ptr<sky::Material> robotArmour(const sky::GameObject& robot) {
  if (robot.name == robot_parts::kArmourName)
    if (const auto* renderer = robot.get<sky::MeshRenderer>()) return renderer->settings().material;
  for (const sky::GameObject* child : robot.children())
    if (auto material = robotArmour(*child)) return material;
  return nullptr;
}
