/*
 * Turns a finger's press, drag and lift into a pair of axis values and feeds them to the Input. A
 * press fixes the base and passes its point on to drag, which works out knob and value and then
 * publishes. The first publish while active claims an axis source, which is reused until the
 * joystick is disabled.
 */
#include "platform/input/joystick.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/log.h"

namespace sky {
namespace {

Joystick::Settings checked(Joystick::Settings s) {
  const Joystick::Settings defaults;
  // Written as a negated comparison so that NaN fails too; infinity needs its own test.
  if (!(s.radius > 0) || !std::isfinite(s.radius)) {
    log::warn("Joystick radius {} is not a positive size; using {}", s.radius, defaults.radius);
    s.radius = defaults.radius;
  }
  if (!(s.deadZone >= 0 && s.deadZone < 1)) {
    log::warn("Joystick dead zone {} is outside 0..1; using {}", s.deadZone, defaults.deadZone);
    s.deadZone = defaults.deadZone;
  }
  return s;
}

}  // namespace

Joystick::Joystick(Settings settings) : settings_(checked(std::move(settings))) {}

void Joystick::setSettings(Settings settings) {
  // Must come before the swap: the zeros have to reach the old axis names, or those would keep
  // their last value.
  lift();
  settings_ = checked(std::move(settings));
}

bool Joystick::press(glm::vec2 point) {
  if (state_->held || !isActiveAndEnabled()) return false;
  if (!settings_.floating && glm::length(point - settings_.center) > settings_.radius) return false;
  state_->held = true;
  state_->base = settings_.floating ? point : settings_.center;
  drag(point);
  return true;
}

void Joystick::drag(glm::vec2 point) {
  if (!state_->held) return;
  glm::vec2 offset = point - state_->base;
  // A bad point leaves the knob and value where they were.
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
  float length = glm::length(offset);
  if (length > settings_.radius) {
    offset *= settings_.radius / length;
    length = settings_.radius;
  }
  state_->knob = offset;
  const float travel = std::min(1.0f, length / settings_.radius);
  if (travel <= settings_.deadZone) {
    state_->raw = {0, 0};
  } else {
    // Rescaled so the value grows from 0 at the dead zone's edge instead of jumping. With radius
    // 100 and dead zone 0.1, a drag 55 to the right gives travel 0.55, scaled 0.5 and raw (0.5,
    // 0). Travel above the dead zone also means length is not zero in the division.
    const float scaled = (travel - settings_.deadZone) / (1 - settings_.deadZone);
    state_->raw = glm::vec2(offset.x, -offset.y) / length * scaled;  // canvas y runs down
  }
  publish();
}

void Joystick::lift() {
  const bool was = state_->held;
  state_->held = false;
  state_->knob = state_->raw = {0, 0};
  if (was) publish();
}

void Joystick::setStopMovement(bool stop) {
  if (stop == stopMovement_) return;
  stopMovement_ = stop;
  publish();
}

// Stopping only masks raw, so a finger still held counts again once the stop ends, without a new
// drag.
glm::vec2 Joystick::value() const { return state_->held && !stopMovement_ ? state_->raw : glm::vec2(0, 0); }

Input* Joystick::input() const { return gameObject().scene().engine().service<Input>(); }

void Joystick::publish() {
  if (!state_->sourceOwner) {
    // Keeps a disabled joystick from claiming a source again, for example through setStopMovement.
    if (!isActiveAndEnabled()) return;
    state_->sourceOwner = input();
    if (!state_->sourceOwner) return;  // no input service (a run without a window): read it directly
    state_->source = state_->sourceOwner->addAxisSource();
  }
  const glm::vec2 v = value();
  if (!settings_.horizontalAxis.empty())
    state_->sourceOwner->setSourceAxis(state_->source, settings_.horizontalAxis, v.x);
  if (!settings_.verticalAxis.empty())
    state_->sourceOwner->setSourceAxis(state_->source, settings_.verticalAxis, v.y);
}

void Joystick::onDisable() {
  // Lift first, while the source can still take the zeros; clearing the owner then makes the next
  // publish claim a new source.
  lift();
  if (state_->sourceOwner) state_->sourceOwner->removeAxisSource(state_->source);
  state_->sourceOwner = nullptr;
  state_->source = -1;
}

}  // namespace sky
