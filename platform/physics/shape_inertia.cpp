/*
 * Works in two passes over a compound's children: the first sums their volumes, the second gives
 * each child its share of the mass by volume and adds its inertia about the body's origin. Nothing
 * is stored between calls, and the children are only read.
 */
#include "platform/physics/shape_inertia.h"

#include <vector>

namespace sky::physics {

namespace {

constexpr btScalar kPi = SIMD_PI;

btScalar volume(const btCollisionShape& shape) {
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
      return 4 * kPi * r * r * r / 3;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btScalar r = capsule.getRadius(), h = 2 * capsule.getHalfHeight();
      return kPi * r * r * h + 4 * kPi * r * r * r / 3;
    }
    // Exact for a box; any other shape counts as its bounding box. The child's own transform is
    // left out, since turning or moving a shape keeps its volume.
    default: {
      btVector3 low, high;
      shape.getAabb(btTransform::getIdentity(), low, high);
      const btVector3 size = high - low;
      return size.x() * size.y() * size.z();
    }
  }
}

// A capsule standing on its y axis: a cylinder and the two halves of a ball,
// each half sitting off the middle by the cylinder's half height.
btVector3 capsuleInertia(const btCapsuleShape& capsule, btScalar mass) {
  const btScalar r = capsule.getRadius(), h = 2 * capsule.getHalfHeight();
  const btScalar cylinder = kPi * r * r * h, ball = 4 * kPi * r * r * r / 3;
  // With r = 1, h = 2 and mass 5 the volumes are 2π and 4π/3, so mc = 3 and mb = 2, giving across
  // = 6.05 and along = 2.3.
  const btScalar mc = mass * cylinder / (cylinder + ball), mb = mass - mc;
  const btScalar across = mc * (h * h / 12 + r * r / 4) + mb * (2 * r * r / 5 + h * h / 4 + 3 * h * r / 8);
  const btScalar along = mc * r * r / 2 + mb * 2 * r * r / 5;
  return {across, along, across};
}

btVector3 ownInertia(const btCollisionShape& shape, btScalar mass) {
  if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE)
    return capsuleInertia(static_cast<const btCapsuleShape&>(shape), mass);
  btVector3 inertia(0, 0, 0);
  shape.calculateLocalInertia(mass, inertia);  // right for balls and boxes
  return inertia;
}

}  // namespace

btVector3 compoundInertia(const btCompoundShape& compound, btScalar mass) {
  const int n = compound.getNumChildShapes();
  std::vector<btScalar> volumes(static_cast<size_t>(n));
  btScalar total = 0;
  for (int i = 0; i < n; ++i) total += volumes[static_cast<size_t>(i)] = volume(*compound.getChildShape(i));
  btVector3 inertia(0, 0, 0);
  for (int i = 0; i < n; ++i) {
    // Children without volume share the mass equally instead of dividing by zero; an empty
    // compound never gets here and yields zero inertia.
    const btScalar share =
        total > 0 ? mass * volumes[static_cast<size_t>(i)] / total : mass / static_cast<btScalar>(n);
    const btVector3 own = ownInertia(*compound.getChildShape(i), share);
    const btTransform& at = compound.getChildTransform(i);
    const btMatrix3x3& turn = at.getBasis();
    const btVector3& d = at.getOrigin();
    for (int axis = 0; axis < 3; ++axis) {
      // The diagonal of turn * own * turnᵀ, plus the shift to the body's origin.
      const btVector3 row = turn.getRow(axis);
      const btVector3 squared = row * row;
      // The shift uses the squared distance from this axis: a share of 2 at (3, 0, 0) adds 0 about
      // x and 18 about y and z.
      inertia[axis] += squared.dot(own) + share * (d.length2() - d[axis] * d[axis]);
    }
  }
  return inertia;
}

}  // namespace sky::physics
