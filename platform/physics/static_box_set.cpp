/*
 * Keeps a list of boxes and turns it into one Bullet compound with a child per box. Boxes enter
 * the list only after passing valid(), and each change ends in settingsChanged, so makeShape works
 * from checked sizes and centers.
 */
#include "platform/physics/static_box_set.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/bullet_parts.h"

namespace sky {

StaticBoxSet::StaticBoxSet(Settings settings) { setSettings(std::move(settings)); }

void StaticBoxSet::setSettings(Settings settings) {
  assignCommon(settings.center, settings.trigger);
  // setBoxes calls settingsChanged, which covers the center and trigger set above too.
  setBoxes(std::move(settings.boxes));
}

bool StaticBoxSet::valid(const Box& b) {
  const glm::vec3& s = b.size;
  return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z) && s.x > 0 && s.y > 0 && s.z > 0 &&
         std::isfinite(b.center.x) && std::isfinite(b.center.y) && std::isfinite(b.center.z);
}

int StaticBoxSet::addBox(const Box& box) {
  if (!valid(box)) {
    log::warn("StaticBoxSet on '{}': box of size ({}, {}, {}) skipped", gameObject().name, box.size.x,
              box.size.y, box.size.z);
    return -1;
  }
  boxes_.push_back(box);
  settingsChanged();
  return static_cast<int>(boxes_.size()) - 1;
}

void StaticBoxSet::setBoxes(std::vector<Box> boxes) {
  const size_t before = boxes.size();
  // Later boxes move down to fill gaps: of good, bad, good, the third ends at index 1.
  std::erase_if(boxes, [](const Box& b) { return !valid(b); });
  if (boxes.size() != before)
    log::warn("StaticBoxSet: {} of {} boxes have a bad size or place and were skipped", before - boxes.size(),
              before);
  boxes_ = std::move(boxes);
  settingsChanged();
}

void StaticBoxSet::clear() {
  boxes_.clear();
  settingsChanged();
}

std::unique_ptr<btCollisionShape> StaticBoxSet::makeShape(const glm::vec3& scale) const {
  auto compound = std::make_unique<physics::OwningCompound>(static_cast<int>(boxes_.size()));
  compound->setUserIndex(physics::kBoxSetShape);  // casts meet its boxes with the exact box test
  // Buildings repeat a few sizes: boxes of one size share a shape.
  std::map<std::tuple<float, float, float>, btCollisionShape*> shared;
  for (const Box& b : boxes_) {
    const glm::vec3 half = 0.5f * b.size * scale;
    // A size not seen before inserts a null pointer, filled in below through this reference. Size
    // (2, 4, 6) at scale (1, 2, 1) has the key (1, 4, 3).
    btCollisionShape*& shape = shared[{half.x, half.y, half.z}];
    if (!shape) {
      std::unique_ptr<btCollisionShape> made = physics::makeBox(half);
      shape = made.get();
      // Children are held by raw pointer, so the compound must own each distinct shape once; the
      // map is gone on return.
      compound->own(std::move(made));
    }
    // Children are added in list order, so a child's index matches its box's index in boxes_.
    compound->addChildShape(btTransform(physics::toBt(b.rotation), physics::toBt(b.center * scale)), shape);
  }
  return compound;
}

}  // namespace sky
