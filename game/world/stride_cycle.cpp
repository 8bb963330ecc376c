#include "world/stride_cycle.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation.h"
#include "platform/game_object.h"
#include "platform/handle_fields.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace {

constexpr float kStill = 0.15f;       // metres per second below which a person stands
constexpr float kFullSwing = 1.1f;    // metres per second where the swing is at its full
constexpr float kTeleport = 3.0f;     // metres in one frame: placed there, not walked
constexpr float kSpeedEase = 8.0f;    // per second: how fast the measured speed follows
constexpr float kSwingEase = 5.0f;    // per second: how fast a stride starts and settles
constexpr float kUprightCos = 0.85f;  // the figure leaning further than ~30 degrees is down
constexpr float kTwoPi = 6.2831853f;

// Degrees at a full swing, walking and running.
struct Swing {
  float hip, kneeBase, knee, arm, elbowBase, elbow;
};
constexpr Swing kWalk{26, 6, 40, 22, 12, 16};
constexpr Swing kRun{42, 16, 85, 40, 78, 18};

float ease(float from, float to, float rate, float dt) {
  return from + (to - from) * std::min(1.0f, rate * dt);
}

glm::quat pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

}  // namespace

void StrideCycle::handles(sky::HandleFields& fields) const {
  fields.optional("figure", figure)
      .optional("leftArm", arms[0])
      .optional("rightArm", arms[1])
      .optional("leftForearm", forearms[0])
      .optional("rightForearm", forearms[1])
      .optional("leftLeg", legs[0])
      .optional("rightLeg", legs[1])
      .optional("leftShin", shins[0])
      .optional("rightShin", shins[1]);
}

void StrideCycle::onStart() {
  State& s = *state_;
  const Pair* pairs[] = {&arms, &forearms, &legs, &shins};
  for (size_t p = 0; p < 4; ++p)
    for (size_t side = 0; side < 2; ++side) {
      Limb& limb = s.limbs[p * 2 + side];
      limb.pivot = (*pairs[p])[side];
      if (sky::GameObject* o = limb.pivot.get()) limb.rest = o->transform().localRotation;
    }
  s.last = transform().position();
}

bool StrideCycle::mayStride() const {
  if (const sky::GameObject* f = figure.get()) {
    const glm::vec3 up = f->transform().localRotation * glm::vec3(0, 1, 0);
    if (up.y < kUprightCos) return false;
  }
  const auto* clips = gameObject().get<sky::Animation>();
  return !(clips && clips->isPlaying());
}

void StrideCycle::onLateUpdate() {
  State& s = *state_;
  const auto dt = static_cast<float>(time().deltaTime);
  if (dt <= 0) return;
  const glm::vec3 now = transform().position();
  float moved = glm::length(glm::vec2(now.x - s.last.x, now.z - s.last.z));
  s.last = now;
  if (moved > kTeleport) moved = 0;

  s.speed = ease(s.speed, moved / dt, kSpeedEase, dt);
  const bool striding = s.speed > kStill && mayStride();
  s.gait = !striding ? Gait::Still : s.speed > runSpeed ? Gait::Run : Gait::Walk;
  s.swing = ease(s.swing, striding ? std::min(1.0f, s.speed / kFullSwing) : 0.0f, kSwingEase, dt);
  s.run = ease(s.run, s.gait == Gait::Run ? 1.0f : 0.0f, kSwingEase, dt);
  if (striding) s.phase += moved / std::max(0.1f, glm::mix(walkStride, runStride, s.run));
  pose();
}

void StrideCycle::pose() {
  State& s = *state_;
  auto mixed = [&](float walk, float run) { return glm::mix(walk, run, s.run) * s.swing; };
  const float hip = mixed(kWalk.hip, kRun.hip), kneeBase = mixed(kWalk.kneeBase, kRun.kneeBase),
              knee = mixed(kWalk.knee, kRun.knee), arm = mixed(kWalk.arm, kRun.arm),
              elbowBase = mixed(kWalk.elbowBase, kRun.elbowBase), elbow = mixed(kWalk.elbow, kRun.elbow);
  const float at = kTwoPi * static_cast<float>(s.phase - std::floor(s.phase));
  for (size_t side = 0; side < 2; ++side) {
    // The right side half a cycle behind the left; each arm swings against its leg.
    const float p = at + static_cast<float>(side) * kTwoPi / 2;
    const float forward = std::sin(p), lifting = std::cos(p);
    const float angles[4] = {arm * forward,                                    // positive: back
                             -(elbowBase + elbow * std::max(0.0f, -forward)),  // the hand forward
                             -hip * forward,                                   // the leg forward
                             kneeBase + knee * std::max(0.0f, lifting)};       // the foot back
    for (size_t part = 0; part < 4; ++part) {
      const Limb& limb = s.limbs[part * 2 + side];
      if (sky::GameObject* o = limb.pivot.get())
        o->transform().localRotation = limb.rest * pitch(angles[part]);
    }
  }
}
