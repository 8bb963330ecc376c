#include "hero/hero_camera.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "hero/hero_camera_clearance.h"
#include "hero/hero_ctrl.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "platform/ui/menu_screen.h"
#include "state/input_names.h"
#include "state/object_names.h"

namespace {

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};
const glm::vec3 kRight{1.0f, 0.0f, 0.0f};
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
  float delta = std::fmod(to - from, 360.0f);
  if (delta < 0) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return from + delta * clamp01(t);
}

float clampAngle(float angle, float lo, float hi) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return clampTo(angle, lo, hi);
}

// A wall nearer than the camera pulls it in at once; it eases back out, at
// `ease` of the way each frame, once the view clears.
void follow(float& current, float wanted, std::optional<float> blocked, float ease) {
  if (blocked && *blocked <= current) {
    current = *blocked;
    return;
  }
  current += ((blocked ? *blocked : wanted) - current) * ease;
}

sky::GameObject* findBelow(const sky::GameObject& root, std::string_view name) {
  for (sky::GameObject* child : root.children()) {
    if (child->name == name) return child;
    if (sky::GameObject* found = findBelow(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void HeroCamera::handles(sky::HandleFields& fields) const {
  fields.required("cam", cam, sky::kSceneWide).optional("headBone", headBone);
}

void HeroCamera::onStart() {
  State& s = *state_;
  s.hero = &transform();
  s.hCtrl = gameObject().get<HeroCtrl>();
  if (cam) {
    const glm::quat q = cam->transform().rotation();
    s.xAngl = headingOf(q);
    s.yAngl = pitchOf(q);
  }
  s.curDist = s.desDist = s.finalDist = heroDistance;
  s.curSide = std::abs(shoulderOffset);
  // In flight the pointer hides, unless a screen is already open over the start.
  if (auto* in = engine().service<sky::Input>(); in && sky::MenuScreen::openCount() == 0)
    in->setCursorVisible(false);
  if (!headBone) headBone = findBelow(gameObject(), object_names::kHeadBone);
}

void HeroCamera::onLateUpdate() {
  readInput();
  if (!state_->hero || !cam) return;
  chooseMode();
  switch (camState) {
    case CameraState::FirstPerson: firstPersonStep(); break;
    case CameraState::ThirdPerson:
    case CameraState::Orbit: thirdPersonStep(); break;
  }
}

void HeroCamera::readInput() {
  State& s = *state_;
  const sky::Input* in = engine().service<sky::Input>();
  if (!in) {
    s.camInput = CamInput{};
    return;
  }
  s.camInput.doFPS = in->keyDown(sky::Key::Num1);
  s.camInput.doOrbit = in->keyDown(sky::Key::Num2);
  s.camInput.do3rdP = in->keyDown(sky::Key::Num3);
  s.camInput.doLShift = in->key(sky::Key::LeftShift);
  s.camInput.mX = in->axis(input_names::kHorizontalTouch);
  s.camInput.mY = in->axis(input_names::kVerticalTouch);
}

void HeroCamera::chooseMode() {
  State& s = *state_;
  if (s.camInput.doFPS) {
    setFieldOfView(kFirstPersonFov);
    camState = CameraState::FirstPerson;
  } else if (s.camInput.doOrbit) {
    setFieldOfView(kThirdPersonFov);
    camState = CameraState::Orbit;
  } else if (s.camInput.do3rdP) {
    setFieldOfView(kThirdPersonFov);
    camState = CameraState::ThirdPerson;
  } else if (useIdleOrbit) {
    HeroCtrl* ctrl = s.hCtrl.get();
    if (!ctrl) return;  // nothing tells whether the robot stands still
    if (ctrl->h == 0 && ctrl->v == 0) {
      ctrl->canRotate = false;
      camState = CameraState::Orbit;
    } else if (camState == CameraState::Orbit) {
      turnHeroToCamera();
      ctrl->canRotate = true;
      camState = CameraState::ThirdPerson;
    }
  }
}

void HeroCamera::setFieldOfView(float degrees) {
  sky::Camera* c = cam->getInChildren<sky::Camera>(true);
  if (!c) return;
  sky::Camera::Settings lens = c->settings();
  lens.fieldOfView = degrees;
  c->setSettings(lens);
}

// Leaving the orbit: the robot faces where the player was looking.
void HeroCamera::turnHeroToCamera() {
  const glm::quat facing = eulerRotation(0, headingOf(cam->transform().rotation()));
  const float t = clamp01(static_cast<float>(time().deltaTime) * kTurnToCameraRate);
  state_->hero->setRotation(glm::slerp(state_->hero->rotation(), facing, t));
}

void HeroCamera::thirdPersonStep() {
  State& s = *state_;
  const auto dt = static_cast<float>(time().deltaTime);
  sky::Transform& camT = cam->transform();

  s.desDist -= s.camInput.mSW * dt * static_cast<float>(zoomRate) * std::abs(s.desDist);
  s.desDist = clampTo(s.desDist, minDistance, maxDistance);
  s.finalDist = s.desDist;

  if (camState == CameraState::ThirdPerson)
    s.xAngl = lerpAngle(headingOf(camT.rotation()), headingOf(s.hero->rotation()), rotationDampening * dt);
  else
    s.xAngl += s.camInput.mX * xSpeed * kAngleInputScale;

  s.yAngl = clampAngle(s.yAngl, static_cast<float>(minAngleY), static_cast<float>(maxAngleY));
  const glm::quat rotation = eulerRotation(s.yAngl, s.xAngl);

  const glm::vec3 offset{0.0f, -heroHeight / 1.2f, 0.0f};
  const glm::vec3 position = clearEye(s.hero->position() - offset, rotation);
  if (!s.camInput.doLShift) applyVerticalInput();
  camT.setRotation(rotation);
  camT.setPosition(position);
}

// Where the eye may go: over the shoulder and back from `pivot`, as far as the
// lens stays clear of walls, then out of the robot's own bounds.
glm::vec3 HeroCamera::clearEye(const glm::vec3& pivot, const glm::quat& rotation) {
  State& s = *state_;
  const glm::vec3 back = -(rotation * kForward);
  const glm::vec3 right = rotation * kRight;
  const float ease = clamp01(static_cast<float>(time().deltaTime) * zoomDampening);
  const auto* physics = engine().service<sky::PhysicsWorld>();
  const float lens = camera_clearance::lensRadius(cam->getInChildren<sky::Camera>(true), offsetFromWall);
  const float reach = std::abs(shoulderOffset);
  const glm::vec3 side = shoulderOffset >= 0 ? right : -right;
  std::optional<float> sideBlocked, backBlocked;
  if (physics) {
    const float room =
        camera_clearance::roomAlong(*physics, pivot, side, reach, lens, collisionLayers, gameObject());
    if (room < reach) sideBlocked = room;
  }
  follow(s.curSide, reach, sideBlocked, ease);
  const glm::vec3 shoulder = pivot + side * s.curSide;
  if (physics)
    backBlocked =
        camera_clearance::blockedAt(*physics, shoulder, back, s.desDist, lens, collisionLayers, gameObject());
  if (backBlocked) s.finalDist = *backBlocked;
  follow(s.curDist, s.desDist, backBlocked, ease);
  const glm::vec3 eye = shoulder + back * s.curDist;
  return camera_clearance::outsideOf({s.hero->position(), heroTop, heroRadius}, eye, lens);
}

void HeroCamera::firstPersonStep() {
  State& s = *state_;
  sky::Transform& camT = cam->transform();
  s.xAngl = headingOf(s.hero->rotation());
  s.yAngl = clampAngle(s.yAngl, static_cast<float>(minAngleY) / 1.5f, static_cast<float>(maxAngleY) / 1.1f);
  s.desDist = fpsCamDist;
  const glm::quat rotation = eulerRotation(s.yAngl, s.xAngl);
  const glm::vec3 eye = headBone ? headBone->transform().position() : s.hero->position();
  const glm::vec3 position = eye - camT.forward() * s.desDist + camT.up() * (heroHeight / 4.0f);
  applyVerticalInput();
  camT.setRotation(rotation);
  camT.setPosition(position);
}

// Takes effect from the next frame's step.
void HeroCamera::applyVerticalInput() {
  const float change = state_->camInput.mY * ySpeed * kAngleInputScale;
  state_->yAngl += invertMouseY ? change : -change;
}
