#pragma once
// Inside the physics layer only: a body's inertia from the shapes it is made of.

#include "platform/physics/bullet_parts.h"

namespace sky::physics {

// The diagonal inertia about the body's origin (its centre of mass) of `mass`
// spread evenly through the compound's children: each child's own inertia
// (a ball's, a capsule's, a box's), turned into the body's axes and moved to
// its origin. Bullet's compound takes the inertia of its bounding box, so a
// ball would tumble like a crate.
btVector3 compoundInertia(const btCompoundShape& compound, btScalar mass);

}  // namespace sky::physics
