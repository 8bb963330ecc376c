#pragma once
// A curve of keys over time for one channel of a part: a position or scale
// (glm::vec3) or a rotation (glm::quat).
//
// Each key says how the segment that starts at it is interpolated:
//   Linear  straight interpolation (rotations: shortest-arc slerp)
//   Smooth  vectors: a cubic through the keys whose slope at each inner key
//           follows its neighbours (flat at the first and last key), so motion
//           through several keys has no corners; rotations: slerp eased in and
//           out at both keys of the segment.
// Before the first key the curve holds the first value, after the last key the
// last value. Sampling never allocates.

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sky {

enum class Interpolation { Linear, Smooth };

template <class T>
class KeyframeCurve {
 public:
  struct Key {
    double time = 0;
    T value{};
    Interpolation interpolation = Interpolation::Linear;
  };

  // Keeps the keys in time order; a key at the time of an existing one replaces it.
  void add(double time, const T& value, Interpolation interpolation) {
    auto it =
        std::lower_bound(keys_.begin(), keys_.end(), time, [](const Key& k, double t) { return k.time < t; });
    if (it != keys_.end() && it->time == time)
      *it = Key{time, value, interpolation};
    else
      keys_.insert(it, Key{time, value, interpolation});
  }

  bool empty() const { return keys_.empty(); }
  double endTime() const { return keys_.empty() ? 0.0 : keys_.back().time; }
  const std::vector<Key>& keys() const { return keys_; }

  T sample(double time) const {
    if (keys_.empty()) return T{};
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](double t, const Key& k) { return t < k.time; });
    const size_t i = static_cast<size_t>(next - keys_.begin()) - 1;
    const Key& a = keys_[i];
    const Key& b = keys_[i + 1];
    const double span = b.time - a.time;
    const float u = span > 0 ? static_cast<float>((time - a.time) / span) : 1.0f;
    return between(i, u, span);
  }

 private:
  T between(size_t i, float u, double span) const;

  std::vector<Key> keys_;
};

template <>
inline glm::vec3 KeyframeCurve<glm::vec3>::between(size_t i, float u, double span) const {
  const Key& a = keys_[i];
  const Key& b = keys_[i + 1];
  if (a.interpolation == Interpolation::Linear) return glm::mix(a.value, b.value, u);
  // Slopes (per second) from the neighbours, flat at the ends of the curve.
  auto slope = [&](size_t k) -> glm::vec3 {
    if (k == 0 || k + 1 >= keys_.size()) return glm::vec3(0.0f);
    const double dt = keys_[k + 1].time - keys_[k - 1].time;
    return dt > 0 ? (keys_[k + 1].value - keys_[k - 1].value) / static_cast<float>(dt) : glm::vec3(0.0f);
  };
  const float s = static_cast<float>(span);
  const glm::vec3 m0 = slope(i) * s;
  const glm::vec3 m1 = slope(i + 1) * s;
  const float u2 = u * u, u3 = u2 * u;
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value +
         (u3 - u2) * m1;
}

template <>
inline glm::quat KeyframeCurve<glm::quat>::between(size_t i, float u, double /*span*/) const {
  const Key& a = keys_[i];
  const Key& b = keys_[i + 1];
  const float t = a.interpolation == Interpolation::Linear ? u : u * u * (3.0f - 2.0f * u);
  return glm::normalize(glm::slerp(a.value, b.value, t));
}

}  // namespace sky
