/*
 * Keeps Bullet's collision world in step with the colliders and bodies that join, leave or change.
 * Every collider and body sits in a list and remembers its own index there, so removal swaps the
 * last entry into the gap. A solid collider under a registered body becomes a child shape of that
 * body's compound, while a trigger or a solid without a body gets a collision object of its own.
 * Placing and unplacing are the two halves of every change, and a body whose compound changed is
 * taken out, set up again and put back. Changes to static solids also raise a counter, and objects
 * resting on something that leaves are woken first, while their contacts still exist.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <vector>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world_parts.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_inertia.h"
#include "platform/scene.h"
#include "platform/type_name.h"

namespace sky {

using physics::Entry;
using physics::pose;
using physics::shapePose;
using physics::toBt;
using physics::worldScale;

// Remembers only the last scene reported: colliders of the same scene stay silent after the first
// warning, while going from scene A to B and back to A warns three times.
void PhysicsWorld::reportNoWorld(const Component& c) {
  // Once per scene: a run without physics has many colliders.
  static const Scene* reported = nullptr;
  if (reported == &c.scene()) return;
  reported = &c.scene();
  log::warn("{} on '{}': the engine has no PhysicsWorld; physics is off in scene '{}'", typeName(typeid(c)),
            c.gameObject().name, c.scene().name());
}

// A second call while the collider is in a world does nothing. `worldIndex` is taken before the
// push, so it is the collider's slot in `colliders_`, which removeCollider relies on.
void PhysicsWorld::addCollider(Collider& c) {
  if (c.state_->world) return;
  c.state_->world = this;
  c.state_->worldIndex = colliders_.size();
  colliders_.push_back(&c);
  place(c);
  noteStaticChange(c);
}

// The static world: solid colliders with no Rigidbody on their object or above it
// (whether or not the body is in the world at the moment).
void PhysicsWorld::noteStaticChange(const Collider& c) {
  // Neither a trigger nor a collider with any Rigidbody above it counts, so a moving object does
  // not make the static world look changed.
  if (c.isTrigger()) return;
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    if (o->get<Rigidbody>()) return;
  ++staticChanges_;
}

// The order matters: contacts are searched before unplace destroys the object they refer to, and
// the body is read from the parts before unplace clears it. A collider riding in a compound wakes
// only what touches that collider, not everything touching the body.
void PhysicsWorld::removeCollider(Collider& c) {
  if (c.state_->world != this) return;
  noteStaticChange(c);
  const Collider::Parts& p = *c.state_->parts;
  wakePartners(p.object ? p.object.get() : p.body ? p.body->state_->parts->body.get() : nullptr, &c);
  unplace(c, true);
  // Swap with the last: with A, B, C listed, removing A puts C in slot 0 and sets its index to 0.
  // Removing the last collider writes it onto itself, then pops it.
  Collider* last = colliders_.back();
  colliders_[c.state_->worldIndex] = last;
  last->state_->worldIndex = c.state_->worldIndex;
  colliders_.pop_back();
  c.state_->world = nullptr;
  ++c.state_->generation;
  dropContacts(c);
}

// The collider keeps its slot and its generation here, unlike leaving and joining again. A static
// solid raises the count by two, so the count serves to detect a change, not to tell how many
// there were.
void PhysicsWorld::replaceCollider(Collider& c) {
  if (c.state_->world != this) return;
  noteStaticChange(c);
  unplace(c, true);
  place(c);
  noteStaticChange(c);
}

void PhysicsWorld::addBody(Rigidbody& b) {
  if (b.state_->world) return;
  b.state_->world = this;
  b.state_->worldIndex = bodies_.size();
  bodies_.push_back(&b);
  Rigidbody::Parts& bp = *b.state_->parts;
  bp.entry.body = &b;
  const Transform& t = b.gameObject().transform();
  bp.lastPosition = t.position();
  bp.lastRotation = t.rotation();
  const btTransform start = pose(bp.lastPosition, bp.lastRotation);
  // The pose must be set before reattachBelow, and both transforms are set so that Bullet does not
  // interpolate from an older place.
  bp.body->setWorldTransform(start);
  bp.body->setInterpolationWorldTransform(start);
  bp.hasMovePosition = bp.hasMoveRotation = bp.writeBack = false;
  rebuildBody(b);
  // Colliders below that were static, or rode on a body further up, now find this one as their
  // nearest and move over to it.
  reattachBelow(b.gameObject());
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  if (b.state_->world != this) return;
  Rigidbody::Parts& bp = *b.state_->parts;
  // What rests on it or rides in its triggers falls or moves on.
  if (bp.inBullet) wakePartners(bp.body.get(), nullptr);
  for (Collider* t : bp.triggers) wakePartners(t->state_->parts->object.get(), nullptr);
  if (bp.inBullet) impl_->world.removeRigidBody(bp.body.get());
  bp.inBullet = false;
  // Cleared before the riders are placed again, because findBody accepts only bodies whose world
  // is this one; otherwise they would attach to the leaving body again.
  b.state_->world = nullptr;
  // A copy, since unplace edits both `solids` and `triggers` while the loop runs. No rebuild is
  // asked for, as the body has already left Bullet.
  std::vector<Collider*> riders = bp.entry.solids;
  riders.insert(riders.end(), bp.triggers.begin(), bp.triggers.end());
  for (Collider* c : riders) unplace(*c, false);
  // Its colliders stay in the world: static now, or with a body further up.
  for (Collider* c : riders) place(*c);
  Rigidbody* last = bodies_.back();
  bodies_[b.state_->worldIndex] = last;
  last->state_->worldIndex = b.state_->worldIndex;
  bodies_.pop_back();
}

// Wakes the non-kinematic bodies in contact with `object`; a null `only` accepts any contact,
// otherwise one must belong to that collider. Sleeping bodies are not simulated, so without this a
// crate would hang in the air once its support is gone.
void PhysicsWorld::wakePartners(const btCollisionObject* object, const Collider* only) {
  if (!object) return;
  btCollisionDispatcher& dispatcher = impl_->dispatcher;
  const Entry* own = physics::entryOf(object);
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const bool first = manifold->getBody0() == object;
    if (!first && manifold->getBody1() != object) continue;
    bool touches = false;
    for (int k = 0; k < manifold->getNumContacts() && !touches; ++k) {
      const btManifoldPoint& point = manifold->getContactPoint(k);
      // The child index is on the side of the manifold where `object` sits. An index outside the
      // compound falls back to the first solid, which fits a body whose single shape is used
      // without the compound.
      touches = !only || (own && own->colliderAt(first ? point.m_index0 : point.m_index1) == only);
    }
    if (!touches) continue;
    const Entry* other = physics::entryOf(first ? manifold->getBody1() : manifold->getBody0());
    if (other && other->body && !other->body->settings_.isKinematic)
      other->body->state_->parts->body->activate(true);
  }
}

// Walks up from the collider's own object, so the nearest registered body wins; a Rigidbody that
// is not in this world is passed over.
Rigidbody* PhysicsWorld::findBody(const Collider& c) const {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    for (const auto& component : o->components())
      if (auto* b = dynamic_cast<Rigidbody*>(component.get()); b && b->state_->world == this) return b;
  return nullptr;
}

void PhysicsWorld::reattachBelow(GameObject& root) {
  for (size_t i = 0; i < root.components().size(); ++i) {
    auto* c = dynamic_cast<Collider*>(root.components()[i].get());
    // Colliders already on the right body are left alone, including those under a nested body,
    // which still find that one first.
    if (!c || c->state_->world != this || findBody(*c) == c->state_->parts->body) continue;
    unplace(*c, true);
    place(*c);
  }
  for (GameObject* child : root.children()) reattachBelow(*child);
}

void PhysicsWorld::place(Collider& c) {
  Collider::Parts& p = *c.state_->parts;
  GameObject& object = c.gameObject();
  p.shape = c.makeShape(worldScale(object.transform()));
  // Without a usable shape the collider stays listed but has no object and no child index, so a
  // later unplace has nothing to take out of the simulation.
  if (!p.shape) return;
  if (p.shape->isCompound() && static_cast<btCompoundShape*>(p.shape.get())->getNumChildShapes() == 0) return;
  if (physics::cleanLayer(object.layer) != object.layer && !p.warnedLayer) {
    p.warnedLayer = true;
    log::warn("'{}' has layer {}, outside 0..31; its collider uses layer 0", object.name, object.layer);
  }
  Rigidbody* body = findBody(c);
  p.body = body;
  const Transform& t = object.transform();
  p.lastPosition = t.position();
  p.lastRotation = t.rotation();
  const btTransform at = shapePose(c, p.lastPosition, p.lastRotation);

  if (body && !c.trigger_) {
    // A solid collider becomes one shape of its body.
    if (p.shape->isCompound())
      log::warn("StaticBoxSet on '{}' is under a Rigidbody; it is meant to stay static", object.name);
    Rigidbody::Parts& bp = *body->state_->parts;
    // The child pose is relative to the body: with the body at x = 10 and the shape at x = 12,
    // both unrotated, the local offset is 2.
    const btTransform local =
        pose(body->gameObject().transform().position(), body->gameObject().transform().rotation())
            .inverseTimes(at);
    bp.compound->addChildShape(local, p.shape.get());
    // The child index must equal the position in `solids`, because contacts are mapped back to
    // colliders by that index.
    p.childIndex = static_cast<int>(bp.entry.solids.size());
    bp.entry.solids.push_back(&c);
    rebuildBody(*body);
    return;
  }

  p.object = std::make_unique<btCollisionObject>();
  p.object->setCollisionShape(p.shape.get());
  p.object->setWorldTransform(at);
  p.object->setInterpolationWorldTransform(at);
  Entry& e = p.entry;
  e.collider = &c;
  e.body = body;
  e.solids.clear();
  e.layer = physics::cleanLayer(object.layer);
  e.trigger = c.trigger_;
  e.dynamic = body && !body->settings_.isKinematic;
  p.object->setUserPointer(&e);
  // What follows a body is flagged kinematic rather than static because its pose changes with the
  // body.
  int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  p.object->setCollisionFlags(flags);
  // Triggers and what follows a body stay awake; static solids sleep (only what moves is refreshed).
  p.object->forceActivationState(body || c.trigger_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  if (body) body->state_->parts->triggers.push_back(&c);
  impl_->world.addCollisionObject(p.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::unplace(Collider& c, bool rebuildItsBody) {
  Collider::Parts& p = *c.state_->parts;
  if (p.object) {
    impl_->world.removeCollisionObject(p.object.get());
    if (p.body) std::erase(p.body->state_->parts->triggers, &c);
    p.object.reset();
  } else if (p.body && p.childIndex >= 0) {
    Rigidbody::Parts& bp = *p.body->state_->parts;
    std::vector<Collider*>& solids = bp.entry.solids;
    const auto index = static_cast<size_t>(p.childIndex);
    bp.compound->removeChildShapeByIndex(p.childIndex);  // moves the last child into its place, as below
    // Mirrors Bullet's own swap: removing child 0 of A, B, C leaves C, B in both lists, and C's
    // `childIndex` becomes 0.
    solids[index] = solids.back();
    solids.pop_back();
    if (index < solids.size()) solids[index]->state_->parts->childIndex = p.childIndex;
    if (rebuildItsBody) rebuildBody(*p.body);
  }
  // Released last, since the collision object or the compound held a plain pointer to it until
  // now.
  p.shape.reset();
  p.body = nullptr;
  p.childIndex = -1;
}

void PhysicsWorld::rebuildBody(Rigidbody& b) {
  Rigidbody::Parts& bp = *b.state_->parts;
  btRigidBody& body = *bp.body;
  // Bullet reads the shape, and whether a body is static or kinematic, when the body is added, so
  // it is out of the world while these change.
  if (bp.inBullet) impl_->world.removeRigidBody(&body);
  bp.inBullet = false;
  if (b.state_->world != this) return;

  // One collider on the body's own object, without an offset, is the body's shape
  // itself; several, or one placed off the origin, go through the compound.
  // Inertia comes from the compound's children and the sweep size from the compound, either way.
  const bool hasShape = bp.compound->getNumChildShapes() > 0;
  // Removing a child does not shrink the compound's bounds, and the sweep size below is measured
  // from them.
  if (hasShape) bp.compound->recalculateLocalAabb();
  btCollisionShape* whole =
      hasShape ? static_cast<btCollisionShape*>(bp.compound.get()) : bp.placeholder.get();
  btCollisionShape* shape = whole;
  if (bp.entry.solids.size() == 1) {
    const Collider& only = *bp.entry.solids[0];
    if (&only.gameObject() == &b.gameObject() && only.center() == glm::vec3(0.0f))
      shape = bp.compound->getChildShape(0);
  }
  body.setCollisionShape(shape);
  const int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.settings_.isKinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // Follows setMassProps, which marks a body of zero mass as static; writing the flags
    // afterwards leaves only the kinematic one.
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    if (hasShape)
      inertia = physics::compoundInertia(*bp.compound, b.settings_.mass);
    else
      whole->calculateLocalInertia(b.settings_.mass, inertia);
    body.setCollisionFlags(flags);
    body.setMassProps(b.settings_.mass, inertia);
    // Forced, because a plain state change does not leave DISABLE_DEACTIVATION, and a body that
    // was kinematic before could then never sleep.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  body.updateInertiaTensor();
  b.applyFactors();
  b.applyDamping();
  if (b.settings_.continuous) {
    btVector3 low, high;
    whole->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 size = high - low;
    // Half the thinnest side of the bounds, at least 0.01: bounds of 1 x 2 x 0.4 give a threshold
    // of 0.2 and a sweep radius of 0.16.
    const float smallest = std::max(0.01f, 0.5f * std::min({size.x(), size.y(), size.z()}));
    body.setCcdMotionThreshold(smallest);
    body.setCcdSweptSphereRadius(0.8f * smallest);
  } else {
    body.setCcdMotionThreshold(0);
    body.setCcdSweptSphereRadius(0);
  }
  Entry& e = bp.entry;
  e.collider = nullptr;
  e.body = &b;
  e.layer = physics::cleanLayer(b.gameObject().layer);
  e.trigger = false;
  e.dynamic = !b.settings_.isKinematic;
  body.setUserPointer(&e);
  impl_->world.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  bp.inBullet = true;
  // Set after adding, because addRigidBody gives a dynamic body the world's gravity and would undo
  // a body's `useGravity` being off.
  body.setGravity(b.settings_.useGravity && !b.settings_.isKinematic ? toBt(settings_.gravity)
                                                                     : btVector3(0, 0, 0));
  // Triggers riding on it: whether they follow a dynamic body decides what they may meet.
  for (Collider* t : bp.triggers) {
    t->state_->parts->entry.dynamic = !b.settings_.isKinematic;
    readdObject(*t);
  }
}

// Removing and adding drops the object's broadphase pairs, so they are found anew with the current
// layer. A collider inside a compound has no object and is skipped.
void PhysicsWorld::readdObject(Collider& c) {
  Collider::Parts& p = *c.state_->parts;
  if (!p.object) return;
  p.entry.layer = physics::cleanLayer(c.gameObject().layer);
  impl_->world.removeCollisionObject(p.object.get());
  impl_->world.addCollisionObject(p.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::readdAll() {
  for (Collider* c : colliders_) readdObject(*c);
  for (Rigidbody* b : bodies_) {
    Rigidbody::Parts& bp = *b->state_->parts;
    if (!bp.inBullet) continue;
    // Saved and restored around the re-adding, which would otherwise overwrite it with the world's
    // gravity.
    const btVector3 gravity = bp.body->getGravity();
    impl_->world.removeRigidBody(bp.body.get());
    impl_->world.addRigidBody(bp.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    bp.body->setGravity(gravity);
  }
}

}  // namespace sky
