/*
 * Answers rays, swept spheres and sphere overlaps against the Bullet world. A query checks its
 * input, then lets Bullet's broadphase offer candidates; castMayHit filters whole objects, and
 * castAccepts filters the single collider once the child that was hit is known. Collectors turn
 * Bullet's results into RaycastHit values and keep either the nearest one or the full list, which
 * is then sorted by distance. Rays go through RayWalk instead of Bullet's own ray test, while
 * sphere casts and overlaps use Bullet's tests. The queries are const and keep their working state
 * in local objects.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_parts.h"
#include "platform/physics/raycast_hit.h"

namespace sky {

using physics::Entry;
using physics::entryOf;
using physics::meetsNothing;
using physics::toBt;
using physics::toGlm;

namespace {

// Reads the object's layer at the time of the query, so a layer changed since the collider joined
// already counts here. A null collider is refused, and a mask of 0 accepts nothing.
bool castAccepts(const Collider* c, uint32_t mask, bool triggers) {
  return c && (triggers || !c->isTrigger()) && (mask & layerBit(physics::cleanLayer(c->gameObject().layer)));
}

// Cheap test for a whole broadphase object, made before its shape is tested. A body's entry names
// no single collider, so the body passes here and its hits go to castAccepts once colliderAt has
// found the collider.
bool castMayHit(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers) {
  const Entry* e = entryOf(proxy);
  if (!e || meetsNothing(*e)) return false;
  return e->collider ? castAccepts(e->collider, mask, triggers)
                     : true;  // a body's colliders are tested one by one
}

// Needs a non-null collider, which both collectors make sure of through castAccepts. `distance` is
// a length along the cast, not a fraction.
RaycastHit makeHit(const btCollisionObject* object, Collider* c, int index, const glm::vec3& point,
                   const glm::vec3& normal, float distance) {
  RaycastHit hit;
  hit.collider = c;
  hit.gameObject = &c->gameObject();
  hit.rigidbody = c->attachedRigidbody();
  hit.point = point;
  const float length = glm::length(normal);
  // A zero normal is passed on as it is; dividing by its length would give NaN.
  hit.normal = length > 0 ? normal / length : normal;
  hit.distance = distance;
  const Entry* e = entryOf(object);
  // The index is a box number when the object belongs to one collider whose shape is a compound.
  // In a body's compound the same index has already picked the collider, so `part` is -1 there.
  hit.part = e && e->collider && object->getCollisionShape()->isCompound() ? index : -1;
  return hit;
}

// For compounds Bullet hands over the child's index in m_triangleIndex. Without shape info there
// is no child, shown as -1.
int childIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Ray hits: the nearest only, or all of them.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(const btVector3& from, const btVector3& to, float length, uint32_t mask, bool triggers,
               bool all, std::vector<RaycastHit>* hits)
      : from(from), to(to), length(length), mask(mask), triggers(triggers), all(all), hits(hits) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return castMayHit(proxy, mask, triggers); }

  // In nearest mode, storing the fraction shortens the range left to search, so a later hit can
  // replace `nearest` without a comparison. In `all` mode the fraction stays at its start value of
  // 1, since lowering it would hide what lies behind the first hit.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int index = childIndex(r.m_localShapeInfo);
    Collider* c = entryOf(r.m_collisionObject)->colliderAt(index);
    // Returning the old fraction keeps the search range as it was, so a refused collider does not
    // hide what is behind it.
    if (!castAccepts(c, mask, triggers)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const btVector3 p = from.lerp(to, r.m_hitFraction);
    const RaycastHit hit =
        makeHit(r.m_collisionObject, c, index, toGlm(p), toGlm(n), r.m_hitFraction * length);
    m_collisionObject = r.m_collisionObject;
    if (all) {
      hits->push_back(hit);
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    nearest = hit;
    return r.m_hitFraction;
  }

  btVector3 from, to;
  float length;
  uint32_t mask;
  bool triggers;
  bool all;
  std::vector<RaycastHit>* hits;
  RaycastHit nearest;
};

// The counterpart of RayCollector for a moving sphere. `distance` is how far the centre has
// travelled, not the way to the contact point: a sphere of radius 0.5 sent straight at a wall 10
// away reports about 9.5, with the point on the wall.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  SweepCollector(float length, uint32_t mask, bool triggers, bool all, std::vector<RaycastHit>* hits)
      : length(length), mask(mask), triggers(triggers), all(all), hits(hits) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return castMayHit(proxy, mask, triggers); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // In nearest mode a hit at fraction 0 would end the search, so a shape the sphere already
    // overlaps would hide what lies ahead.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;  // overlapping at the start
    const int index = childIndex(r.m_localShapeInfo);
    Collider* c = entryOf(r.m_hitCollisionObject)->colliderAt(index);
    if (!castAccepts(c, mask, triggers)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // m_hitPointLocal needs no transform despite its name: Bullet's convex sweep fills it with a
    // world point.
    const RaycastHit hit = makeHit(r.m_hitCollisionObject, c, index, toGlm(r.m_hitPointLocal), toGlm(n),
                                   r.m_hitFraction * length);
    if (all) {
      hits->push_back(hit);
      return m_closestHitFraction;
    }
    m_closestHitFraction = r.m_hitFraction;
    nearest = hit;
    found = true;
    return r.m_hitFraction;
  }

  float length;
  uint32_t mask;
  bool triggers;
  bool all;
  std::vector<RaycastHit>* hits;
  RaycastHit nearest;
  bool found = false;
};

// Collects the colliders a probe shape touches. One collider may be pushed several times, once per
// contact point; overlapSphere removes the repeats.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject* probe, uint32_t mask, bool triggers,
                   std::vector<Collider*>& found)
      : probe(probe), mask(mask), triggers(triggers), found(found) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != probe && castMayHit(proxy, mask, triggers);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // Bullet also reports points that are merely near, with a positive distance; 0 or less means
    // touching or overlapping.
    if (cp.getDistance() > 0) return 0;
    // The probe may come as either side, so the other object and its child index are taken from
    // the opposite one.
    const bool probeIsA = a->getCollisionObject() == probe;
    const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
    const Entry* e = entryOf(other);
    Collider* c = e ? e->colliderAt(probeIsA ? indexB : indexA) : nullptr;
    if (castAccepts(c, mask, triggers)) found.push_back(c);
    return 0;
  }

  const btCollisionObject* probe;
  uint32_t mask;
  bool triggers;
  std::vector<Collider*>& found;
};

// Walks the broadphase along a ray, as Bullet's own rayTest does, but meets
// boxes (alone, or the boxes of a box set) with the exact slab test instead of
// the general convex cast, whose cost grows with the size of the box (the
// city's street is one very large box). Every other shape goes to Bullet's test.
struct RayWalk : btBroadphaseRayCallback {
  // The two ends must differ, as their difference is normalized.
  RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
      : from(btQuaternion::getIdentity(), from), to(btQuaternion::getIdentity(), to), result(result) {
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // These fields steer Bullet's walk through its tree of bounding boxes. A direction of (0, 0,
      // -1) gives inverses of (BT_LARGE_FLOAT, BT_LARGE_FLOAT, -1) and signs of (0, 0, 1); the
      // large value replaces a division by zero.
      m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The ray's length, so that bounding boxes beyond its end are passed over.
    m_lambda_max = direction.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (result.m_closestHitFraction == 0) return false;  // nothing can be nearer
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // Filtering comes before the shape test, so refused layers and triggers cost little.
    if (!result.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& at = object->getWorldTransform();
    // Covers a box standing alone as well as a body whose lone centred box serves as its shape.
    // There is no child index, hence -1.
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      testBox(*object, *static_cast<const btBoxShape*>(shape), at, -1);
    } else if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE &&
               shape->getUserIndex() == physics::kBoxSetShape) {
      testBoxSet(*object, *static_cast<const btCompoundShape*>(shape), at);
    } else {
      btCollisionWorld::rayTestSingle(from, to, object, shape, at, result);
    }
    return true;
  }

  // `part`: the box's index in its set, or -1.
  void testBox(const btCollisionObject& object, const btBoxShape& box, const btTransform& at, int part) {
    // The ray is moved into the box's space, where the box is axis-aligned around the origin; a
    // rigid move keeps fractions, so the result holds along the world ray too. From (0, 0, 10) to
    // (0, 0, -10), a box with half size 1 at the origin is entered at z = 1, which is fraction
    // 9/20 = 0.45, and the inward normal (0, 0, -1) is flipped to (0, 0, 1).
    const btVector3 half = box.getHalfExtentsWithMargin();
    // Starting from the nearest hit so far makes btRayAabb refuse boxes that are entered farther
    // away.
    btScalar fraction = result.m_closestHitFraction;
    btVector3 normal(0, 0, 0);
    // A ray that starts inside the box does not hit it (as with Bullet's test): no normal.
    if (!btRayAabb(at.invXform(from.getOrigin()), at.invXform(to.getOrigin()), -half, half, fraction,
                   normal) ||
        normal.isZero())
      return;
    btCollisionWorld::LocalShapeInfo info{-1, part};
    // btRayAabb's normal points into the box through the face the ray enters.
    btCollisionWorld::LocalRayResult hit(&object, part >= 0 ? &info : nullptr, at.getBasis() * -normal,
                                         fraction);
    result.addSingleResult(hit, true);
  }

  // Uses the compound's own tree, whose leaves hold child indices, so that boxes away from the ray
  // are skipped. The tree lives in the set's space, so the ray is brought there first; without a
  // tree the children are tested one after another.
  void testBoxSet(const btCollisionObject& object, const btCompoundShape& set, const btTransform& at) {
    struct Leaves : btDbvt::ICollide {
      void Process(const btDbvtNode* leaf) override { walk->testChild(*object, *set, *at, leaf->dataAsInt); }
      RayWalk* walk;
      const btCollisionObject* object;
      const btCompoundShape* set;
      const btTransform* at;
    } leaves;
    leaves.walk = this, leaves.object = &object, leaves.set = &set, leaves.at = &at;
    if (const btDbvt* tree = set.getDynamicAabbTree()) {
      btDbvt::rayTest(tree->m_root, at.invXform(from.getOrigin()), at.invXform(to.getOrigin()), leaves);
    } else {
      for (int i = 0; i < set.getNumChildShapes(); ++i) testChild(object, set, at, i);
    }
  }

  void testChild(const btCollisionObject& object, const btCompoundShape& set, const btTransform& at,
                 int index) {
    // The cast relies on kBoxSetShape marking compounds made of boxes alone.
    const auto* box = static_cast<const btBoxShape*>(set.getChildShape(index));
    testBox(object, *box, at * set.getChildTransform(index), index);
  }

  btTransform from, to;
  btCollisionWorld::RayResultCallback& result;
};

// Bad cast input: one clear line, no hits.
bool castInputOk(const char* what, const glm::vec3& origin, const glm::vec3& direction, float distance) {
  // An infinite distance passes, as the callers cap it with kMaxCastDistance; NaN does not.
  const bool finite = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) &&
                      std::isfinite(direction.x) && std::isfinite(direction.y) &&
                      std::isfinite(direction.z) && !std::isnan(distance);
  if (!finite) {
    log::warn("{}: origin, direction or distance is not a number; no hits", what);
    return false;
  }
  // Checked before the callers normalize the direction, which would otherwise divide by zero. The
  // direction need not have unit length.
  if (glm::length(direction) <= 1e-12f) {
    log::warn("{}: zero direction; no hits", what);
    return false;
  }
  // A distance of zero or less gives no hits and no warning.
  return distance > 0;
}

bool sweepInputOk(const char* what, const glm::vec3& origin, float radius, const glm::vec3& direction,
                  float distance) {
  // Written as a negated "finite and positive" so that NaN is refused too.
  if (!(std::isfinite(radius) && radius > 0)) {
    log::warn("{}: radius {} is not positive; no hits", what, radius);
    return false;
  }
  return castInputOk(what, origin, direction, distance);
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, uint32_t layerMask,
                                                QueryTriggers triggers) const {
  if (!castInputOk("raycast", origin, direction, maxDistance)) return std::nullopt;
  const float length = std::min(maxDistance, kMaxCastDistance);
  const glm::vec3 unit = glm::normalize(direction);
  // Bullet walks the whole ray before it picks the nearest hit. Casting it in
  // growing pieces stops at the first piece that hits: nothing nearer can be
  // in a later piece. In a dense city this cuts the cost of a long shot by more than half.
  float start = 0.0f;
  // The pieces are 16, 32, 64 and so on long. A length of 100 is cast as 0 to 16, 16 to 48 and 48
  // to 100. A surface at 60 is met in the third piece at fraction 12/52, so makeHit stores 12, and
  // adding `start` gives 60.
  float piece = 16.0f;
  while (start < length) {
    const float end = std::min(length, start + piece);
    const btVector3 from = toBt(origin + unit * start);
    const btVector3 to = toBt(origin + unit * end);
    // A fresh collector per piece, because fractions run from 0 to 1 along the piece and not along
    // the whole ray.
    RayCollector collector(from, to, end - start, layerMask, triggers == QueryTriggers::Collide, false,
                           nullptr);
    RayWalk walk(from, to, collector);
    impl_->world.getBroadphase()->rayTest(from, to, walk);
    if (RaycastHit& hit = collector.nearest; hit.collider) {
      hit.distance += start;
      return hit;
    }
    start = end;
    piece *= 2.0f;
  }
  return std::nullopt;
}

// Walks the whole length at once, since hits beyond the first are wanted too. A box set can appear
// several times, with `part` telling its boxes apart. The sort is needed because the walk follows
// Bullet's tree, not the ray; equal distances keep the order they were found in.
std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, uint32_t layerMask,
                                                 QueryTriggers triggers) const {
  std::vector<RaycastHit> hits;
  if (!castInputOk("raycastAll", origin, direction, maxDistance)) return hits;
  const float length = std::min(maxDistance, kMaxCastDistance);
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + glm::normalize(direction) * length);
  RayCollector collector(from, to, length, layerMask, triggers == QueryTriggers::Collide, true, &hits);
  RayWalk walk(from, to, collector);
  impl_->world.getBroadphase()->rayTest(from, to, walk);
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return hits;
}

// Equal ends return nothing, without a warning. `way` is passed on unnormalized, as raycast
// normalizes it; ends that are not finite are refused there, and a line longer than
// kMaxCastDistance is cut off.
std::optional<RaycastHit> PhysicsWorld::linecast(const glm::vec3& from, const glm::vec3& to,
                                                 uint32_t layerMask, QueryTriggers triggers) const {
  const glm::vec3 way = to - from;
  const float length = glm::length(way);
  if (length <= 0) return std::nullopt;
  return raycast(from, way, length, layerMask, triggers);
}

// Sweeps the full length in one go, without the growing pieces of raycast. What the sphere
// overlaps at its start is left out by the collector.
std::optional<RaycastHit> PhysicsWorld::sphereCast(const glm::vec3& origin, float radius,
                                                   const glm::vec3& direction, float maxDistance,
                                                   uint32_t layerMask, QueryTriggers triggers) const {
  if (!sweepInputOk("sphereCast", origin, radius, direction, maxDistance)) return std::nullopt;
  const float length = std::min(maxDistance, kMaxCastDistance);
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), toBt(origin + glm::normalize(direction) * length));
  SweepCollector collector(length, layerMask, triggers == QueryTriggers::Collide, false, nullptr);
  impl_->world.convexSweepTest(&sphere, from, to, collector);
  if (!collector.found) return std::nullopt;
  return collector.nearest;
}

// The same sweep in `all` mode: hits arrive in Bullet's order, so they are sorted before they are
// returned.
std::vector<RaycastHit> PhysicsWorld::sphereCastAll(const glm::vec3& origin, float radius,
                                                    const glm::vec3& direction, float maxDistance,
                                                    uint32_t layerMask, QueryTriggers triggers) const {
  std::vector<RaycastHit> hits;
  if (!sweepInputOk("sphereCastAll", origin, radius, direction, maxDistance)) return hits;
  const float length = std::min(maxDistance, kMaxCastDistance);
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), toBt(origin + glm::normalize(direction) * length));
  SweepCollector collector(length, layerMask, triggers == QueryTriggers::Collide, true, &hits);
  impl_->world.convexSweepTest(&sphere, from, to, collector);
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) const {
  std::vector<Collider*> found;
  // Adding the coordinates checks all three at once: a NaN or an infinity in one of them makes the
  // sum not finite.
  if (!(std::isfinite(radius) && radius > 0) || !std::isfinite(center.x + center.y + center.z)) {
    log::warn("overlapSphere: bad centre or radius {}; nothing found", radius);
    return found;
  }
  btSphereShape sphere(radius);
  // A local object that is not added to the world; contactTest needs just its shape and its
  // transform.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCollector collector(&probe, layerMask, triggers == QueryTriggers::Collide, found);
  impl_->world.contactTest(&probe, collector);
  // Sorting by id gives an order that does not depend on Bullet's and puts repeats side by side,
  // as std::unique needs.
  std::sort(found.begin(), found.end(),
            [](const Collider* x, const Collider* y) { return x->state_->id < y->state_->id; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace sky
