#pragma once
// The player camera, placed behind the robot after every frame's updates. It
// follows the robot's heading, tilts with the vertical look-pad drag, circles
// freely while the robot stands still and pulls in when a wall comes between
// the robot and the camera. Behind the robot it sits over its right shoulder, so
// the robot never hides the crosshair. The whole lens keeps clear of walls and
// of the robot itself. Keys 1, 2 and 3 pick first person, orbit and third
// person. It moves the rig (`cam`); the lens and its shake sit below the rig. The flight code sets the
// vertical angle limits: wide in flight, fixed on the ground.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"

class HeroCtrl;

namespace sky {
class Camera;
class Transform;
}  // namespace sky

class HeroCamera : public sky::Component {
 public:
  enum class CameraState { FirstPerson = 0, ThirdPerson = 1, Orbit = 2 };

  // What the camera reads from the player, refreshed every frame.
  struct CamInput {
    float mX = 0, mY = 0;
    float mSW = 0;  // zoom wheel: the game has none, it stays 0
    bool doFPS = false, do3rdP = false, doOrbit = false, doLShift = false;
  };

  uint32_t collisionLayers = 0xffffffffu;  // what the camera may not pass through
  float heroHeight = 2;
  float heroDistance = 5;
  float minDistance = 2;
  float maxDistance = 10;
  int zoomRate = 200;
  float zoomDampening = 5;
  float xSpeed = 200;
  float ySpeed = 200;
  bool invertMouseY = false;
  float rotationDampening = 3;
  float offsetFromWall = 0.1f;  // kept between the lens's near plane and a wall
  float shoulderOffset = 2.0f;  // sideways, to the right of the view; 0 puts the robot in the middle
  float heroRadius = 0.8f;      // the robot's reach round its middle, arms and gun included
  float heroTop = 2.5f;         // the top of its head above its feet
  float fpsCamDist = -0.15f;
  bool useIdleOrbit = true;
  CameraState camState = CameraState::ThirdPerson;
  sky::Handle<sky::GameObject> cam;  // the camera rig that is moved
  sky::Handle<sky::GameObject>
      headBone;  // first-person eye; found by name (object_names::kHeadBone) when empty
  // Vertical angle limits in degrees (the flight code rewrites them).
  int minAngleY = -50;
  int maxAngleY = 60;

  const CamInput& input() const { return state_->camInput; }

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onStart() override;
  void onLateUpdate() override;

 private:
  void readInput();
  void chooseMode();
  void setFieldOfView(float degrees);
  void turnHeroToCamera();
  void thirdPersonStep();
  glm::vec3 clearEye(const glm::vec3& pivot, const glm::quat& rotation);
  void firstPersonStep();
  void applyVerticalInput();

  // Found or worked out while running; a copy finds its robot and angles when it starts.
  struct State {
    sky::Transform* hero = nullptr;
    sky::Handle<HeroCtrl> hCtrl;
    float xAngl = 0;  // heading, degrees
    float yAngl = 0;  // vertical angle, degrees (positive looks down)
    float curDist = 0;
    float desDist = 0;
    float finalDist = 0;
    float curSide = 0;  // how far over the shoulder the camera sits now
    CamInput camInput;
  };
  sky::Fresh<State> state_;
};
