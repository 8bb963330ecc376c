#pragma once
// The navigation service's Recast/Detour side. Only platform/navigation/*.cpp
// include this; nothing else sees a Recast or Detour type.

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/navigation/navigation_world.h"

namespace sky::nav {

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Triangles in world space, wound so that their normals face out of the solid.
struct Geometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices each
  int boxes = 0;
};

// Adds every piece of static geometry of the active objects of `scene`.
void gatherStatic(const Scene& scene, Geometry& out);

// Tells geometries (and the settings they are built with) apart without keeping them.
uint64_t geometryKey(const Geometry& geometry, const NavigationWorld::Settings& settings);

// Builds the mesh, tiled as the settings say; null when the geometry holds nothing walkable.
std::unique_ptr<dtNavMesh, NavMeshDeleter> buildMesh(const Geometry& geometry,
                                                     const NavigationWorld::Settings& settings);

}  // namespace sky::nav

namespace sky {

struct NavigationWorld::Impl {
  std::unique_ptr<dtNavMesh, nav::NavMeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, nav::QueryDeleter> query;
  std::unique_ptr<dtCrowd, nav::CrowdDeleter> crowd;
  uint64_t meshKey = 0;  // of the geometry and settings the mesh was built from
  bool live = false;     // the mesh is the running scene's, with its query and crowd
  dtQueryFilter filter;
  std::vector<dtPolyRef> corridor;  // scratch of path queries, kept between them
  std::vector<float> corners;

  // The mesh polygon nearest `p` within `extents` (0 when none), and the point on it in `out`.
  dtPolyRef nearest(const glm::vec3& p, const glm::vec3& extents, float out[3]) const {
    dtPolyRef ref = 0;
    return dtStatusFailed(query->findNearestPoly(&p.x, &extents.x, &filter, &ref, out)) ? 0 : ref;
  }
};

}  // namespace sky
