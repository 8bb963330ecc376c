#include "content/robot/player_camera.h"

#include "hero/shake_camera.h"
#include "platform/render/camera.h"
#include "state/object_names.h"
#include "state/tags.h"

sky::GameObject& buildPlayerCamera(sky::Scene& scene) {
  sky::GameObject& camera = scene.create(object_names::kMainCamera);
  camera.tag = tags::kMainCamera;
  // The lens shakes on a child: the follow camera places the rig every frame,
  // and the shake adds to that pose instead of being overwritten by it.
  sky::GameObject& lens = scene.create(kLensName, &camera);
  lens.add<ShakeCamera>();
  lens.add<sky::Camera>();
  return camera;
}

sky::GameObject& buildCityCamera(sky::Scene& scene) {
  sky::GameObject& camera = buildPlayerCamera(scene);
  auto& lens = *camera.getInChildren<sky::Camera>(true);
  sky::Camera::Settings view = lens.settings();
  view.fieldOfView = 70;
  view.farClip = 900;
  view.clearColour = glm::vec4(kCitySky, 1);
  lens.setSettings(view);
  return camera;
}
