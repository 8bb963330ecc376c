/*
 * Places the camera around the robot, or at its head, once a frame after the other updates. Input
 * is read first, then the mode is chosen, then one of two steps turns the kept angles and distance
 * into a position and rotation. Those angles and distances live on between frames, so each step
 * continues from where the last one left off. It works both ways with HeroCtrl: this code switches
 * `canRotate` there, and HeroCtrl writes the pitch limits here.
 */
#include "hero/hero_camera.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "hero/hero_ctrl.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace {

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr float kAngleInputScale = 0.02f;  // degrees per pixel of drag, per unit of speed
constexpr float kTurnToCameraRate = 35.0f;
constexpr float kFirstPersonFov = 80.0f;
constexpr float kThirdPersonFov = 70.0f;

float clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

// Clamps without assuming lo <= hi (a scene may set the limits either way round).
float clampTo(float value, float lo, float hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

// Pitch about x (positive looks down), then heading about y; degrees.
glm::quat eulerRotation(float pitch, float heading) {
  return glm::angleAxis(glm::radians(heading), kUp) * glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
}

// The heading of a rotation, degrees in (-180, 180].
float headingOf(const glm::quat& q) {
  // Measured from +z towards +x: a forward of (1, 0, 0) gives 90.
  const glm::vec3 f = q * kForward;
  if (std::abs(f.y) < 0.9999f) return glm::degrees(std::atan2(f.x, f.z));
  const glm::vec3 r = q * glm::vec3(1, 0, 0);  // looking straight up or down: the right side tells
  return glm::degrees(std::atan2(-r.z, r.x));
}

// The vertical angle of a rotation, degrees in [-90, 90], positive looking down.
float pitchOf(const glm::quat& q) {
  const glm::vec3 f = q * kForward;
  return glm::degrees(std::asin(std::clamp(-f.y, -1.0f, 1.0f)));
}

// From `from` towards `to` by t, the shortest way round.
float lerpAngle(float from, float to, float t) {
  // From 350 to 10 the difference is -340, which becomes 20, so half way is 360 and not 180. The
  // result may leave the 0..360 range, which does not matter to the rotation built from it.
  float delta = std::fmod(to - from, 360.0f);
  if (delta < 0) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return from + delta * clamp01(t);
}

// Takes off one turn at most before clamping: 370 is treated as 10, while 360 itself stays.
float clampAngle(float angle, float lo, float hi) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return clampTo(angle, lo, hi);
}

// Depth first, so the first match down one branch wins over a later sibling. The root itself is
// not tested.
sky::GameObject* findBelow(const sky::GameObject& root, std::string_view name) {
  for (sky::GameObject* child : root.children()) {
    if (child->name == name) return child;
    if (sky::GameObject* found = findBelow(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

// Copies the settings and handles but not the running state (`hero`, `hCtrl`, the angles and
// distances), which onStart sets for the copy. A new setting has to be added to this list, or
// copies will silently start with its default.
HeroCamera::HeroCamera(const HeroCamera& other)
    : Component(other),
      collisionLayers(other.collisionLayers),
      heroHeight(other.heroHeight),
      heroDistance(other.heroDistance),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      zoomRate(other.zoomRate),
      zoomDampening(other.zoomDampening),
      xSpeed(other.xSpeed),
      ySpeed(other.ySpeed),
      invertMouseY(other.invertMouseY),
      rotationDampening(other.rotationDampening),
      offsetFromWall(other.offsetFromWall),
      fpsCamDist(other.fpsCamDist),
      useIdleOrbit(other.useIdleOrbit),
      camState(other.camState),
      cam(other.cam),
      headBone(other.headBone),
      minAngleY(other.minAngleY),
      maxAngleY(other.maxAngleY) {}

void HeroCamera::checkSetup(sky::SetupCheck& check) const { check.require(cam, "cam"); }

// Until this runs, the copy's handles are those of the original, so it would move the original's
// camera.
void HeroCamera::onCloned(const sky::CloneMap& map) {
  cam = map.remap(cam);
  headBone = map.remap(headBone);
}

void HeroCamera::onStart() {
  hero = &transform();
  hCtrl = gameObject().get<HeroCtrl>();
  // Starting from the camera's present rotation keeps the orbit from jumping on its first frame.
  if (cam) {
    const glm::quat q = cam->transform().rotation();
    xAngl = headingOf(q);
    yAngl = pitchOf(q);
  }
  curDist = desDist = finalDist = heroDistance;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
  if (!headBone) headBone = findBelow(gameObject(), "head");
}

void HeroCamera::onLateUpdate() {
  readInput();
  if (!hero || !cam) return;
  chooseMode();
  switch (camState) {
    case CameraState::FirstPerson: firstPersonStep(); break;
    case CameraState::ThirdPerson:
    case CameraState::Orbit: thirdPersonStep(); break;
  }
}

void HeroCamera::readInput() {
  const sky::Input* in = engine().service<sky::Input>();
  if (!in) {
    // Clearing the input stops the last drag from turning the camera on and on.
    camInput = CamInput{};
    return;
  }
  camInput.doFPS = in->keyDown(sky::Key::Num1);
  camInput.doOrbit = in->keyDown(sky::Key::Num2);
  camInput.do3rdP = in->keyDown(sky::Key::Num3);
  camInput.doLShift = in->key(sky::Key::LeftShift);
  camInput.mX = in->axis("Horizontal_Touch");
  camInput.mY = in->axis("Vertical_Touch");
}

void HeroCamera::chooseMode() {
  // The keys come before the idle orbit but win only in the frame they are pressed. With
  // `useIdleOrbit` on, a later frame in which the robot stands still goes to Orbit again.
  if (camInput.doFPS) {
    setFieldOfView(kFirstPersonFov);
    camState = CameraState::FirstPerson;
  } else if (camInput.doOrbit) {
    setFieldOfView(kThirdPersonFov);
    camState = CameraState::Orbit;
  } else if (camInput.do3rdP) {
    setFieldOfView(kThirdPersonFov);
    camState = CameraState::ThirdPerson;
  } else if (useIdleOrbit) {
    HeroCtrl* ctrl = hCtrl.get();
    if (!ctrl) return;  // nothing tells whether the robot stands still
    if (ctrl->h == 0 && ctrl->v == 0) {
      // Keeps the robot from turning on the spot in its base step while the camera circles it.
      ctrl->canRotate = false;
      camState = CameraState::Orbit;
    } else if (camState == CameraState::Orbit) {
      // Happens in one frame per exit, since the state changes just below. It must come before the
      // third person step, which pulls the camera round to the robot's heading.
      turnHeroToCamera();
      ctrl->canRotate = true;
      camState = CameraState::ThirdPerson;
    }
  }
}

void HeroCamera::setFieldOfView(float degrees) {
  sky::Camera* c = cam->getInChildren<sky::Camera>(true);
  if (!c) return;
  // Changes a copy of the present settings, so the rest of the lens stays as it was.
  sky::Camera::Settings lens = c->settings();
  lens.fieldOfView = degrees;
  c->setSettings(lens);
}

// Leaving the orbit: the robot faces where the player was looking.
void HeroCamera::turnHeroToCamera() {
  const glm::quat facing = eulerRotation(0, headingOf(cam->transform().rotation()));
  // At 60 frames a second this is 35 / 60, about 0.58 of the way; frames longer than 1/35 s turn
  // the robot fully.
  const float t = clamp01(static_cast<float>(time().deltaTime) * kTurnToCameraRate);
  hero->setRotation(glm::slerp(hero->rotation(), facing, t));
}

void HeroCamera::thirdPersonStep() {
  const auto dt = static_cast<float>(time().deltaTime);
  sky::Transform& camT = cam->transform();

  desDist -= camInput.mSW * dt * static_cast<float>(zoomRate) * std::abs(desDist);
  desDist = clampTo(desDist, minDistance, maxDistance);
  finalDist = desDist;

  // Third person eases from the camera's actual heading to the robot's, while the orbit adds the
  // drag to the kept angle.
  if (camState == CameraState::ThirdPerson)
    xAngl = lerpAngle(headingOf(camT.rotation()), headingOf(hero->rotation()), rotationDampening * dt);
  else
    xAngl += camInput.mX * xSpeed * kAngleInputScale;

  // Brings last frame's vertical input within the limits before it is used. HeroCtrl's ground
  // limits are both 5, which pins the pitch at 5 degrees.
  yAngl = clampAngle(yAngl, static_cast<float>(minAngleY), static_cast<float>(maxAngleY));
  const glm::quat rotation = eulerRotation(yAngl, xAngl);

  const glm::vec3 heroPos = hero->position();
  // Negative because it is subtracted below, so it raises the camera: a `heroHeight` of 6 lifts it
  // by 5.
  const glm::vec3 offset{0.0f, -heroHeight / 1.2f, 0.0f};
  const glm::vec3 desired = heroPos - (rotation * kForward * desDist + offset);

  // A wall between the robot's head and the camera pulls the camera in at once;
  // it eases back out when the view clears.
  bool snapped = false;
  if (const auto* physics = engine().service<sky::PhysicsWorld>()) {
    const glm::vec3 lookAt = heroPos + glm::vec3(0.0f, heroHeight, 0.0f);
    const glm::vec3 probeEnd = desired - kUp + kForward;
    if (const auto hit = physics->linecast(lookAt, probeEnd, collisionLayers)) {
      finalDist = glm::distance(lookAt, hit->point) - offsetFromWall;
      // With a hit 4 away and an offset of 0.5, a camera at 5 snaps to 3.5, while one already at 3
      // eases out to 3.5.
      if (finalDist <= curDist) {
        curDist = finalDist;
        snapped = true;
      }
    }
  }
  // The clamp keeps a long frame from overshooting the target distance.
  if (!snapped) curDist += (finalDist - curDist) * clamp01(dt * zoomDampening);

  const glm::vec3 position = heroPos - (rotation * kForward * curDist + offset);
  if (!camInput.doLShift) applyVerticalInput();
  camT.setRotation(rotation);
  camT.setPosition(position);
}

void HeroCamera::firstPersonStep() {
  sky::Transform& camT = cam->transform();
  xAngl = headingOf(hero->rotation());
  // Tighter than in third person: limits of -50 and 60 become about -33 and 54.5.
  yAngl = clampAngle(yAngl, static_cast<float>(minAngleY) / 1.5f, static_cast<float>(maxAngleY) / 1.1f);
  desDist = fpsCamDist;
  const glm::quat rotation = eulerRotation(yAngl, xAngl);
  const glm::vec3 eye = headBone ? headBone->transform().position() : hero->position();
  // The camera's axes are read before its new rotation is set, so they are those of the previous
  // frame.
  const glm::vec3 position = eye - camT.forward() * desDist + camT.up() * (heroHeight / 4.0f);
  applyVerticalInput();
  camT.setRotation(rotation);
  camT.setPosition(position);
}

// Takes effect from the next frame's step.
void HeroCamera::applyVerticalInput() {
  // Positive angles look down, so positive input looks up unless inverted. An input of 2 at a
  // `ySpeed` of 100 changes the pitch by 4 degrees.
  const float change = camInput.mY * ySpeed * kAngleInputScale;
  yAngl += invertMouseY ? change : -change;
}
