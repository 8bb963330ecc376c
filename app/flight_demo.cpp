/*
 * Flies the robot by pressing named buttons and axes on the input service. onStart looks up the
 * robot, then starts two sequences side by side: fly plays the timed script, and report prints the
 * robot's place in an endless loop. fly starts pressFly and look without awaiting them, so its own
 * waits alone set the timing.
 */
#include "app/flight_demo.h"

#include <fmt/format.h>

#include "hero/hero_ctrl.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "state/input_names.h"
#include "state/tags.h"

namespace {
constexpr double kReportEvery = 0.25;
}

void FlightDemo::onStart() {
  sky::GameObject* player = scene().findWithTag(tags::kPlayer);
  hero_ = player ? player->get<HeroCtrl>() : nullptr;
  if (!hero_ || !engine().service<sky::Input>()) {
    sky::log::error("Flight demo: this scene has no robot or no input to fly it with");
    if (onNothingToFly) onNothingToFly();
    return;
  }
  startSequence("fly", fly());
  startSequence("report", report());
}

// The button stays down across two frame waits, so press and release never land in the same frame.
sky::Sequence FlightDemo::pressFly() {
  sky::Input& input = *engine().service<sky::Input>();
  input.pressButton(input_names::kFly);
  co_await sky::nextFrame();
  co_await sky::nextFrame();
  input.releaseButton(input_names::kFly);
}

// The delta is added once a frame, so the total drag depends on the frame rate: 0.15 for 0.5 s at
// 60 frames a second adds up to about 4.5.
sky::Sequence FlightDemo::look(float perFrame, double seconds) {
  sky::Input& input = *engine().service<sky::Input>();
  for (const double until = time().time + seconds; time().time < until;) {
    input.addAxisDelta(input_names::kVerticalTouch, perFrame);
    co_await sky::nextFrame();
  }
}

sky::Sequence FlightDemo::fly() {
  sky::Input& input = *engine().service<sky::Input>();
  co_await sky::wait(0.5);
  fmt::print("take off\n");
  startSequence(pressFly());
  co_await sky::wait(1.0);
  startSequence(look(0.15f, 0.5));  // tilt the view up a little: forward climbs
  co_await sky::wait(0.5);
  fmt::print("fly forward for 2 s\n");
  // Set once and put back to 0 after the wait, unlike the per-frame deltas of look.
  input.setAxis(input_names::kVertical, 1);
  co_await sky::wait(2.0);
  input.setAxis(input_names::kVertical, 0);
  startSequence(look(-1.2f, 0.6));  // and look down at the streets
  co_await sky::wait(1.5);
  fmt::print("land\n");
  startSequence(pressFly());
}

sky::Sequence FlightDemo::report() {
  for (;;) {
    if (hero_) {
      const glm::vec3 p = hero_->transform().position();
      fmt::print("[{:5.2f} s] robot at ({:6.2f}, {:6.2f}, {:6.2f}) {}\n", time().time, p.x, p.y, p.z,
                 hero_->PlayerState() ? "flying" : (hero_->Grounded() ? "on the ground" : "in the air"));
    }
    co_await sky::wait(kReportEvery);
  }
}
