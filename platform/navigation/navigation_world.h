#pragma once
// Where walkers can go: a navigation mesh built from the scene's static geometry
// (every StaticBoxSet box, every BoxCollider that is not a trigger and has no
// Rigidbody on its object or above it; switched-off objects and components are
// left out) and the crowd that moves the NavAgents over it.
//
// Add it to the engine as a Simulation service, before the PhysicsWorld, so an
// agent that moves a kinematic body moves it in the same physics step. The mesh
// is built for each scene at the first physics step after its load, and again
// after its static colliders change (the city switched on when a level starts,
// off when it ends); a query or an agent that needs it sooner builds it then,
// once the service has seen the engine; rebuild() builds it at once. Each
// build logs its time in one line. A build whose static geometry matches the
// last mesh's keeps that mesh (a level restarted). A scene without geometry
// gives an empty mesh: queries find nothing and agents wait off the mesh until
// there is one.
//
// Each physics step the crowd advances by the fixed step, in the order the
// agents joined, so the same scene and the same destinations give the same
// positions on every run.
//
// Positions are the feet of a walker: points on the walkable surface.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/handle.h"

namespace sky {

class NavAgent;

class NavigationWorld final : public EngineService {
 public:
  struct Settings {
    float agentRadius = 0.4f;                   // walls are kept this far from the mesh's edges, metres
    float agentHeight = 1.8f;                   // the headroom a walker needs, metres
    float maxClimb = 0.4f;                      // the highest step a walker takes, metres
    float maxSlope = 45.0f;                     // the steepest walkable ground, degrees
    float cellSize = 0.3f;                      // the mesh's grain across the ground, metres
    float cellHeight = 0.2f;                    // and upwards, metres
    glm::vec3 searchExtents{2.0f, 4.0f, 2.0f};  // how far from a point to look for the mesh (half sizes)
    int maxAgents = 128;                        // agents in the crowd at once
    // The mesh is built in square tiles of this side, metres, side by side on
    // buildThreads threads (0: one per hardware thread); a tile size of 0 builds
    // the whole ground as one tile on one thread.
    float tileSize = 32.0f;
    int buildThreads = 0;
    // The part of the ground walkers use, across x and z (min, max): geometry
    // outside it makes no mesh. Everything, unless told.
    glm::vec2 areaMin{-std::numeric_limits<float>::infinity()};
    glm::vec2 areaMax{std::numeric_limits<float>::infinity()};
    // A scene load whose static geometry is the same as the last mesh's (a level
    // restarted) keeps that mesh instead of building it again.
    bool reuseUnchangedMesh = true;
  };

  NavigationWorld();
  explicit NavigationWorld(Settings settings);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  const Settings& settings() const { return settings_; }
  // Values that are not positive (a slope outside 0..90, a negative tile size or
  // thread count, an area whose min is not below its max) are reported and
  // replaced by the defaults; the mesh is rebuilt at the next step or query.
  void setSettings(Settings settings);

  // Advances the crowd by `dt` and moves every agent's object.
  void physicsStep(Engine& engine, double dt) override;

  // Builds the mesh from `scene` now, always afresh (agents in the crowd are placed again on it).
  void rebuild(const Scene& scene);
  // The same, for the scene the engine runs now; nothing without one.
  void rebuild();

  bool hasMesh() const;
  int polygonCount() const;

  // The straight path from the mesh point nearest `from` to the one nearest `to`:
  // the corners a walker turns at, both ends included. Empty when either end is
  // off the mesh or `to` cannot be reached from `from`.
  std::vector<glm::vec3> findPath(const glm::vec3& from, const glm::vec3& to);
  // The nearest point of the mesh within searchExtents of `point`.
  std::optional<glm::vec3> nearestPoint(const glm::vec3& point);
  bool isReachable(const glm::vec3& from, const glm::vec3& to) { return !findPath(from, to).empty(); }

  // Agents that have joined, and those of them walking on the mesh.
  size_t agentCount() const { return agents_.size(); }
  size_t crowdCount() const;

 private:
  friend class NavAgent;
  struct Impl;

  void join(NavAgent& agent, Engine& engine);
  void leave(NavAgent& agent);
  bool sendDestination(NavAgent& agent);
  void haltAgent(NavAgent& agent);
  void warpAgent(NavAgent& agent, const glm::vec3& position);

  void build(const Scene& scene, bool mayReuse);
  void refresh();
  bool stale() const;
  uint64_t staticChanges() const;
  void placeAgent(NavAgent& agent);
  void removeFromCrowd(NavAgent& agent);
  void readBack(NavAgent& agent);

  Settings settings_;
  std::unique_ptr<Impl> impl_;
  Engine* engine_ = nullptr;
  const Scene* builtFor_ = nullptr;
  Handle<GameObject> builtMarker_;  // the scene's first root: empty once that scene is gone
  bool builtHadRoots_ = false;
  uint64_t builtStaticChanges_ = 0;  // the physics world's count of static changes at the build
  bool dirty_ = true;
  std::vector<NavAgent*> agents_;  // in the order they joined
};

}  // namespace sky
