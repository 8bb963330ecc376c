/*
 * Advances the simulation one step at a time: transforms changed by code go into Bullet, Bullet
 * moves the bodies, the new poses come back, and contacts are turned into moments. Bodies and
 * placed colliders remember the pose last exchanged with their transform, so a difference at the
 * next push means code moved them. The overlap filter reads the layer matrix through a pointer,
 * but objects are added again for a changed matrix only at the next push.
 */
#include "platform/physics/physics_world.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_parts.h"
#include "platform/physics/rigidbody.h"

namespace sky {

using physics::Entry;
using physics::entryOf;
using physics::meetsNothing;
using physics::pose;
using physics::shapePose;
using physics::toBt;
using physics::toGlm;

namespace {

// Whether two objects of ours may touch at all.
bool pairAllowed(const Entry& a, const Entry& b, const std::array<uint32_t, kLayerCount>& matrix) {
  if (meetsNothing(a) || meetsNothing(b)) return false;
  if (a.body && a.body == b.body) return false;
  // One row is enough because ignoreLayerCollision keeps the matrix symmetric. a.layer is used as
  // an index unchecked, so an entry must hold a layer from 0 to 31.
  if (!(matrix[static_cast<size_t>(a.layer)] & layerBit(b.layer))) return false;
  // A kinematic body passes here against a static trigger; against a static solid it reaches the
  // next line and fails, since neither side is dynamic.
  if (a.trigger || b.trigger) return a.hasBody() || b.hasBody();
  return a.dynamic || b.dynamic;
}

}  // namespace

// Bullet asks this when two bounding boxes begin to overlap and keeps the pair while they do. An
// answer that changes later needs the objects removed and added again.
bool PhysicsWorld::Impl::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const Entry* a = entryOf(p0);
  const Entry* b = entryOf(p1);
  return a && b && pairAllowed(*a, *b, *matrix);
}

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Settings{}) {}

PhysicsWorld::PhysicsWorld(Settings settings) : settings_(settings), impl_(std::make_unique<Impl>()) {
  matrix_.fill(kAllLayers);
  impl_->filter.matrix = &matrix_;
  impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
  impl_->world.setGravity(toBt(settings_.gravity));
  impl_->world.setForceUpdateAllAabbs(false);  // the static city keeps its boxes; we refresh what moves
  contacts_.reserve(256);
  fresh_.reserve(256);
  events_.reserve(256);
}

PhysicsWorld::~PhysicsWorld() {
  for (Rigidbody* b : bodies_) {
    if (b->state_->parts->inBullet) impl_->world.removeRigidBody(b->state_->parts->body.get());
    b->state_->parts->inBullet = false;
    b->state_->world = nullptr;
  }
  for (Collider* c : colliders_) {
    unplace(*c, false);
    c->state_->world = nullptr;
    ++c->state_->generation;
  }
  for (Rigidbody* b : bodies_) {
    b->state_->parts->entry.solids.clear();
    b->state_->parts->triggers.clear();
  }
}

// ---- settings

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
  settings_.gravity = gravity;
  impl_->world.setGravity(toBt(gravity));
  for (Rigidbody* b : bodies_)
    if (b->settings_.useGravity && !b->settings_.isKinematic) {
      // Bodies opt out of world gravity, so each falling one is given the new value itself. It is
      // woken because a sleeping body would not react.
      b->state_->parts->body->setGravity(toBt(gravity));
      b->state_->parts->body->activate(true);
    }
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (layerBit(a) == 0 || layerBit(b) == 0) {
    log::warn("ignoreLayerCollision({}, {}): layers run from 0 to 31; nothing changed", a, b);
    return;
  }
  const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
  const uint32_t before = matrix_[ua];
  if (ignore) {
    matrix_[ua] &= ~layerBit(b);
    matrix_[ub] &= ~layerBit(a);
  } else {
    matrix_[ua] |= layerBit(b);
    matrix_[ub] |= layerBit(a);
  }
  // Both rows change together, so comparing one is enough. For (3, 5), bit 5 of row 3 and bit 3 of
  // row 5 change; repeating the call leaves the flag alone and spares the re-adding.
  if (matrix_[ua] != before) matrixChanged_ = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (layerBit(a) == 0 || layerBit(b) == 0) return false;
  return (matrix_[static_cast<size_t>(a)] & layerBit(b)) != 0;
}

// ---- the step

void PhysicsWorld::physicsStep(Engine&, double dt) {
  // Written this way round so that NaN is refused along with zero and negative steps.
  if (!(dt > 0)) return;
  pushPoses(true);
  impl_->world.stepSimulation(static_cast<btScalar>(dt), 0);  // exactly one step of dt
  ++steps_;
  pullPoses();
  gatherContacts();
  deliverMoments();
}

// Requests from movePosition and moveRotation stay pending, because only a real step consumes
// them.
void PhysicsWorld::syncTransforms() { pushPoses(false); }

void PhysicsWorld::pushPoses(bool stepping) {
  if (matrixChanged_) {
    matrixChanged_ = false;
    readdAll();  // pairs are filtered when they form: let them form again
  }
  btDiscreteDynamicsWorld& world = impl_->world;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody& b = *bodies_[i];
    Rigidbody::Parts& bp = *b.state_->parts;
    btRigidBody& body = *bp.body;
    const Transform& t = b.gameObject().transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    if (physics::cleanLayer(b.gameObject().layer) != bp.entry.layer) rebuildBody(b);
    const bool teleported = position != bp.lastPosition || rotation != bp.lastRotation;
    if (teleported) {
      // Code set the transform: the body jumps there (a kinematic one without speed).
      bp.lastPosition = position;
      bp.lastRotation = rotation;
      const btTransform at = pose(position, rotation);
      body.setWorldTransform(at);
      // Bullet derives a kinematic body's velocity from the gap between this pose and the world
      // pose; setting both leaves no gap.
      body.setInterpolationWorldTransform(at);
      if (!b.settings_.isKinematic) body.activate(true);
      world.updateSingleAabb(&body);
    }
    if (!stepping) continue;
    if (b.settings_.isKinematic) {
      bp.writeBack = bp.hasMovePosition || bp.hasMoveRotation;
      if (bp.writeBack) {
        // The step turns the way from the last pose to this one into the body's velocity.
        btTransform target = body.getWorldTransform();
        if (bp.hasMovePosition) target.setOrigin(toBt(bp.movePosition));
        if (bp.hasMoveRotation) target.setRotation(toBt(bp.moveRotation));
        // Only the world pose moves, so the gap to the interpolation pose becomes speed: 0.1 units
        // in a step of 0.02 s gives 5 units per second.
        body.setWorldTransform(target);
      }
    } else {
      if (bp.hasMovePosition || bp.hasMoveRotation) {
        btTransform target = body.getWorldTransform();
        if (bp.hasMovePosition) target.setOrigin(toBt(bp.movePosition));
        if (bp.hasMoveRotation) target.setRotation(toBt(bp.moveRotation));
        body.setWorldTransform(target);
        body.setInterpolationWorldTransform(target);
        // pullPoses skips inactive bodies, so a sleeping body must be woken for the jump to reach
        // its transform.
        body.activate(true);
      }
      bp.velocityBefore = body.getLinearVelocity();
      bp.spinBefore = body.getAngularVelocity();
    }
    bp.hasMovePosition = bp.hasMoveRotation = false;
  }
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    Collider::Parts& p = *c.state_->parts;
    if (!p.object) continue;
    if (physics::cleanLayer(c.gameObject().layer) != p.entry.layer) readdObject(c);
    const Transform& t = c.gameObject().transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    if (position == p.lastPosition && rotation == p.lastRotation) continue;
    p.lastPosition = position;
    p.lastRotation = rotation;
    p.object->setWorldTransform(shapePose(c, position, rotation));
    // With forced box updates off, the step does not refresh a static object's box, so casts and
    // pairs would keep using the old place.
    world.updateSingleAabb(p.object.get());
  }
}

// A kinematic body follows its transform, so its pose is copied back only after a movePosition or
// moveRotation request. Inactive dynamic bodies are skipped.
void PhysicsWorld::pullPoses() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody& b = *bodies_[i];
    Rigidbody::Parts& bp = *b.state_->parts;
    const btRigidBody& body = *bp.body;
    if (b.settings_.isKinematic) {
      if (!bp.writeBack) continue;
      bp.writeBack = false;
    } else if (!body.isActive()) {
      continue;
    }
    const btTransform& at = body.getWorldTransform();
    Transform& t = b.gameObject().transform();
    t.setPosition(toGlm(at.getOrigin()));
    t.setRotation(toGlm(at.getRotation()));
    // Read back what the transform holds, so the next step does not take it for a move by code.
    bp.lastPosition = t.position();
    bp.lastRotation = t.rotation();
  }
}

}  // namespace sky
