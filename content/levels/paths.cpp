/*
 * Lays a route of waypoint children under a spline path and ties a follower on the moving object
 * to it.
 */
#include "content/levels/paths.h"

#include "content/levels/staging.h"
#include "platform/motion/spline_path.h"

namespace level_parts {

sky::PathFollower& followPath(sky::Scene& scene, sky::GameObject& parent, const char* name,
                              sky::GameObject& mover, std::initializer_list<glm::vec3> points, float speed,
                              bool startOnAwake) {
  sky::GameObject& route = scene.create(name, &parent);
  for (const glm::vec3& at : points) point(scene, route, "Waypoint", at);
  auto& path = route.add<sky::SplinePath>();
  // Needs at least one point. The points are local to `parent`, so the mover should share that
  // space.
  mover.transform().localPosition = *points.begin();
  auto& follower = mover.add<sky::PathFollower>();
  follower.path = &path;
  follower.speed = speed;
  follower.startOnAwake = startOnAwake;
  return follower;
}

}  // namespace level_parts
