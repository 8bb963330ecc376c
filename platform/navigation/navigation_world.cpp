/*
 * Keeps a walkable mesh in step with the scene's static geometry, answers path queries on it and
 * steers a crowd of agents over it. Each physics step first rebuilds the mesh if it is stale, then
 * places agents that have no crowd slot, sends their waiting destinations, updates the crowd and
 * copies the results back to the objects. The query and the crowd point into the mesh, so a build
 * drops both before it may replace the mesh. A build also takes every agent's slot away, and the
 * next step hands out new ones.
 */
#include "platform/navigation/navigation_world.h"

#include <chrono>
#include <cmath>

#include "platform/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/recast_parts.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"

namespace sky {
namespace {

// Also the size of the buffers that findPath reuses. A route that needs more than this comes back
// cut short and is treated as unreachable.
constexpr int kMaxPathPolys = 4096;  // polygons a corridor may cross
constexpr int kQueryNodes = 16384;   // polygons a search may visit
// How hard a walker looks for a way round the others: Detour's defaults sample
// five levels deep; two levels keep walkers apart in streets at a fraction of the cost.
constexpr unsigned char kAvoidanceDivisions = 7, kAvoidanceRings = 2, kAvoidanceDepth = 2;
// The index of the crowd's avoidance settings: build tunes this entry and placeAgent points each
// agent at it, so the two must agree.
constexpr unsigned char kAvoidanceType = 0;

glm::vec3 toGlm(const float* v) { return {v[0], v[1], v[2]}; }

// The finite test is needed as well, because infinity is also greater than zero. NaN fails both.
bool positive(float v) { return std::isfinite(v) && v > 0.0f; }

}  // namespace

NavigationWorld::NavigationWorld() : NavigationWorld(Settings{}) {}

NavigationWorld::NavigationWorld(Settings settings) : impl_(std::make_unique<Impl>()) {
  setSettings(std::move(settings));
  // Detour accepts a polygon when it shares at least one flag with the include set, so polygons
  // with any flag pass and those with none are left out.
  impl_->filter.setIncludeFlags(0xffff);
  impl_->filter.setExcludeFlags(0);
  impl_->corridor.resize(kMaxPathPolys);
  impl_->corners.resize(size_t{kMaxPathPolys} * 3);
}

// Agents can outlive the world, so each one still registered loses its pointer and its slot here.
NavigationWorld::~NavigationWorld() {
  for (NavAgent* a : agents_) {
    a->state_->world = nullptr;
    a->state_->slot = -1;
  }
}

// Bad values are logged and replaced one by one, so the rest of the settings still apply. Nothing
// is built here: dirty_ makes the next refresh do it, which also remakes the crowd with the new
// agent limit.
void NavigationWorld::setSettings(Settings s) {
  const Settings d;
  auto fix = [](float& v, float fallback, const char* name) {
    if (positive(v)) return;
    log::warn("NavigationWorld: {} {} is not positive; using {}", name, v, fallback);
    v = fallback;
  };
  fix(s.agentRadius, d.agentRadius, "agentRadius");
  fix(s.agentHeight, d.agentHeight, "agentHeight");
  fix(s.maxClimb, d.maxClimb, "maxClimb");
  fix(s.cellSize, d.cellSize, "cellSize");
  fix(s.cellHeight, d.cellHeight, "cellHeight");
  fix(s.searchExtents.x, d.searchExtents.x, "searchExtents.x");
  fix(s.searchExtents.y, d.searchExtents.y, "searchExtents.y");
  fix(s.searchExtents.z, d.searchExtents.z, "searchExtents.z");
  // Written as a negated range so that NaN, which fails every comparison, is caught too.
  if (!(s.maxSlope > 0.0f && s.maxSlope < 90.0f)) {
    log::warn("NavigationWorld: maxSlope {} is outside 0..90 degrees; using {}", s.maxSlope, d.maxSlope);
    s.maxSlope = d.maxSlope;
  }
  if (s.maxAgents <= 0) {
    log::warn("NavigationWorld: maxAgents {} is not positive; using {}", s.maxAgents, d.maxAgents);
    s.maxAgents = d.maxAgents;
  }
  if (!(std::isfinite(s.tileSize) && s.tileSize >= 0.0f)) {
    log::warn("NavigationWorld: tileSize {} is not zero or more; using {}", s.tileSize, d.tileSize);
    s.tileSize = d.tileSize;
  }
  if (s.buildThreads < 0) {
    log::warn("NavigationWorld: buildThreads {} is negative; using {}", s.buildThreads, d.buildThreads);
    s.buildThreads = d.buildThreads;
  }
  // Index 1 of the area is z, not y. Infinite bounds pass, so an area may be open on a side; one
  // bad axis resets both, since half an area would be misleading.
  for (const int axis : {0, 1})
    if (std::isnan(s.areaMin[axis]) || std::isnan(s.areaMax[axis]) || !(s.areaMin[axis] < s.areaMax[axis])) {
      log::warn("NavigationWorld: area {} .. {} along {} is empty; the whole ground is used", s.areaMin[axis],
                s.areaMax[axis], axis == 0 ? 'x' : 'z');
      s.areaMin = d.areaMin;
      s.areaMax = d.areaMax;
      break;
    }
  settings_ = s;
  dirty_ = true;
}

// Not the same as having a mesh object: one may be kept for reuse while no query or crowd is
// running on it.
bool NavigationWorld::hasMesh() const { return impl_->live; }

int NavigationWorld::polygonCount() const {
  if (!impl_->live) return 0;
  const dtNavMesh& mesh = *impl_->mesh;
  int count = 0;
  // Tile slots can be empty, and an empty one has no header to read a count from.
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) count += tile->header->polyCount;
  return count;
}

size_t NavigationWorld::crowdCount() const {
  size_t n = 0;
  for (const NavAgent* a : agents_)
    if (a->state_->slot >= 0) ++n;
  return n;
}

uint64_t NavigationWorld::staticChanges() const {
  const PhysicsWorld* physics = engine_ ? engine_->service<PhysicsWorld>() : nullptr;
  return physics ? physics->staticChanges() : 0;
}

// Compares the present state with what build recorded: the settings flag, the static change
// counter, the scene's address and its first root. A scene that was built while empty becomes
// stale once it has a root, but not before, so an empty scene is not rebuilt on every call.
bool NavigationWorld::stale() const {
  if (dirty_) return true;
  if (staticChanges() != builtStaticChanges_) return true;
  const Scene* scene = engine_ ? engine_->scene() : nullptr;
  if (scene != builtFor_) return true;
  if (!scene) return false;
  // A new scene may sit where the old one was: the old one's first root is gone then.
  if (builtHadRoots_) return !builtMarker_;
  return !scene->roots().empty();
}

// Does nothing until an engine is known, which join or physicsStep provides. Only this route may
// reuse the last mesh; a rebuild asked for explicitly always makes a new one.
void NavigationWorld::refresh() {
  if (!engine_ || !stale()) return;
  if (const Scene* scene = engine_->scene())
    build(*scene, settings_.reuseUnchangedMesh);
  else
    rebuild();
}

void NavigationWorld::rebuild() {
  const Scene* scene = engine_ ? engine_->scene() : nullptr;
  if (scene) {
    rebuild(*scene);
    return;
  }
  // Without a scene the crowd goes away, so the slot numbers no longer mean anything.
  for (NavAgent* a : agents_) a->state_->slot = -1;
  impl_->crowd.reset();
  impl_->query.reset();
  impl_->live = false;
  builtFor_ = nullptr;
  builtMarker_.reset();
  builtHadRoots_ = false;
  dirty_ = false;
}

void NavigationWorld::rebuild(const Scene& scene) { build(scene, false); }

// Leaves either a mesh with its query and crowd, and live set, or neither query nor crowd and live
// unset. The callers rely on this: a query that exists means a crowd exists too.
void NavigationWorld::build(const Scene& scene, bool mayReuse) {
  const auto start = std::chrono::steady_clock::now();
  for (NavAgent* a : agents_) {
    a->state_->slot = -1;
    // The new crowd knows no targets. hasDestination stays as it was, so agents that were walking
    // have their destination sent again and carry on after the rebuild.
    a->state_->destinationSent = false;
  }
  impl_->crowd.reset();
  // Recorded before any of the early returns below, so a build that ends without a mesh still
  // counts as done and is not repeated on every step.
  builtFor_ = &scene;
  builtHadRoots_ = !scene.roots().empty();
  builtMarker_ = builtHadRoots_ ? scene.roots().front() : nullptr;
  builtStaticChanges_ = staticChanges();
  dirty_ = false;

  // Queries and the crowd are made afresh for every build; the mesh stays kept
  // (even through a build without geometry) for the next build of the same geometry.
  impl_->query.reset();
  impl_->live = false;
  nav::Geometry geometry;
  nav::gatherStatic(scene, geometry);
  if (geometry.boxes == 0) {
    log::info("Navigation mesh for scene '{}': no static geometry, the mesh is empty", scene.name());
    return;
  }
  const uint64_t key = nav::geometryKey(geometry, settings_);
  // The key covers the triangles and the settings that shape the mesh. The agent limit is not part
  // of it, as it only affects the crowd, which is new each time.
  const bool reuse = mayReuse && impl_->mesh && key == impl_->meshKey;
  if (!reuse) {
    impl_->mesh = nav::buildMesh(geometry, settings_);
    impl_->meshKey = key;
  }
  if (!impl_->mesh) {
    log::info("Navigation mesh for scene '{}': nothing walkable on {} boxes, the mesh is empty", scene.name(),
              geometry.boxes);
    return;
  }
  impl_->query.reset(dtAllocNavMeshQuery());
  impl_->crowd.reset(dtAllocCrowd());
  // The second crowd argument is the largest agent radius it plans for: an agentRadius of 0.5
  // gives 2.0.
  if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh.get(), kQueryNodes)) || !impl_->crowd ||
      !impl_->crowd->init(settings_.maxAgents, settings_.agentRadius * 4.0f, impl_->mesh.get())) {
    log::error("Navigation: could not set up the queries and the crowd");
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();
    return;
  }
  // Starts from the crowd's own values and changes only the sampling, so the avoidance weights
  // stay at Detour's defaults.
  dtObstacleAvoidanceParams avoidance = *impl_->crowd->getObstacleAvoidanceParams(kAvoidanceType);
  avoidance.adaptiveDivs = kAvoidanceDivisions;
  avoidance.adaptiveRings = kAvoidanceRings;
  avoidance.adaptiveDepth = kAvoidanceDepth;
  impl_->crowd->setObstacleAvoidanceParams(kAvoidanceType, &avoidance);
  // Must come before the log line below, because polygonCount returns 0 while this is unset.
  impl_->live = true;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  log::info("Navigation mesh for scene '{}': {} polygons from {} boxes in {:.1f} ms{}", scene.name(),
            polygonCount(), geometry.boxes, ms, reuse ? " (the last mesh, unchanged)" : "");
}

std::optional<glm::vec3> NavigationWorld::nearestPoint(const glm::vec3& point) {
  refresh();
  if (!impl_->query) return std::nullopt;
  float nearest[3];
  if (!impl_->nearest(point, settings_.searchExtents, nearest)) return std::nullopt;
  return toGlm(nearest);
}

// Returns the turning points from start to goal, both moved onto the mesh. The result is empty
// when there is no mesh, when either end has no mesh near it or when the goal cannot be reached.
std::vector<glm::vec3> NavigationWorld::findPath(const glm::vec3& from, const glm::vec3& to) {
  refresh();
  std::vector<glm::vec3> path;
  if (!impl_->query) return path;
  dtNavMeshQuery& q = *impl_->query;
  float start[3], end[3];
  const dtPolyRef startRef = impl_->nearest(from, settings_.searchExtents, start);
  // A zero reference means nothing was found; the second search is skipped if the first one
  // failed.
  const dtPolyRef endRef = startRef ? impl_->nearest(to, settings_.searchExtents, end) : 0;
  if (!endRef) return path;
  dtPolyRef* polys = impl_->corridor.data();
  int polyCount = 0;
  const dtStatus status =
      q.findPath(startRef, endRef, start, end, &impl_->filter, polys, &polyCount, kMaxPathPolys);
  // A partial corridor ends short of the goal: the goal cannot be reached.
  if (dtStatusFailed(status) || polyCount == 0 || polys[polyCount - 1] != endRef) return path;
  float* corners = impl_->corners.data();
  int cornerCount = 0;
  // Pulls the corridor of polygons taut. A route over 40 polygons that rounds a single wall corner
  // can come back as just three points: start, corner and goal.
  if (dtStatusFailed(q.findStraightPath(start, end, polys, polyCount, corners, nullptr, nullptr, &cornerCount,
                                        kMaxPathPolys)))
    return path;
  path.reserve(static_cast<size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) path.push_back(toGlm(&corners[static_cast<size_t>(i) * 3]));
  return path;
}

// Only registers the agent. It gets its crowd slot in the next physics step, when the mesh is
// known to be up to date.
void NavigationWorld::join(NavAgent& agent, Engine& engine) {
  engine_ = &engine;
  agent.state_->world = this;
  agent.state_->slot = -1;
  agent.state_->destinationSent = false;
  agents_.push_back(&agent);
}

void NavigationWorld::leave(NavAgent& agent) {
  removeFromCrowd(agent);
  std::erase(agents_, &agent);
  agent.state_->world = nullptr;
  agent.state_->velocity = glm::vec3(0.0f);
}

// The slot is cleared even when the crowd is already gone, so this can be called in any state.
void NavigationWorld::removeFromCrowd(NavAgent& agent) {
  if (agent.state_->slot >= 0 && impl_->crowd) impl_->crowd->removeAgent(agent.state_->slot);
  agent.state_->slot = -1;
}

void NavigationWorld::placeAgent(NavAgent& agent) {
  if (!impl_->crowd) return;
  NavAgent::State& st = *agent.state_;
  const glm::vec3 at = agent.transform().position();
  // This call may rebuild the mesh and replace the crowd tested above. If it returns a point, the
  // build succeeded and there is a crowd to add to.
  const std::optional<glm::vec3> on = nearestPoint(at);
  if (!on) {
    // physicsStep tries again on every step, so the flag limits this to one warning until the
    // agent has been placed. The full-crowd warning below shares it.
    if (!st.warnedOffMesh)
      log::warn("NavAgent on '{}': no navigation mesh near ({:.1f}, {:.1f}, {:.1f}); it waits",
                agent.gameObject().name, at.x, at.y, at.z);
    st.warnedOffMesh = true;
    return;
  }
  const NavAgent::Settings& as = agent.settings_;
  dtCrowdAgentParams p{};
  p.radius = as.radius;
  p.height = as.height;
  p.maxAcceleration = as.acceleration;
  p.maxSpeed = as.speed;
  // Both ranges grow with the agent: a radius of 0.4 looks 4.8 metres around for neighbours and 12
  // metres ahead to shorten its path.
  p.collisionQueryRange = as.radius * 12.0f;
  p.pathOptimizationRange = as.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = kAvoidanceType;
  p.queryFilterType = 0;
  const int slot = impl_->crowd->addAgent(&on->x, &p);
  if (slot < 0) {
    if (!st.warnedOffMesh)
      log::warn("NavAgent on '{}': the crowd is full ({} agents)", agent.gameObject().name,
                settings_.maxAgents);
    st.warnedOffMesh = true;
    return;
  }
  st.slot = slot;
  st.warnedOffMesh = false;
}

bool NavigationWorld::sendDestination(NavAgent& agent) {
  NavAgent::State& st = *agent.state_;
  // Counts as success: the destination stays stored, and physicsStep sends it after placing the
  // agent.
  if (st.slot < 0 || !impl_->crowd) return true;  // sent once the agent is on the mesh
  float target[3];
  const dtPolyRef ref = impl_->nearest(st.destination, settings_.searchExtents, target);
  if (!ref) {
    log::warn("NavAgent on '{}': no navigation mesh near its destination ({:.1f}, {:.1f}, {:.1f})",
              agent.gameObject().name, st.destination.x, st.destination.y, st.destination.z);
    st.hasDestination = false;
    return false;
  }
  // The goal becomes the point on the mesh. Otherwise a goal 1 metre above the ground could never
  // come within a stopping distance of 0.2.
  st.destination = toGlm(target);
  impl_->crowd->requestMoveTarget(st.slot, ref, target);
  st.destinationSent = true;
  return true;
}

void NavigationWorld::haltAgent(NavAgent& agent) {
  if (agent.state_->slot < 0 || !impl_->crowd) return;
  impl_->crowd->resetMoveTarget(agent.state_->slot);
  dtCrowdAgent* a = impl_->crowd->getEditableAgent(agent.state_->slot);
  // Clearing the target alone would let the agent slide to rest: from 3.5 metres per second,
  // braking at 8, that is about 0.77 metres.
  dtVset(a->vel, 0, 0, 0);
  dtVset(a->dvel, 0, 0, 0);
  dtVset(a->nvel, 0, 0, 0);
}

void NavigationWorld::warpAgent(NavAgent& agent, const glm::vec3& position) {
  // The agent leaves the crowd and joins again at the new place, which also discards its old
  // corridor and velocity.
  removeFromCrowd(agent);
  Transform& t = agent.transform();
  t.setPosition(position);
  placeAgent(agent);
  if (agent.state_->slot < 0) return;
  readBack(agent);
  agent.state_->destinationSent = false;
}

// The crowd's position for the agent, into its object.
void NavigationWorld::readBack(NavAgent& agent) {
  NavAgent::State& st = *agent.state_;
  const dtCrowdAgent* a = impl_->crowd->getAgent(st.slot);
  const glm::vec3 at = toGlm(a->npos);
  st.velocity = toGlm(a->vel);
  // A kinematic body that is in the physics world is moved through physics; otherwise the
  // transform is set directly.
  if (Rigidbody* body = agent.gameObject().get<Rigidbody>(); body && body->isKinematic() && body->inWorld())
    body->movePosition(at);
  else
    agent.transform().setPosition(at);
}

void NavigationWorld::physicsStep(Engine& engine, double dt) {
  engine_ = &engine;
  refresh();
  if (!impl_->crowd) return;
  // Placing comes before sending, as a target needs a slot. An agent placed in this step therefore
  // starts walking in the same step.
  for (NavAgent* a : agents_) {
    if (a->state_->slot < 0) placeAgent(*a);
    if (a->state_->slot >= 0 && a->state_->hasDestination && !a->state_->destinationSent) sendDestination(*a);
  }
  impl_->crowd->update(static_cast<float>(dt), nullptr);
  for (NavAgent* agent : agents_) {
    NavAgent::State& st = *agent->state_;
    if (st.slot < 0) continue;
    // Agents without a destination are read back too, because the crowd may push them aside to
    // make room for others.
    readBack(*agent);
    if (!st.hasDestination) {
      st.remaining = 0.0f;
      continue;
    }
    // What is left: to the next corners of the corridor, then straight to the goal.
    const dtCrowdAgent* a = impl_->crowd->getAgent(st.slot);
    glm::vec3 from = toGlm(a->npos);
    float left = 0.0f;
    // From (0,0,0) with corners (3,0,0) and (3,0,4) and the goal at (3,0,10), this adds 3 + 4 and
    // then 6, giving 13. The crowd keeps only the next few corners, so a path that winds further
    // on reads short until the agent gets closer.
    for (int i = 0; i < a->ncorners; ++i) {
      const glm::vec3 corner = toGlm(&a->cornerVerts[static_cast<size_t>(i) * 3]);
      left += glm::distance(from, corner);
      from = corner;
    }
    left += glm::distance(from, st.destination);
    st.remaining = left;
    if (left <= agent->settings_.stoppingDistance) {
      st.reached = true;
      st.hasDestination = false;
      st.remaining = 0.0f;
      // Unlike haltAgent, this leaves the current velocity alone, so the agent brakes over the
      // following steps instead of stopping dead.
      impl_->crowd->resetMoveTarget(st.slot);
    }
  }
}

}  // namespace sky
