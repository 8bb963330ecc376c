#pragma once
// Value tweens: an object's position, or any float or colour, carried to a
// target over a time with an easing, run by the scene's frame loop in scaled
// time (slow motion stretches them, a pause all but stops them).
//
//   auto& tweens = scene().tweens();
//   tweens.move(rocket, target, 0.5, sky::kDefaultEasing, [this] { onCompletePart1(); });
//   tweens.value(gameObject(), 0, 1, 2.0, [this](float a) { glow.alpha = a; });
//
// A move starts from where the object is when the tween is made. Each frame a
// tween applies its eased value; on its last frame it lands exactly on the
// target and then calls onComplete, once. A tween lives as long as its object:
// once the object is destroyed it ends without a call. cancel and cancelAll end
// tweens without a call too. A zero-length tween lands and completes on the
// next advance. Callbacks may start and cancel tweens; tweens started while the
// frame's tweens run begin with the next advance. Tweens of one scene advance
// in the order they were made.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/handle.h"

namespace sky {

class GameObject;

enum class Easing { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine };
inline constexpr Easing kDefaultEasing = Easing::InOutQuad;  // the one default, named once

// The eased progress for progress `t`, clamped to 0..1 first.
float eased(Easing easing, float t);

using TweenId = uint64_t;  // 0 is never a tween

class Tweens {
 public:
  Tweens() = default;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Moves the object's world position to `to` over `seconds`.
  TweenId move(GameObject& object, glm::vec3 to, double seconds, Easing easing = kDefaultEasing,
               std::function<void()> onComplete = {});
  // Any float: `apply` is called each frame with the eased value.
  TweenId value(GameObject& owner, float from, float to, double seconds, std::function<void(float)> apply,
                Easing easing = kDefaultEasing, std::function<void()> onComplete = {});
  // A colour (or any four floats), blended per channel.
  TweenId colour(GameObject& owner, glm::vec4 from, glm::vec4 to, double seconds,
                 std::function<void(glm::vec4)> apply, Easing easing = kDefaultEasing,
                 std::function<void()> onComplete = {});

  void cancel(TweenId id);                  // no onComplete
  void cancelAll(const GameObject& owner);  // every tween of that object, no onComplete
  bool running(TweenId id) const;
  size_t count() const;
  // The scene's frame loop calls it once a frame with the frame's scaled time.
  void advance(double scaledSeconds);

 private:
  enum class Kind : uint8_t { Move, Float, Colour };
  struct Tween {
    TweenId id = 0;
    Handle<GameObject> owner;
    Kind kind = Kind::Float;
    Easing easing = kDefaultEasing;
    bool ended = false;
    double elapsed = 0;
    double duration = 0;
    glm::vec4 from{0};
    glm::vec4 to{0};
    std::function<void(float)> applyFloat;
    std::function<void(glm::vec4)> applyColour;
    std::function<void()> onComplete;
  };

  TweenId add(Tween tween);
  Tween* find(TweenId id);
  const Tween* find(TweenId id) const;
  // Applies the tween's value for its progress; false when its object is gone.
  static bool apply(Tween& tween, float progress);

  // Both sorted by id: ids only grow, and added_ joins the end after each advance.
  std::vector<Tween> tweens_;
  std::vector<Tween> added_;  // made while advancing
  TweenId lastId_ = 0;
  size_t live_ = 0;  // not ended, in either list
  bool advancing_ = false;
};

}  // namespace sky
