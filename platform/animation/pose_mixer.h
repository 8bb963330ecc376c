#pragma once
// Mixes the poses of weighted clips into the child parts of one animated
// object, in layers, and writes the result to their transforms.
//
// One frame:
//   beginFrame()                     every animated channel starts at its rest value
//   beginLayer()
//   add(root, clip, time, weight)    for each clip of the layer (weights of a layer add up to 1)
//   endLayer(layerWeight)            the layer's pose replaces what is below it by layerWeight
//   ...more layers...
//   apply()                          writes every animated channel to its part
//
// A channel (a part's position, rotation or scale) becomes animated the first
// time a clip with a curve for it is added; its rest value is the part's local
// value at that moment. Animated channels that no clip of a frame touches are
// written back at rest, and a channel touched by only some of a layer's clips
// (the outgoing clip of a cross-fade, say) blends with what is below it by the
// weight it got. Paths are resolved once per clip; a path with no part is
// logged once and skipped. The first use of a clip allocates, frames after it
// do not.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/handle.h"

namespace sky {

class AnimationClip;
class GameObject;

class PoseMixer {
 public:
  // Forgets every part and clip; with `restoreRest` the parts go back to rest first.
  void clear(bool restoreRest);

  void beginFrame();
  void beginLayer();
  void add(GameObject& root, const AnimationClip& clip, double clipTime, float weight);
  void endLayer(float layerWeight);
  void apply();

  size_t partCount() const { return parts_.size(); }

 private:
  struct VectorChannel {
    bool animated = false;
    glm::vec3 rest{0.0f}, value{0.0f}, sum{0.0f};
    float weight = 0;
  };
  struct RotationChannel {
    bool animated = false;
    glm::quat rest{1, 0, 0, 0}, value{1, 0, 0, 0}, sum{0, 0, 0, 0};
    float weight = 0;
  };
  struct Part {
    std::string path;
    Handle<GameObject> object;
    VectorChannel position, scale;
    RotationChannel rotation;
  };
  struct ClipBinding {
    const AnimationClip* clip = nullptr;
    std::vector<int> partOfTrack;  // -1: no such part
  };

  const ClipBinding& binding(GameObject& root, const AnimationClip& clip);
  int partIndex(GameObject& root, const std::string& path, const AnimationClip& clip);

  std::vector<Part> parts_;
  std::vector<ClipBinding> bindings_;
};

}  // namespace sky
