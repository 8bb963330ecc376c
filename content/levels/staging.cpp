/*
 * Places bare child objects and cut-scene cameras for the level builders. Positions and rotations
 * are written as local ones, so they count from the parent.
 */
#include "content/levels/staging.h"

#include "platform/render/camera.h"

namespace level_parts {

// Turning about +y by 90 degrees carries +z onto +x, which is the sense all yaws here use.
glm::quat yawRotation(float yaw) { return glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)); }

sky::GameObject& point(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                       float yaw) {
  sky::GameObject& p = scene.create(name, &parent);
  p.transform().localPosition = at;
  p.transform().localRotation = yawRotation(yaw);
  return p;
}

// The eye and the target must differ, and the view must not run straight up or down, or the look
// rotation has no direction to work from.
sky::GameObject& cutSceneCamera(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 eye,
                                glm::vec3 target, int depth) {
  sky::GameObject& camera = scene.create(name, &parent);
  camera.transform().localPosition = eye;
  // The camera looks along its +z; quatLookAt looks along -z, so it is given the way back.
  camera.transform().localRotation = glm::quatLookAt(glm::normalize(eye - target), glm::vec3(0, 1, 0));
  camera.add<sky::Camera>(sky::Camera::Settings{
      .fieldOfView = 55, .farClip = 900, .clearColour = {0.62f, 0.74f, 0.86f, 1}, .depth = depth});
  return camera;
}

}  // namespace level_parts
