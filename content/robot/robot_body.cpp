/*
 * Assembles a robot as a tree of scene objects: bare parts form the skeleton the clips move, and
 * meshes hang on them as separate children. Parts are created from the root outwards because each
 * needs its parent, then they are dressed with the shared looks and one armour material made for
 * this robot. The returned struct points at the parts that callers go on to work with.
 */
#include "content/robot/robot_body.h"

#include <string>

#include "content/robot/robot_animations.h"
#include "content/robot/robot_looks.h"
#include "content/scenes/switched_off.h"
#include "platform/render/mesh_renderer.h"
#include "state/layers.h"
#include "state/object_names.h"

// The follow camera finds the first-person eye by name.
static_assert(std::string_view(robot_parts::kHead).ends_with(object_names::kHeadBone));

namespace robot_parts {

sky::GameObject& part(sky::Scene& scene, std::string_view path, sky::GameObject& parent, glm::vec3 at) {
  // The path gives only the name: "Body/Torso" becomes "Torso", and "MiniGun", with no slash, is
  // kept whole. The object hangs wherever `parent` says, so the caller must pass the parent that
  // the path describes, or the clips' paths won't lead to it.
  const size_t slash = path.rfind('/');
  sky::GameObject& p =
      scene.create(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)), &parent);
  p.transform().localPosition = at;
  p.layer = kRobotLayer;
  return p;
}

void shape(sky::Scene& scene, sky::GameObject& on, const std::shared_ptr<sky::Mesh>& mesh,
           const std::shared_ptr<sky::Material>& material, glm::vec3 at, glm::vec3 size, glm::quat turn,
           const char* name) {
  sky::GameObject& s = scene.create(name, &on);
  s.layer = kRobotLayer;
  s.transform().localPosition = at;
  s.transform().localRotation = turn;
  s.transform().localScale = size;
  s.add<sky::MeshRenderer>({.mesh = mesh, .material = material});
}

RobotBody robotBody(sky::Scene& scene, const char* name, const std::shared_ptr<sky::Texture>& paint) {
  sky::GameObject& robot = scene.create(name);
  robot.layer = kRobotLayer;

  // Positions are relative to the parent and add up: the right arm pivots at 1.0 + 0.55 + 0.3 =
  // 1.85 m, and the minigun, 0.75 m below that, sits at 1.1 m. The clips key the body and torso
  // heights as absolute local values, so a change to 1.0 or 0.55 has to be made there too.
  sky::GameObject& body = part(scene, kBody, robot, {0, 1.0f, 0});
  sky::GameObject& torso = part(scene, kTorso, body, {0, 0.55f, 0});
  sky::GameObject& head = part(scene, kHead, torso, {0, 0.55f, 0});
  sky::GameObject& armLeft = part(scene, kArmLeft, torso, {-0.55f, 0.3f, 0});
  sky::GameObject& armRight = part(scene, kArmRight, torso, {0.55f, 0.3f, 0});
  sky::GameObject& legLeft = part(scene, kLegLeft, body, {-0.22f, -0.1f, 0});
  sky::GameObject& legRight = part(scene, kLegRight, body, {0.22f, -0.1f, 0});
  sky::GameObject& miniGun = switchedOff(part(scene, "MiniGun", armRight, {0.05f, -0.75f, 0.3f}));
  sky::GameObject& launcher = switchedOff(part(scene, "RocketLauncher", torso, {-0.3f, 0.5f, -0.3f}));
  sky::GameObject& flameLeft = switchedOff(part(scene, "JetFlame_L", legLeft, {0, -0.95f, 0}));
  sky::GameObject& flameRight = switchedOff(part(scene, "JetFlame_R", legRight, {0, -0.95f, 0}));

  const RobotLooks& looks = robotLooks();
  // Each robot its own armour, so that painting one leaves the others as they are.
  const auto armour = sky::Material::make({1, 1, 1, 1}, paint);
  const glm::vec3 whole(1.0f);
  const glm::quat kNoTurn(1, 0, 0, 0);
  shape(scene, body, looks.hipsFrame, looks.frame, {0, 0, 0}, whole);
  shape(scene, body, looks.hipsArmour, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
  shape(scene, torso, looks.torsoArmour, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
  shape(scene, torso, looks.torsoFrame, looks.frame, {0, 0, 0}, whole);
  // The unit shape is squashed along Z into a flat disc on the chest; the other meshes here are
  // used at their own size.
  shape(scene, torso, looks.sphere, looks.glow, {0, 0.27f, 0.32f}, glm::vec3(0.2f, 0.2f, 0.08f));
  shape(scene, head, looks.headArmour, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
  shape(scene, head, looks.headFrame, looks.frame, {0, 0, 0}, whole);
  shape(scene, head, looks.visor, looks.glow, {0, 0, 0}, whole);
  for (sky::GameObject* arm : {&armLeft, &armRight}) {
    shape(scene, *arm, looks.armArmour, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
    shape(scene, *arm, looks.armFrame, looks.frame, {0, 0, 0}, whole);
  }
  for (sky::GameObject* leg : {&legLeft, &legRight}) {
    shape(scene, *leg, looks.legArmour, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
    shape(scene, *leg, looks.legFrame, looks.frame, {0, 0, 0}, whole);
  }
  shape(scene, miniGun, looks.gunHousing, looks.gunMetal, {0, 0, 0}, whole);
  // The barrel is a part of its own at the gun's origin, so it can be turned while the housing
  // stays still.
  sky::GameObject& barrel = part(scene, "Barrel", miniGun, {0, 0, 0});
  shape(scene, barrel, looks.gunBarrel, looks.gunMetal, {0, 0, 0}, whole);
  sky::GameObject& shellSpawn = part(scene, "ShellSpawn", miniGun, {0.12f, 0, 0});
  shellSpawn.transform().localRotation =
      glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));  // out to the right
  shape(scene, launcher, looks.podArmour, armour, {0, 0, 0}, whole, kNoTurn, kArmourName);
  shape(scene, launcher, looks.podTubes, looks.frame, {0, 0, 0}, whole);
  // The values are matched to RobotBody's fields by position, and all but the last are the same
  // pointer type, so a swapped pair would still compile. Keep this order in step with the struct.
  return {&robot,      &body,     &torso,     &armLeft,    &miniGun, &barrel,
          &shellSpawn, &launcher, &flameLeft, &flameRight, armour};
}

}  // namespace robot_parts
