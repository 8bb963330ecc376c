/*
 * Runs time-based changes of positions, floats and colours. The starting calls each fill in one
 * record and hand it to a common add step. The frame loop then moves each record's clock on, turns
 * elapsed time into eased progress and writes the blended value to the object or a callback.
 * Ending a tween only flags its record and lowers the live count; the record itself is dropped
 * once the pass is over, so callbacks can start and cancel tweens in mid-pass.
 */
#include "platform/motion/tweens.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/gtx/easing.hpp>
#include <utility>

#include "platform/game_object.h"

namespace sky {

float eased(Easing easing, float t) {
  t = std::clamp(t, 0.0f, 1.0f);  // GLM's curves assert their input is inside 0..1
  switch (easing) {
    case Easing::Linear: return t;
    case Easing::InQuad: return glm::quadraticEaseIn(t);
    case Easing::OutQuad: return glm::quadraticEaseOut(t);
    case Easing::InOutQuad: return glm::quadraticEaseInOut(t);
    case Easing::InCubic: return glm::cubicEaseIn(t);
    case Easing::OutCubic: return glm::cubicEaseOut(t);
    case Easing::InOutCubic: return glm::cubicEaseInOut(t);
    case Easing::InOutSine: return glm::sineEaseInOut(t);
  }
  return t;
}

TweenId Tweens::move(GameObject& object, glm::vec3 to, double seconds, Easing easing,
                     std::function<void()> onComplete) {
  Tween t;
  t.owner = &object;
  t.kind = Kind::Move;
  // The start is read once, here. If something else moves the object while the tween runs, the
  // next advance overwrites that with a point between this start and the target.
  t.from = glm::vec4(object.transform().position(), 0);
  t.to = glm::vec4(to, 0);
  t.duration = seconds;
  t.easing = easing;
  t.onComplete = std::move(onComplete);
  return add(std::move(t));
}

TweenId Tweens::value(GameObject& owner, float from, float to, double seconds,
                      std::function<void(float)> apply, Easing easing, std::function<void()> onComplete) {
  Tween t;
  t.owner = &owner;
  t.kind = Kind::Float;
  t.from.x = from;
  t.to.x = to;
  t.duration = seconds;
  t.easing = easing;
  t.applyFloat = std::move(apply);
  t.onComplete = std::move(onComplete);
  return add(std::move(t));
}

TweenId Tweens::colour(GameObject& owner, glm::vec4 from, glm::vec4 to, double seconds,
                       std::function<void(glm::vec4)> apply, Easing easing,
                       std::function<void()> onComplete) {
  Tween t;
  t.owner = &owner;
  t.kind = Kind::Colour;
  t.from = from;
  t.to = to;
  t.duration = seconds;
  t.easing = easing;
  t.applyColour = std::move(apply);
  t.onComplete = std::move(onComplete);
  return add(std::move(t));
}

// While advancing, the tween goes to added_, because growing tweens_ could reallocate it under the
// entry whose callback is running.
TweenId Tweens::add(Tween tween) {
  tween.id = ++lastId_;
  (advancing_ ? added_ : tweens_).push_back(std::move(tween));
  ++live_;
  return lastId_;
}

Tweens::Tween* Tweens::find(TweenId id) { return const_cast<Tween*>(std::as_const(*this).find(id)); }

// An ended entry counts as not found even while it is still stored, so a second cancel cannot
// lower live_ twice.
const Tweens::Tween* Tweens::find(TweenId id) const {
  const auto byId = [](const Tween& t, TweenId wanted) { return t.id < wanted; };
  for (const std::vector<Tween>* list : {&tweens_, &added_}) {
    const auto it = std::lower_bound(list->begin(), list->end(), id, byId);
    if (it != list->end() && it->id == id) return it->ended ? nullptr : &*it;
  }
  return nullptr;
}

void Tweens::cancel(TweenId id) {
  if (Tween* t = find(id)) {
    t->ended = true;
    --live_;
  }
}

void Tweens::cancelAll(const GameObject& owner) {
  for (std::vector<Tween>* list : {&tweens_, &added_})
    for (Tween& t : *list)
      if (!t.ended && t.owner.get() == &owner) {
        t.ended = true;
        --live_;
      }
}

bool Tweens::running(TweenId id) const { return find(id) != nullptr; }

size_t Tweens::count() const { return live_; }

bool Tweens::apply(Tween& tween, float progress) {
  GameObject* owner = tween.owner.get();
  if (!owner) return false;
  // With InOutQuad, a float going from 0 to 8 at progress 0.25 eases to 2 * 0.25 * 0.25 = 0.125
  // and so reads 1. At progress 1 the blend gives the target itself.
  const glm::vec4 now = glm::mix(tween.from, tween.to, eased(tween.easing, progress));
  switch (tween.kind) {
    case Kind::Move: owner->transform().setPosition(glm::vec3(now)); break;
    case Kind::Float:
      if (tween.applyFloat) tween.applyFloat(now.x);
      break;
    case Kind::Colour:
      if (tween.applyColour) tween.applyColour(now);
      break;
  }
  return true;
}

void Tweens::advance(double scaledSeconds) {
  advancing_ = true;
  // Callbacks add to added_ and only flag entries here, so indices stay put.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = tweens_[i];
    if (t.ended) continue;
    // A negative step counts as 0, so a tween never runs backwards.
    t.elapsed += std::max(0.0, scaledSeconds);
    const bool done = !(t.elapsed < t.duration);  // zero, negative or NaN lengths land at once
    const float progress = done ? 1.0f : static_cast<float>(t.elapsed / t.duration);
    const bool alive = apply(t, progress);
    if (t.ended) continue;  // apply's callback cancelled this very tween
    if (!alive || done) {
      // Flagged before onComplete runs, so inside that callback running() is already false for
      // this tween and cancelling it does nothing.
      t.ended = true;
      --live_;
    }
    if (alive && done && t.onComplete) {
      const std::function<void()> onComplete = std::move(t.onComplete);
      onComplete();
    }
  }
  advancing_ = false;
  // Erasing keeps the order of what remains, and the added tweens have higher ids, so the binary
  // search in find still works.
  std::erase_if(tweens_, [](const Tween& t) { return t.ended; });
  for (Tween& t : added_)
    if (!t.ended) tweens_.push_back(std::move(t));
  added_.clear();
}

}  // namespace sky
