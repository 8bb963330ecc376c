/*
 * Turns the contacts Bullet found into enter, stay and exit moments on components. gatherContacts
 * boils the manifolds down to one Pair per pair of colliders, compares that sorted list with
 * contacts_ from the step before and fills events_; deliverMoments then plays events_ to both
 * sides. The two must run in turn, since a pair becomes announced when its Enter is handed out.
 * dropContacts covers a collider that leaves the world. Moments run game code that can add or
 * remove colliders, so pairs record generations to recognise a partner that has left since.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world_parts.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/static_box_set.h"
#include "platform/scene.h"

namespace sky {

using physics::Entry;
using physics::entryOf;
using physics::toBt;
using physics::toGlm;

namespace {
// Linear velocity plus spin crossed with the arm from the body's position. A spin of 2 rad/s
// around y at a point 3 along x adds (0, 0, -6). A static collider gives zero.
btVector3 velocityAt(const Collider& c, const btVector3& point) {
  const Rigidbody* b = c.attachedRigidbody();
  if (!b) return btVector3(0, 0, 0);
  // Dynamic bodies: the speed they came in with; kinematic ones: the speed of this step's move.
  const glm::vec3 linear = b->velocity();
  const glm::vec3 spin = b->angularVelocity();
  return toBt(linear) + toBt(spin).cross(point - toBt(b->position()));
}
}  // namespace

// Stores the pair as `a`, the collider with the lower id, sees it: the normal points from b toward
// a, and the velocity is b's minus a's. The fixed order lets the next step recognise the same two
// colliders whichever way round Bullet lists them.
void PhysicsWorld::addPair(Collider& c0, Collider& c1, bool trigger, const btManifoldPoint& point) {
  const btVector3 at = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
  btVector3 normal = point.m_normalWorldOnB;  // from body 1 toward body 0
  btVector3 relative(0, 0, 0);
  if (!trigger) {
    // A dynamic body uses the velocity kept from before the step, since solving the contact has
    // already changed the current one.
    auto before = [&](const Collider& c) {
      const Rigidbody* b = c.state_->parts->body;
      if (b && !b->settings_.isKinematic)
        return b->state_->parts->velocityBefore +
               b->state_->parts->spinBefore.cross(at -
                                                  b->state_->parts->body->getWorldTransform().getOrigin());
      return velocityAt(c, at);
    };
    relative = before(c1) - before(c0);
  }
  Pair p;
  p.trigger = trigger;
  // Negative when the shapes overlap, so the smaller value is the deeper one.
  p.depth = point.getDistance();
  p.point = toGlm(at);
  // With c0's id 7 and c1's id 3, c1 becomes `a`, and both vectors change sign to match its view.
  if (c0.state_->id < c1.state_->id) {
    p.a = &c0, p.b = &c1;
  } else {
    p.a = &c1, p.b = &c0;
    normal = -normal;
    relative = -relative;
  }
  p.idA = p.a->state_->id;
  p.idB = p.b->state_->id;
  p.generationA = p.a->state_->generation;
  p.generationB = p.b->state_->generation;
  p.normal = toGlm(normal);
  p.velocity = toGlm(relative);
  fresh_.push_back(p);
}

namespace {

// The layer's own components hear no moments; any other one may (a game class
// derived from a collider included). Found once per type: comparing two
// type_info objects may mean comparing their names.
bool ownComponent(const Component& component) {
  static thread_local std::vector<std::pair<const std::type_info*, bool>> known;
  const std::type_info* type = &typeid(component);
  for (const auto& [seen, own] : known)
    if (seen == type) return own;
  const bool own = *type == typeid(Rigidbody) || *type == typeid(BoxCollider) ||
                   *type == typeid(SphereCollider) || *type == typeid(CapsuleCollider) ||
                   *type == typeid(StaticBoxSet);
  known.emplace_back(type, own);
  return own;
}

bool anyHears(const GameObject& o) {
  for (const auto& component : o.components())
    if (component && !ownComponent(*component)) return true;  // switched on or not: it may be soon
  return false;
}

}  // namespace

// Looks at the two objects deliverTo calls: the collider's own and its body's. The answer is kept
// until steps_ changes. If a component that hears is added while two colliders already touch,
// their pair is new to contacts_ and starts with Enter.
bool PhysicsWorld::hearsCollisions(const Collider& c) const {
  Collider::Parts& p = *c.state_->parts;
  if (p.hearingCheckedAt != steps_) {
    p.hears = anyHears(c.gameObject()) || (p.body && anyHears(p.body->gameObject()));
    p.hearingCheckedAt = steps_;
  }
  return p.hears;
}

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
    // One pair per pair of colliders the manifold holds, from its deepest point.
    Collider* pair0 = nullptr;
    Collider* pair1 = nullptr;
    const btManifoldPoint* deepest = nullptr;
    bool pairTrigger = false;
    // A manifold between compounds can mix points of several collider pairs. The pair being
    // followed goes to addPair when another begins, and after the loop. If the points alternate, a
    // pair is added twice and the repeat is removed after the sort.
    auto flush = [&] {
      if (deepest) addPair(*pair0, *pair1, pairTrigger, *deepest);
      deepest = nullptr;
    };
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& point = manifold->getContactPoint(k);
      Collider* c0 = e0->colliderAt(point.m_index0);
      Collider* c1 = e1->colliderAt(point.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      if (deepest && c0 == pair0 && c1 == pair1) {
        if (point.getDistance() < deepest->getDistance()) deepest = &point;
        continue;
      }
      flush();
      const bool trigger = c0->trigger_ || c1->trigger_;
      // Comes after flush(), so a refused point leaves no open pair, and a later overlapping point
      // can still start one.
      if (trigger && point.getDistance() > 0) continue;  // triggers need a real overlap
      // Solid pairs only where a component may hear them.
      if (!trigger && !hearsCollisions(*c0) && !hearsCollisions(*c1)) continue;
      pair0 = c0, pair1 = c1, pairTrigger = trigger, deepest = &point;
    }
    flush();
  }
  std::sort(fresh_.begin(), fresh_.end(), [](const Pair& x, const Pair& y) {
    if (before(x, y)) return true;
    if (before(y, x)) return false;
    return x.depth < y.depth;  // the deepest point of a pair first
  });
  // std::unique keeps the first of equal neighbours, which the sort has made the deepest.
  fresh_.erase(
      std::unique(fresh_.begin(), fresh_.end(), [](const Pair& x, const Pair& y) { return x.sameAs(y); }),
      fresh_.end());

  // Compare with the last step: entered, stays, left, each list in pair order.
  for (size_t i = 0, j = 0; j < fresh_.size(); ++j) {
    while (i < contacts_.size() && before(contacts_[i], fresh_[j])) ++i;
    // Both lists are in the same order, so one walk with two indices matches them. A pair without
    // a match stays unannounced and becomes an Enter.
    if (i < contacts_.size() && contacts_[i].sameAs(fresh_[j])) fresh_[j].announced = contacts_[i].announced;
  }
  events_.clear();
  for (const Pair& p : fresh_)
    if (!p.announced) events_.push_back(Event{p, Moment::Enter});
  for (const Pair& p : fresh_)
    if (p.announced) events_.push_back(Event{p, Moment::Stay});
  for (size_t i = 0, j = 0; i < contacts_.size(); ++i) {
    while (j < fresh_.size() && before(fresh_[j], contacts_[i])) ++j;
    if (j == fresh_.size() || !fresh_[j].sameAs(contacts_[i]))
      events_.push_back(Event{contacts_[i], Moment::Exit});
  }
  contacts_.swap(fresh_);
}

void PhysicsWorld::deliverMoments() {
  // Moments may switch objects off (their pairs leave at once) or on; each event re-checks.
  for (size_t i = 0; i < events_.size(); ++i) {
    const Event& event = events_[i];
    const Pair& p = event.pair;
    // Being in the world is not enough: a collider switched off and on again by a callback has a
    // new generation, and this pair belongs to the old one.
    const bool bothStayed = p.a->state_->world == this && p.b->state_->world == this &&
                            p.a->state_->generation == p.generationA &&
                            p.b->state_->generation == p.generationB;
    // An Exit goes out regardless: its pair is no longer in contacts_, so dropContacts cannot have
    // reported it.
    if (event.moment != Moment::Exit && !bothStayed) continue;  // a partner left meanwhile and said so
    if (event.moment == Moment::Enter) {
      auto it = std::lower_bound(contacts_.begin(), contacts_.end(), p,
                                 [](const Pair& x, const Pair& y) { return before(x, y); });
      // Marked before the callbacks run: if one of them removes a collider of this pair,
      // dropContacts sends the partner its Exit only when the mark is there.
      if (it != contacts_.end() && it->sameAs(p)) it->announced = true;
    }
    deliver(p, event.moment);
  }
  events_.clear();
}

void PhysicsWorld::dropContacts(Collider& leaving) {
  if (contacts_.empty()) return;
  std::vector<Pair> gone;
  // The pairs are taken out before anything is called, as a callback may remove further colliders
  // and change contacts_ again.
  std::erase_if(contacts_, [&](const Pair& p) {
    if (p.a != &leaving && p.b != &leaving) return false;
    gone.push_back(p);
    return true;
  });
  for (const Pair& p : gone) {
    if (!p.announced) continue;
    Collider& partner = p.a == &leaving ? *p.b : *p.a;
    // An earlier callback in this loop may have removed the partner.
    if (partner.state_->world != this ||
        partner.state_->generation != (p.a == &leaving ? p.generationB : p.generationA))
      continue;
    if (p.trigger) {
      deliverTo(partner, leaving, true, Moment::Exit, nullptr);
    } else {
      // The pair holds a's view, so the vectors are negated when the partner is `b`. The rigidbody
      // stays null, since removeCollider has already detached the leaving collider from its body.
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

// The collider with the lower id hears first. Both Collision values are filled before the first
// call, so a's callbacks do not alter what b is told.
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

void PhysicsWorld::deliverTo(Collider& self, Collider& other, bool trigger, Moment moment,
                             const Collision* collision) {
  GameObject& object = self.gameObject();
  if (!object.scene().running()) return;  // a scene being unloaded hears nothing
  auto callAll = [&](GameObject& target) {
    const auto& components = target.components();
    for (size_t i = 0; i < components.size(); ++i)  // may grow while we call
      if (Component* c = components[i].get(); c->isActiveAndEnabled())
        callMoment(*c, trigger, moment, other, collision);
  };
  callAll(object);
  // Read after the first round of calls, as a callback may have taken the collider off its body. A
  // body on the collider's own object is skipped, because that object's components have just been
  // called.
  Rigidbody* body = self.state_->parts->body;
  if (body && &body->gameObject() != &object) callAll(body->gameObject());
}

// `collision` is read for solid pairs alone; the callers pass null for triggers.
void PhysicsWorld::callMoment(Component& c, bool trigger, Moment moment, Collider& other,
                              const Collision* collision) {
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

}  // namespace sky
