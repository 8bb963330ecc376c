/*
 * Accumulates weighted clip samples per channel and folds each layer over the result of the layers
 * below. add() gathers sums and weights, endLayer() turns them into an average and mixes it into
 * the channel's value, and apply() copies the values to the transforms. Parts and clip bindings
 * are created by the first add() that needs them and are kept across frames until clear().
 */
#include "platform/animation/pose_mixer.h"

#include <algorithm>

#include "platform/animation/animation_clip.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace sky {

namespace {

// Walks one path segment per round: "arm/hand" finds "arm", then "hand" below it. An empty path
// gives the root itself, and a missing child ends the walk with null.
GameObject* findPart(GameObject& root, std::string_view path) {
  GameObject* at = &root;
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    at = at->findChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

}  // namespace

void PoseMixer::clear(bool restoreRest) {
  if (restoreRest) {
    // The rest values live in parts_, so they must be written back before the vectors are emptied.
    beginFrame();
    apply();
  }
  parts_.clear();
  bindings_.clear();
}

void PoseMixer::beginFrame() {
  for (Part& p : parts_) {
    p.position.value = p.position.rest;
    p.scale.value = p.scale.rest;
    p.rotation.value = p.rotation.rest;
  }
}

void PoseMixer::beginLayer() {
  for (Part& p : parts_) {
    p.position.sum = p.scale.sum = glm::vec3(0.0f);
    p.position.weight = p.scale.weight = 0;
    // The sum starts at the zero quaternion, not at identity, which would count as an extra
    // rotation in the average.
    p.rotation.sum = glm::quat(0, 0, 0, 0);
    p.rotation.weight = 0;
  }
}

// Parts are shared by path across clips, which lets two clips of a cross-fade add into the same
// channel.
int PoseMixer::partIndex(GameObject& root, const std::string& path, const AnimationClip& clip) {
  for (size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].path == path) return static_cast<int>(i);
  GameObject* found = findPart(root, path);
  if (!found) {
    log::warn("animation clip '{}': '{}' has no part '{}'", clip.name(), root.name, path);
    return -1;
  }
  Part& part = parts_.emplace_back();
  part.path = path;
  part.object = found;
  return static_cast<int>(parts_.size() - 1);
}

const PoseMixer::ClipBinding& PoseMixer::binding(GameObject& root, const AnimationClip& clip) {
  const auto& tracks = clip.tracks();
  for (ClipBinding& b : bindings_)
    if (b.clip == &clip) {
      // add() indexes partOfTrack in step with the clip's tracks, so the two sizes must agree.
      if (b.partOfTrack.size() == tracks.size()) return b;
      bindings_.erase(bindings_.begin() + (&b - bindings_.data()));  // keys were added: bind again
      break;
    }
  ClipBinding made;
  made.clip = &clip;
  made.partOfTrack.reserve(tracks.size());
  for (const AnimationClip::Track& t : tracks) {
    const int index = partIndex(root, t.path, clip);
    made.partOfTrack.push_back(index);
    if (index < 0) continue;
    Part& part = parts_[static_cast<size_t>(index)];
    const Transform& pose = part.object->transform();
    switch (t.channel) {
      case AnimationClip::Channel::Position:
        // Rest is taken only on the first binding, because later the transform may already hold an
        // animated pose. The value is set as well, since beginFrame() has already run for this
        // frame.
        if (!part.position.animated) part.position.rest = part.position.value = pose.localPosition;
        part.position.animated = true;
        break;
      case AnimationClip::Channel::Scale:
        if (!part.scale.animated) part.scale.rest = part.scale.value = pose.localScale;
        part.scale.animated = true;
        break;
      case AnimationClip::Channel::Rotation:
        if (!part.rotation.animated) part.rotation.rest = part.rotation.value = pose.localRotation;
        part.rotation.animated = true;
        break;
    }
  }
  bindings_.push_back(std::move(made));
  return bindings_.back();
}

void PoseMixer::add(GameObject& root, const AnimationClip& clip, double clipTime, float weight) {
  // Returning before binding() means a clip without weight does not make its channels animated.
  if (weight <= 0) return;
  const ClipBinding& b = binding(root, clip);
  const auto& tracks = clip.tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    const int index = b.partOfTrack[i];
    if (index < 0) continue;
    Part& part = parts_[static_cast<size_t>(index)];
    const AnimationClip::Track& t = tracks[i];
    switch (t.channel) {
      case AnimationClip::Channel::Position:
      case AnimationClip::Channel::Scale: {
        VectorChannel& c = t.channel == AnimationClip::Channel::Position ? part.position : part.scale;
        c.sum += weight * t.vectors.sample(clipTime);
        c.weight += weight;
        break;
      }
      case AnimationClip::Channel::Rotation: {
        RotationChannel& c = part.rotation;
        glm::quat q = t.rotations.sample(clipTime);
        // Keep every rotation added on the same side as the others, so they average.
        const glm::quat& side = c.weight > 0 ? c.sum : c.value;
        // q and -q are the same rotation, but equally weighted they would cancel to zero in the
        // sum. The first sample is compared with the pose below, later ones with the running sum.
        if (glm::dot(side, q) < 0) q = -q;
        c.sum += weight * q;
        c.weight += weight;
        break;
      }
    }
  }
}

// Dividing by the collected weight gives the average, and that weight then limits how far it
// replaces the pose below. With a layer weight of 1 and one clip giving 8 at weight 0.25, the sum
// is 2 and the average 8; over a base of 4 the result is 5. Capping the weight at 1 prevents
// overshooting.
void PoseMixer::endLayer(float layerWeight) {
  const float w = std::clamp(layerWeight, 0.0f, 1.0f);
  auto mixVector = [w](VectorChannel& c) {
    if (c.weight <= 0) return;
    c.value = glm::mix(c.value, c.sum / c.weight, w * std::min(c.weight, 1.0f));
  };
  for (Part& p : parts_) {
    mixVector(p.position);
    mixVector(p.scale);
    RotationChannel& r = p.rotation;
    // Opposing rotations can still sum to zero, which normalize could not turn into a direction;
    // the value below is then kept.
    if (r.weight > 0 && glm::dot(r.sum, r.sum) > 0)
      r.value = glm::normalize(glm::slerp(r.value, glm::normalize(r.sum), w * std::min(r.weight, 1.0f)));
  }
}

void PoseMixer::apply() {
  for (Part& p : parts_) {
    GameObject* object = p.object.get();
    if (!object) continue;  // the part was destroyed
    Transform& t = object->transform();
    // Channels without a curve are left alone, so values set on them by other code survive.
    if (p.position.animated) t.localPosition = p.position.value;
    if (p.rotation.animated) t.localRotation = p.rotation.value;
    if (p.scale.animated) t.localScale = p.scale.value;
  }
}

}  // namespace sky
