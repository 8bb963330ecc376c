#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "platform/type_name.h"

namespace sky {

using physics::Entry;
using physics::toBt;
using physics::toGlm;

namespace {

const Entry* entryOf(const btCollisionObject* o) { return o ? static_cast<const Entry*>(o->getUserPointer()) : nullptr; }
const Entry* entryOf(const btBroadphaseProxy* p) {
  return p ? entryOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

bool meetsNothing(const Entry& e) { return !e.collider && e.solids.empty(); }

// Whether two objects of ours may touch at all.
bool pairAllowed(const Entry& a, const Entry& b, const std::array<uint32_t, kLayerCount>& matrix) {
  if (meetsNothing(a) || meetsNothing(b)) return false;
  if (a.body && a.body == b.body) return false;
  if (!(matrix[static_cast<size_t>(a.layer)] & layerBit(b.layer))) return false;
  if (a.trigger || b.trigger) return a.hasBody() || b.hasBody();
  return a.dynamic || b.dynamic;
}

// The object's world scale, as absolute values per axis.
glm::vec3 worldScale(const Transform& t) {
  const glm::mat4 m = t.localToWorld();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

btTransform pose(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(toBt(rotation), toBt(position));
}

// Where a collider's shape sits in the world for its object's pose.
btTransform shapePose(const Collider& c, const glm::vec3& position, const glm::quat& rotation) {
  if (c.center() == glm::vec3(0.0f)) return pose(position, rotation);
  return pose(position + rotation * (c.center() * worldScale(c.gameObject().transform())), rotation);
}

bool castAccepts(const Collider* c, uint32_t mask, bool triggers) {
  return c && (triggers || !c->isTrigger()) && (mask & layerBit(physics::cleanLayer(c->gameObject().layer)));
}

bool castMayHit(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers) {
  const Entry* e = entryOf(proxy);
  if (!e || meetsNothing(*e)) return false;
  return e->collider ? castAccepts(e->collider, mask, triggers) : true;  // a body's colliders are tested one by one
}

RaycastHit makeHit(const btCollisionObject* object, Collider* c, int index, const glm::vec3& point,
                   const glm::vec3& normal, float distance) {
  RaycastHit hit;
  hit.collider = c;
  hit.gameObject = &c->gameObject();
  hit.rigidbody = c->attachedRigidbody();
  hit.point = point;
  const float length = glm::length(normal);
  hit.normal = length > 0 ? normal / length : normal;
  hit.distance = distance;
  const Entry* e = entryOf(object);
  hit.part = e && e->collider && object->getCollisionShape()->isCompound() ? index : -1;
  return hit;
}

int childIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Ray hits: the nearest only, or all of them.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(const btVector3& from, const btVector3& to, float length, uint32_t mask, bool triggers, bool all,
               std::vector<RaycastHit>* hits)
      : from(from), to(to), length(length), mask(mask), triggers(triggers), all(all), hits(hits) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return castMayHit(proxy, mask, triggers); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int index = childIndex(r.m_localShapeInfo);
    Collider* c = entryOf(r.m_collisionObject)->colliderAt(index);
    if (!castAccepts(c, mask, triggers)) return m_closestHitFraction;
    const btVector3 n =
        normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const btVector3 p = from.lerp(to, r.m_hitFraction);
    const RaycastHit hit = makeHit(r.m_collisionObject, c, index, toGlm(p), toGlm(n), r.m_hitFraction * length);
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

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
  SweepCollector(float length, uint32_t mask, bool triggers, bool all, std::vector<RaycastHit>* hits)
      : length(length), mask(mask), triggers(triggers), all(all), hits(hits) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return castMayHit(proxy, mask, triggers); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction <= 0) return m_closestHitFraction;  // overlapping at the start
    const int index = childIndex(r.m_localShapeInfo);
    Collider* c = entryOf(r.m_hitCollisionObject)->colliderAt(index);
    if (!castAccepts(c, mask, triggers)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace
                            ? r.m_hitNormalLocal
                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const RaycastHit hit =
        makeHit(r.m_hitCollisionObject, c, index, toGlm(r.m_hitPointLocal), toGlm(n), r.m_hitFraction * length);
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

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject* probe, uint32_t mask, bool triggers, std::vector<Collider*>& found)
      : probe(probe), mask(mask), triggers(triggers), found(found) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != probe && castMayHit(proxy, mask, triggers);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    if (cp.getDistance() > 0) return 0;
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

// Bad cast input: one clear line, no hits.
bool castInputOk(const char* what, const glm::vec3& origin, const glm::vec3& direction, float distance) {
  const bool finite = std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) &&
                      std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z) &&
                      !std::isnan(distance);
  if (!finite) {
    log::warn("{}: origin, direction or distance is not a number; no hits", what);
    return false;
  }
  if (glm::length(direction) <= 1e-12f) {
    log::warn("{}: zero direction; no hits", what);
    return false;
  }
  return distance > 0;
}

}  // namespace

struct PhysicsWorld::Pair {
  uint64_t idA = 0, idB = 0;  // idA < idB
  bool trigger = false;
  bool announced = false;  // its entered moment went out
  Collider* a = nullptr;
  Collider* b = nullptr;
  uint32_t generationA = 0, generationB = 0;
  float depth = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};    // toward a
  glm::vec3 velocity{0.0f};  // b's minus a's

  bool sameAs(const Pair& o) const { return idA == o.idA && idB == o.idB && trigger == o.trigger; }
  friend bool before(const Pair& x, const Pair& y) {
    if (x.idA != y.idA) return x.idA < y.idA;
    if (x.idB != y.idB) return x.idB < y.idB;
    return x.trigger < y.trigger;
  }
};

struct PhysicsWorld::Event {
  Pair pair;
  Moment moment;
};

struct PhysicsWorld::Impl {
  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      const Entry* a = entryOf(p0);
      const Entry* b = entryOf(p1);
      return a && b && pairAllowed(*a, *b, *matrix);
    }
    const std::array<uint32_t, kLayerCount>* matrix = nullptr;
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
};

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
    if (b->parts_->inBullet) impl_->world.removeRigidBody(b->parts_->body.get());
    b->parts_->inBullet = false;
    b->world_ = nullptr;
  }
  for (Collider* c : colliders_) {
    unplace(*c, false);
    c->world_ = nullptr;
    ++c->generation_;
  }
  for (Rigidbody* b : bodies_) {
    b->parts_->entry.solids.clear();
    b->parts_->triggers.clear();
  }
}

void PhysicsWorld::reportNoWorld(const Component& c) {
  // Once per scene: a run without physics has many colliders.
  static const Scene* reported = nullptr;
  if (reported == &c.scene()) return;
  reported = &c.scene();
  log::warn("{} on '{}': the engine has no PhysicsWorld; physics is off in scene '{}'", typeName(typeid(c)),
            c.gameObject().name, c.scene().name());
}

// ---- membership

void PhysicsWorld::addCollider(Collider& c) {
  if (c.world_) return;
  c.world_ = this;
  c.worldIndex_ = colliders_.size();
  colliders_.push_back(&c);
  place(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
  if (c.world_ != this) return;
  unplace(c, true);
  Collider* last = colliders_.back();
  colliders_[c.worldIndex_] = last;
  last->worldIndex_ = c.worldIndex_;
  colliders_.pop_back();
  c.world_ = nullptr;
  ++c.generation_;
  dropContacts(c);
}

void PhysicsWorld::replaceCollider(Collider& c) {
  if (c.world_ != this) return;
  unplace(c, true);
  place(c);
}

void PhysicsWorld::addBody(Rigidbody& b) {
  if (b.world_) return;
  b.world_ = this;
  b.worldIndex_ = bodies_.size();
  bodies_.push_back(&b);
  Rigidbody::Parts& bp = *b.parts_;
  const Transform& t = b.gameObject().transform();
  bp.lastPosition = t.position();
  bp.lastRotation = t.rotation();
  const btTransform start = pose(bp.lastPosition, bp.lastRotation);
  bp.body->setWorldTransform(start);
  bp.body->setInterpolationWorldTransform(start);
  bp.hasMovePosition = bp.hasMoveRotation = bp.writeBack = false;
  rebuildBody(b);
  reattachBelow(b.gameObject());
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  if (b.world_ != this) return;
  Rigidbody::Parts& bp = *b.parts_;
  if (bp.inBullet) impl_->world.removeRigidBody(bp.body.get());
  bp.inBullet = false;
  b.world_ = nullptr;
  std::vector<Collider*> riders = bp.entry.solids;
  riders.insert(riders.end(), bp.triggers.begin(), bp.triggers.end());
  for (Collider* c : riders) unplace(*c, false);
  // Its colliders stay in the world: static now, or with a body further up.
  for (Collider* c : riders) place(*c);
  for (Collider* c : riders)
    for (const Pair& p : contacts_)
      if (p.a == c || p.b == c)
        if (Rigidbody* other = (p.a == c ? p.b : p.a)->parts_->body) other->parts_->body->activate(true);
  Rigidbody* last = bodies_.back();
  bodies_[b.worldIndex_] = last;
  last->worldIndex_ = b.worldIndex_;
  bodies_.pop_back();
}

Rigidbody* PhysicsWorld::findBody(const Collider& c) const {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    for (const auto& component : o->components())
      if (auto* b = dynamic_cast<Rigidbody*>(component.get()); b && b->world_ == this) return b;
  return nullptr;
}

void PhysicsWorld::reattachBelow(GameObject& root) {
  for (size_t i = 0; i < root.components().size(); ++i) {
    auto* c = dynamic_cast<Collider*>(root.components()[i].get());
    if (!c || c->world_ != this || findBody(*c) == c->parts_->body) continue;
    unplace(*c, true);
    place(*c);
  }
  for (GameObject* child : root.children()) reattachBelow(*child);
}

void PhysicsWorld::place(Collider& c) {
  Collider::Parts& p = *c.parts_;
  GameObject& object = c.gameObject();
  p.shape = c.makeShape(worldScale(object.transform()));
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
    if (p.shape->isCompound()) log::warn("StaticBoxSet on '{}' is under a Rigidbody; it is meant to stay static", object.name);
    Rigidbody::Parts& bp = *body->parts_;
    const btTransform local = pose(body->gameObject().transform().position(), body->gameObject().transform().rotation())
                                  .inverseTimes(at);
    bp.compound->addChildShape(local, p.shape.get());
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
  e.dynamic = body && !body->kinematic_;
  p.object->setUserPointer(&e);
  int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  p.object->setCollisionFlags(flags);
  // Triggers and what follows a body stay awake; static solids sleep (only what moves is refreshed).
  p.object->forceActivationState(body || c.trigger_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  if (body) body->parts_->triggers.push_back(&c);
  impl_->world.addCollisionObject(p.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::unplace(Collider& c, bool rebuildItsBody) {
  Collider::Parts& p = *c.parts_;
  if (p.object) {
    impl_->world.removeCollisionObject(p.object.get());
    if (p.body) std::erase(p.body->parts_->triggers, &c);
    p.object.reset();
  } else if (p.body && p.childIndex >= 0) {
    Rigidbody::Parts& bp = *p.body->parts_;
    std::vector<Collider*>& solids = bp.entry.solids;
    const auto index = static_cast<size_t>(p.childIndex);
    bp.compound->removeChildShapeByIndex(p.childIndex);  // moves the last child into its place, as below
    solids[index] = solids.back();
    solids.pop_back();
    if (index < solids.size()) solids[index]->parts_->childIndex = p.childIndex;
    if (rebuildItsBody) rebuildBody(*p.body);
  }
  p.shape.reset();
  p.body = nullptr;
  p.childIndex = -1;
}

void PhysicsWorld::rebuildBody(Rigidbody& b) {
  Rigidbody::Parts& bp = *b.parts_;
  btRigidBody& body = *bp.body;
  if (bp.inBullet) impl_->world.removeRigidBody(&body);
  bp.inBullet = false;
  if (b.world_ != this) return;

  const bool hasShape = bp.compound->getNumChildShapes() > 0;
  if (hasShape) bp.compound->recalculateLocalAabb();
  body.setCollisionShape(hasShape ? static_cast<btCollisionShape*>(bp.compound.get()) : bp.placeholder.get());
  const int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic_) {
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    body.getCollisionShape()->calculateLocalInertia(b.mass_, inertia);
    body.setCollisionFlags(flags);
    body.setMassProps(b.mass_, inertia);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  body.updateInertiaTensor();
  b.applyFactors();
  b.applyDamping();
  if (b.continuous_) {
    btVector3 low, high;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    const btVector3 size = high - low;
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
  e.dynamic = !b.kinematic_;
  body.setUserPointer(&e);
  impl_->world.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  bp.inBullet = true;
  body.setGravity(b.useGravity_ && !b.kinematic_ ? toBt(settings_.gravity) : btVector3(0, 0, 0));
  // Triggers riding on it: whether they follow a dynamic body decides what they may meet.
  for (Collider* t : bp.triggers) {
    t->parts_->entry.dynamic = !b.kinematic_;
    readdObject(*t);
  }
}

void PhysicsWorld::readdObject(Collider& c) {
  Collider::Parts& p = *c.parts_;
  if (!p.object) return;
  p.entry.layer = physics::cleanLayer(c.gameObject().layer);
  impl_->world.removeCollisionObject(p.object.get());
  impl_->world.addCollisionObject(p.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::readdAll() {
  for (Collider* c : colliders_) readdObject(*c);
  for (Rigidbody* b : bodies_) {
    Rigidbody::Parts& bp = *b->parts_;
    if (!bp.inBullet) continue;
    const btVector3 gravity = bp.body->getGravity();
    impl_->world.removeRigidBody(bp.body.get());
    impl_->world.addRigidBody(bp.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    bp.body->setGravity(gravity);
  }
}

// ---- settings

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
  settings_.gravity = gravity;
  impl_->world.setGravity(toBt(gravity));
  for (Rigidbody* b : bodies_)
    if (b->useGravity_ && !b->kinematic_) {
      b->parts_->body->setGravity(toBt(gravity));
      b->parts_->body->activate(true);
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
  if (matrix_[ua] != before) matrixChanged_ = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  if (layerBit(a) == 0 || layerBit(b) == 0) return false;
  return (matrix_[static_cast<size_t>(a)] & layerBit(b)) != 0;
}

// ---- the step

void PhysicsWorld::physicsStep(Engine&, double dt) {
  if (!(dt > 0)) return;
  pushPoses(true);
  impl_->world.stepSimulation(static_cast<btScalar>(dt), 0);  // exactly one step of dt
  ++steps_;
  pullPoses();
  gatherContacts();
  deliverMoments();
}

void PhysicsWorld::syncTransforms() { pushPoses(false); }

void PhysicsWorld::pushPoses(bool stepping) {
  if (matrixChanged_) {
    matrixChanged_ = false;
    readdAll();  // pairs are filtered when they form: let them form again
  }
  btDiscreteDynamicsWorld& world = impl_->world;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody& b = *bodies_[i];
    Rigidbody::Parts& bp = *b.parts_;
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
      body.setInterpolationWorldTransform(at);
      if (!b.kinematic_) body.activate(true);
      world.updateSingleAabb(&body);
    }
    if (!stepping) continue;
    if (b.kinematic_) {
      bp.writeBack = bp.hasMovePosition || bp.hasMoveRotation;
      if (bp.writeBack) {
        // The step turns the way from the last pose to this one into the body's velocity.
        btTransform target = body.getWorldTransform();
        if (bp.hasMovePosition) target.setOrigin(toBt(bp.movePosition));
        if (bp.hasMoveRotation) target.setRotation(toBt(bp.moveRotation));
        body.setWorldTransform(target);
      }
    } else {
      if (bp.hasMovePosition || bp.hasMoveRotation) {
        btTransform target = body.getWorldTransform();
        if (bp.hasMovePosition) target.setOrigin(toBt(bp.movePosition));
        if (bp.hasMoveRotation) target.setRotation(toBt(bp.moveRotation));
        body.setWorldTransform(target);
        body.setInterpolationWorldTransform(target);
        body.activate(true);
      }
      bp.velocityBefore = body.getLinearVelocity();
      bp.spinBefore = body.getAngularVelocity();
    }
    bp.hasMovePosition = bp.hasMoveRotation = false;
  }
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    Collider::Parts& p = *c.parts_;
    if (!p.object) continue;
    if (physics::cleanLayer(c.gameObject().layer) != p.entry.layer) readdObject(c);
    const Transform& t = c.gameObject().transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    if (position == p.lastPosition && rotation == p.lastRotation) continue;
    p.lastPosition = position;
    p.lastRotation = rotation;
    p.object->setWorldTransform(shapePose(c, position, rotation));
    world.updateSingleAabb(p.object.get());
  }
}

void PhysicsWorld::pullPoses() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody& b = *bodies_[i];
    Rigidbody::Parts& bp = *b.parts_;
    const btRigidBody& body = *bp.body;
    if (b.kinematic_) {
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

namespace {
btVector3 velocityAt(const Collider& c, const btVector3& point) {
  const Rigidbody* b = c.attachedRigidbody();
  if (!b) return btVector3(0, 0, 0);
  // Dynamic bodies: the speed they came in with; kinematic ones: the speed of this step's move.
  const glm::vec3 linear = b->velocity();
  const glm::vec3 spin = b->angularVelocity();
  return toBt(linear) + toBt(spin).cross(point - toBt(b->position()));
}
}  // namespace

void PhysicsWorld::gatherContacts() {
  fresh_.clear();
  btCollisionDispatcher& dispatcher = impl_->dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const Entry* e0 = entryOf(manifold->getBody0());
    const Entry* e1 = entryOf(manifold->getBody1());
    if (!e0 || !e1) continue;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& point = manifold->getContactPoint(k);
      Collider* c0 = e0->colliderAt(point.m_index0);
      Collider* c1 = e1->colliderAt(point.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->trigger_ || c1->trigger_;
      if (trigger && point.getDistance() > 0) continue;  // triggers need a real overlap
      const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
      btVector3 normal = point.m_normalWorldOnB;  // from body 1 toward body 0
      btVector3 relative(0, 0, 0);
      if (!trigger) {
        const Rigidbody* b0 = c0->parts_->body;
        const Rigidbody* b1 = c1->parts_->body;
        auto before = [&](const Collider& c, const Rigidbody* b) {
          if (b && !b->kinematic_)
            return b->parts_->velocityBefore + b->parts_->spinBefore.cross(at - b->parts_->body->getWorldTransform().getOrigin());
          return velocityAt(c, at);
        };
        relative = before(*c1, b1) - before(*c0, b0);
      }
      Pair p;
      p.trigger = trigger;
      p.depth = point.getDistance();
      p.point = toGlm(at);
      if (c0->id_ < c1->id_) {
        p.a = c0, p.b = c1;
      } else {
        p.a = c1, p.b = c0;
        normal = -normal;
        relative = -relative;
      }
      p.idA = p.a->id_;
      p.idB = p.b->id_;
      p.generationA = p.a->generation_;
      p.generationB = p.b->generation_;
      p.normal = toGlm(normal);
      p.velocity = toGlm(relative);
      fresh_.push_back(p);
    }
  }
  std::sort(fresh_.begin(), fresh_.end(), [](const Pair& x, const Pair& y) {
    if (before(x, y)) return true;
    if (before(y, x)) return false;
    return x.depth < y.depth;  // the deepest point of a pair first
  });
  fresh_.erase(std::unique(fresh_.begin(), fresh_.end(), [](const Pair& x, const Pair& y) { return x.sameAs(y); }),
               fresh_.end());

  // Compare with the last step: entered, stays, left, each list in pair order.
  for (size_t i = 0, j = 0; j < fresh_.size(); ++j) {
    while (i < contacts_.size() && before(contacts_[i], fresh_[j])) ++i;
    if (i < contacts_.size() && contacts_[i].sameAs(fresh_[j])) fresh_[j].announced = contacts_[i].announced;
  }
  events_.clear();
  for (const Pair& p : fresh_)
    if (!p.announced) events_.push_back(Event{p, Moment::Enter});
  for (const Pair& p : fresh_)
    if (p.announced) events_.push_back(Event{p, Moment::Stay});
  for (size_t i = 0, j = 0; i < contacts_.size(); ++i) {
    while (j < fresh_.size() && before(fresh_[j], contacts_[i])) ++j;
    if (j == fresh_.size() || !fresh_[j].sameAs(contacts_[i])) events_.push_back(Event{contacts_[i], Moment::Exit});
  }
  contacts_.swap(fresh_);
}

void PhysicsWorld::deliverMoments() {
  // Moments may switch objects off (their pairs leave at once) or on; each event re-checks.
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event& event = events_[i];
    const Pair& p = event.pair;
    const bool bothStayed = p.a->world_ == this && p.b->world_ == this && p.a->generation_ == p.generationA &&
                            p.b->generation_ == p.generationB;
    if (event.moment != Moment::Exit && !bothStayed) continue;  // a partner left meanwhile and said so
    if (event.moment == Moment::Enter) {
      auto it = std::lower_bound(contacts_.begin(), contacts_.end(), p, [](const Pair& x, const Pair& y) { return before(x, y); });
      if (it != contacts_.end() && it->sameAs(p)) it->announced = true;
    }
    deliver(p, event.moment);
  }
  events_.clear();
}

void PhysicsWorld::dropContacts(Collider& leaving) {
  if (contacts_.empty()) return;
  std::vector<Pair> gone;
  std::erase_if(contacts_, [&](const Pair& p) {
    if (p.a != &leaving && p.b != &leaving) return false;
    gone.push_back(p);
    return true;
  });
  for (const Pair& p : gone) {
    Collider& partner = p.a == &leaving ? *p.b : *p.a;
    if (Rigidbody* b = partner.parts_->body; b && !b->kinematic_) b->parts_->body->activate(true);
  }
  for (const Pair& p : gone) {
    if (!p.announced) continue;
    Collider& partner = p.a == &leaving ? *p.b : *p.a;
    if (partner.world_ != this || partner.generation_ != (p.a == &leaving ? p.generationB : p.generationA)) continue;
    if (p.trigger) {
      deliverTo(partner, leaving, true, Moment::Exit, nullptr);
    } else {
      const bool partnerIsA = &partner == p.a;
      Collision c;
      c.collider = &leaving;
      c.thisCollider = &partner;
      c.gameObject = &leaving.gameObject();
      c.point = p.point;
      c.normal = partnerIsA ? p.normal : -p.normal;
      c.relativeVelocity = partnerIsA ? p.velocity : -p.velocity;
      deliverTo(partner, leaving, false, Moment::Exit, &c);
    }
  }
}

void PhysicsWorld::deliver(const Pair& p, Moment moment) {
  if (p.trigger) {
    deliverTo(*p.a, *p.b, true, moment, nullptr);
    deliverTo(*p.b, *p.a, true, moment, nullptr);
    return;
  }
  Collision forA;
  forA.collider = p.b;
  forA.thisCollider = p.a;
  forA.gameObject = &p.b->gameObject();
  forA.rigidbody = p.b->attachedRigidbody();
  forA.point = p.point;
  forA.normal = p.normal;
  forA.relativeVelocity = p.velocity;
  Collision forB = forA;
  forB.collider = p.a;
  forB.thisCollider = p.b;
  forB.gameObject = &p.a->gameObject();
  forB.rigidbody = p.a->attachedRigidbody();
  forB.normal = -p.normal;
  forB.relativeVelocity = -p.velocity;
  deliverTo(*p.a, *p.b, false, moment, &forA);
  deliverTo(*p.b, *p.a, false, moment, &forB);
}

void PhysicsWorld::deliverTo(Collider& self, Collider& other, bool trigger, Moment moment, const Collision* collision) {
  GameObject& object = self.gameObject();
  if (!object.scene().running()) return;  // a scene being unloaded hears nothing
  auto callAll = [&](GameObject& target) {
    const auto& components = target.components();
    for (size_t i = 0; i < components.size(); ++i)  // may grow while we call
      if (Component* c = components[i].get(); c->isActiveAndEnabled()) callMoment(*c, trigger, moment, other, collision);
  };
  callAll(object);
  Rigidbody* body = self.parts_->body;
  if (body && &body->gameObject() != &object) callAll(body->gameObject());
}

void PhysicsWorld::callMoment(Component& c, bool trigger, Moment moment, Collider& other, const Collision* collision) {
  if (trigger) {
    switch (moment) {
      case Moment::Enter: c.onTriggerEnter(other); break;
      case Moment::Stay: c.onTriggerStay(other); break;
      case Moment::Exit: c.onTriggerExit(other); break;
    }
    return;
  }
  switch (moment) {
    case Moment::Enter: c.onCollisionEnter(*collision); break;
    case Moment::Stay: c.onCollisionStay(*collision); break;
    case Moment::Exit: c.onCollisionExit(*collision); break;
  }
}

// ---- casts

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers) const {
  if (!castInputOk("raycast", origin, direction, maxDistance)) return std::nullopt;
  const float length = std::min(maxDistance, kMaxCastDistance);
  const glm::vec3 unit = glm::normalize(direction);
  // Bullet walks the whole ray before it picks the nearest hit. Casting it in
  // growing pieces stops at the first piece that hits: nothing nearer can be
  // in a later piece. In a dense city this cuts the cost of a long shot by more than half.
  float start = 0.0f;
  float piece = 16.0f;
  while (start < length) {
    const float end = std::min(length, start + piece);
    const btVector3 from = toBt(origin + unit * start);
    const btVector3 to = toBt(origin + unit * end);
    RayCollector collector(from, to, end - start, layerMask, triggers == QueryTriggers::Collide, false, nullptr);
    impl_->world.rayTest(from, to, collector);
    if (RaycastHit& hit = collector.nearest; hit.collider) {
      hit.distance += start;
      return hit;
    }
    start = end;
    piece *= 2.0f;
  }
  return std::nullopt;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) const {
  std::vector<RaycastHit> hits;
  if (!castInputOk("raycastAll", origin, direction, maxDistance)) return hits;
  const float length = std::min(maxDistance, kMaxCastDistance);
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + glm::normalize(direction) * length);
  RayCollector collector(from, to, length, layerMask, triggers == QueryTriggers::Collide, true, &hits);
  impl_->world.rayTest(from, to, collector);
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return hits;
}

std::optional<RaycastHit> PhysicsWorld::linecast(const glm::vec3& from, const glm::vec3& to, uint32_t layerMask,
                                                 QueryTriggers triggers) const {
  const glm::vec3 way = to - from;
  const float length = glm::length(way);
  if (length <= 0) return std::nullopt;
  return raycast(from, way, length, layerMask, triggers);
}

namespace {
bool sweepInputOk(const char* what, const glm::vec3& origin, float radius, const glm::vec3& direction, float distance) {
  if (!(std::isfinite(radius) && radius > 0)) {
    log::warn("{}: radius {} is not positive; no hits", what, radius);
    return false;
  }
  return castInputOk(what, origin, direction, distance);
}
}  // namespace

std::optional<RaycastHit> PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                   float maxDistance, uint32_t layerMask, QueryTriggers triggers) const {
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

std::vector<RaycastHit> PhysicsWorld::sphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                    float maxDistance, uint32_t layerMask, QueryTriggers triggers) const {
  std::vector<RaycastHit> hits;
  if (!sweepInputOk("sphereCastAll", origin, radius, direction, maxDistance)) return hits;
  const float length = std::min(maxDistance, kMaxCastDistance);
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), toBt(origin));
  const btTransform to(btQuaternion::getIdentity(), toBt(origin + glm::normalize(direction) * length));
  SweepCollector collector(length, layerMask, triggers == QueryTriggers::Collide, true, &hits);
  impl_->world.convexSweepTest(&sphere, from, to, collector);
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return hits;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) const {
  std::vector<Collider*> found;
  if (!(std::isfinite(radius) && radius > 0) || !std::isfinite(center.x + center.y + center.z)) {
    log::warn("overlapSphere: bad centre or radius {}; nothing found", radius);
    return found;
  }
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCollector collector(&probe, layerMask, triggers == QueryTriggers::Collide, found);
  impl_->world.contactTest(&probe, collector);
  std::sort(found.begin(), found.end(), [](const Collider* x, const Collider* y) { return x->id_ < y->id_; });
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace sky
