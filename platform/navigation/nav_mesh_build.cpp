// Recast's build of a navigation mesh from world-space triangles, tile by tile:
// for each square of the ground, voxelise the triangles that reach it, keep the
// spans a walker fits on, shrink them by its radius, cut the rest into regions,
// trace their outlines into polygons, and hand those to Detour. The tiles are
// independent, so worker threads build them side by side; Detour joins them
// along their shared edges as they are added, in a fixed order.

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/navigation/recast_parts.h"

namespace sky::nav {
namespace {

// The free function is a template argument, so the deleter stores nothing, and every early return
// in buildTile frees what was allocated so far.
template <class T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using Compact =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using DetailMesh = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Detour's default filter accepts a polygon only if it shares a flag bit with the filter, so a
// polygon with flags 0 is closed to walkers.
constexpr unsigned short kWalkFlag = 1;
// Six is also Detour's own limit; it refuses tile data with more vertices per polygon.
constexpr int kVertsPerPoly = 6;
// A 32-bit polygon reference holds the tile, the polygon in it and a salt of at least 10 bits.
constexpr int kTileAndPolyBits = 22;

struct DetourFree {
  void operator()(unsigned char* p) const { dtFree(p); }
};

// One tile's Detour data, freed unless the mesh takes it.
struct TileData {
  // Null for a tile with nothing to add, which buildMesh then skips.
  std::unique_ptr<unsigned char, DetourFree> data;
  int size = 0;
  int polygons = 0;
};

struct Extent {
  float minX, minZ, maxX, maxZ;
};

// The fewest bits that can number `count` things: 5 needs 3, while 1 and 0 need none.
int bitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

// What every tile shares: the voxel grain, the walker, the layout of the tile grid.
struct Plan {
  // The plan is complete before the workers start and only read afterwards, so they share it
  // without a lock.
  rcConfig cfg{};     // bmin/bmax: the whole geometry
  int tileCells = 0;  // cells along a tile's side (the whole grid when one tile)
  int tilesX = 1, tilesZ = 1;
  std::vector<Extent> triangleExtents;  // across the ground, per triangle
};

Plan makePlan(const Geometry& geometry, const NavigationWorld::Settings& s) {
  Plan plan;
  rcConfig& cfg = plan.cfg;
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so the grid never admits a walker where the
  // settings would not. A radius of 0.4 with 0.3 cells becomes 2 cells, and a climb of 0.5 with
  // 0.2 cells becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // Recast takes this length in cells, so 12 world units are divided by the cell size.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas are counted in cells, so their size on the ground changes with cellSize.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
  rcCalcBounds(geometry.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
  // The area's y is the world's z; the vertical bounds stay those of the geometry. If the area
  // misses the geometry, the grid size is not positive and buildMesh gives up.
  cfg.bmin[0] = std::max(cfg.bmin[0], s.areaMin.x);
  cfg.bmin[2] = std::max(cfg.bmin[2], s.areaMin.y);
  cfg.bmax[0] = std::min(cfg.bmax[0], s.areaMax.x);
  cfg.bmax[2] = std::min(cfg.bmax[2], s.areaMax.y);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  if (s.tileSize > 0.0f) {
    plan.tileCells = std::max(1, static_cast<int>(s.tileSize / cfg.cs));
    // Rounded up, so a partly filled last row or column still gets a tile.
    plan.tilesX = (cfg.width + plan.tileCells - 1) / plan.tileCells;
    plan.tilesZ = (cfg.height + plan.tileCells - 1) / plan.tileCells;
    // Too many tiles leave too few bits for their polygons: larger tiles then.
    while (bitsFor(plan.tilesX * plan.tilesZ) > kTileAndPolyBits - 12) {
      // At most 10 bits may go to tiles, which leaves 12 for polygons. A 2000 by 2000 grid with
      // 48-cell tiles has 42 x 42 = 1764 tiles, needing 11 bits; doubling to 96 cells gives 21 x
      // 21 = 441, needing 9.
      plan.tileCells *= 2;
      plan.tilesX = (cfg.width + plan.tileCells - 1) / plan.tileCells;
      plan.tilesZ = (cfg.height + plan.tileCells - 1) / plan.tileCells;
    }
    cfg.tileSize = plan.tileCells;
    cfg.borderSize = cfg.walkableRadius + 3;  // the neighbours' edge, so the tiles meet exactly
  } else {
    // Detour's tile here is square, so the longer side is used to cover the whole grid.
    plan.tileCells = std::max(cfg.width, cfg.height);
  }

  const auto& v = geometry.vertices;
  const auto& t = geometry.triangles;
  plan.triangleExtents.reserve(t.size() / 3);
  for (size_t i = 0; i < t.size(); i += 3) {
    // Starting from inverted infinities lets the first corner set all four limits.
    Extent e{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (size_t k = 0; k < 3; ++k) {
      const float* p = &v[static_cast<size_t>(t[i + k]) * 3];
      e = {std::min(e.minX, p[0]), std::min(e.minZ, p[2]), std::max(e.maxX, p[0]), std::max(e.maxZ, p[2])};
    }
    plan.triangleExtents.push_back(e);
  }
  return plan;
}

// The polygons of tile (tx, tz) as Detour data; empty when nothing walkable lies there.
TileData buildTile(const Geometry& geometry, const Plan& plan, int tx, int tz,
                   const NavigationWorld::Settings& s) {
  // Each tile adjusts its own copy, since other threads read the plan at the same time.
  rcConfig cfg = plan.cfg;
  const bool tiled = plan.tilesX * plan.tilesZ > 1 || cfg.borderSize > 0;
  if (tiled) {
    // With 32-cell tiles, 0.25 cells and a border of 5, side is 8 and border 1.25. Tile 1 then
    // spans 6.75 to 17.25 from the origin, which is 10.5 units or the 42 cells set as its width.
    // The vertical range is left alone, so all tiles share it.
    const float side = static_cast<float>(plan.tileCells) * cfg.cs;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = plan.cfg.bmin[0] + static_cast<float>(tx) * side - border;
    cfg.bmin[2] = plan.cfg.bmin[2] + static_cast<float>(tz) * side - border;
    cfg.bmax[0] = plan.cfg.bmin[0] + static_cast<float>(tx + 1) * side + border;
    cfg.bmax[2] = plan.cfg.bmin[2] + static_cast<float>(tz + 1) * side + border;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
  }

  std::vector<int> triangles;
  for (size_t i = 0; i < plan.triangleExtents.size(); ++i) {
    const Extent& e = plan.triangleExtents[i];
    // Compares bounding rectangles, so a triangle that only comes near may be kept, at the cost of
    // some time. The border is included, because geometry just outside the tile affects the
    // erosion inside it.
    if (e.maxX < cfg.bmin[0] || e.minX > cfg.bmax[0] || e.maxZ < cfg.bmin[2] || e.minZ > cfg.bmax[2])
      continue;
    triangles.insert(triangles.end(), geometry.triangles.begin() + static_cast<std::ptrdiff_t>(i * 3),
                     geometry.triangles.begin() + static_cast<std::ptrdiff_t>(i * 3 + 3));
  }
  const int triangleCount = static_cast<int>(triangles.size() / 3);
  // The kept triangles still index the full vertex array, which is why all vertices are passed on
  // below.
  if (triangleCount == 0) return {};
  const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);

  // False turns off Recast's own log and timers, so failures are reported through our log instead.
  rcContext ctx(false);
  Heightfield solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    log::error("Navigation: no memory for a {}x{} height field", cfg.width, cfg.height);
    return {};
  }
  // Triangles start as unwalkable and only those under the slope limit are marked. Steep ones are
  // still rasterised, so they block the way as walls.
  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), vertexCount,
                          triangles.data(), triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), vertexCount, triangles.data(), areas.data(),
                            triangleCount, *solid, cfg.walkableClimb))
    return {};
  // Must come before the ledge filter. This one opens low obstacles such as kerbs that can be
  // stepped onto, and the ledge filter must be able to close those beside a drop again.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Compact compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
    return {};
  // The compact field replaces it; freeing it now lowers peak memory while several tiles are being
  // built.
  solid.reset();
  // The order matters: regions grow from the distance field, which must measure the area already
  // shrunk by the radius. After that shrinking, a path can treat the walker as a point. The border
  // size keeps border cells out of the tile's polygons.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return {};

  Contours contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return {};
  // A normal outcome, for instance when erosion left no floor, so nothing is logged.
  if (contours->nconts == 0) return {};
  PolyMesh polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
    log::error("Navigation: the polygons of tile ({}, {}) did not fit one mesh", tx, tz);
    return {};
  }
  DetailMesh detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return {};
  if (polys->npolys == 0) return {};
  for (int i = 0; i < polys->npolys; ++i)
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These are in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  // Detour finds a tile's neighbours by these grid coordinates; its tile y is the world's z.
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  // Taken from the polygon mesh and not from cfg, because Recast has already removed the border
  // from these bounds.
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  TileData tile;
  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&params, &data, &tile.size)) {
    log::error("Navigation: Detour refused tile ({}, {}) ({} polygons)", tx, tz, polys->npolys);
    return {};
  }
  // Detour allocated the block with its own allocator, so it has to be released through dtFree.
  tile.data.reset(data);
  tile.polygons = polys->npolys;
  return tile;
}

}  // namespace

std::unique_ptr<dtNavMesh, NavMeshDeleter> buildMesh(const Geometry& geometry,
                                                     const NavigationWorld::Settings& s) {
  if (geometry.triangles.empty()) return nullptr;
  const Plan plan = makePlan(geometry, s);
  if (plan.cfg.width <= 0 || plan.cfg.height <= 0) return nullptr;  // no geometry inside the area
  const int tileCount = plan.tilesX * plan.tilesZ;
  // One slot per tile, sized up front, so workers write to separate elements and the vector never
  // moves.
  std::vector<TileData> tiles(static_cast<size_t>(tileCount));

  int threads = s.buildThreads > 0 ? s.buildThreads : static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0, which becomes 1 here; more threads than tiles would have
  // nothing to do.
  threads = std::clamp(threads, 1, tileCount);
  std::atomic<int> next{0};
  auto work = [&] {
    // The atomic counter hands out each index once, so a slow tile does not hold up the other
    // threads. With 4 tiles across, index 6 is tile (2, 1).
    for (int i = next++; i < tileCount; i = next++)
      tiles[static_cast<size_t>(i)] = buildTile(geometry, plan, i % plan.tilesX, i / plan.tilesX, s);
  };
  if (threads == 1) {
    work();
  } else {
    // The jthreads join at the end of this block, so every tile is finished before the counting
    // below.
    std::vector<std::jthread> workers;
    workers.reserve(static_cast<size_t>(threads - 1));
    try {
      for (int i = 1; i < threads; ++i) workers.emplace_back(work);
    } catch (const std::system_error& e) {
      log::warn("Navigation: {} of {} build threads started ({}); the rest of the tiles wait for them",
                workers.size() + 1, threads, e.what());
    }
    // The calling thread takes tiles too, so the build completes even if no worker could start.
    work();
  }

  int mostPolygons = 0;
  int tilesWithPolygons = 0;
  for (const TileData& t : tiles) {
    mostPolygons = std::max(mostPolygons, t.polygons);
    if (t.data) ++tilesWithPolygons;
  }
  if (tilesWithPolygons == 0) return nullptr;
  const int tileBits = bitsFor(tileCount);
  // The fullest tile decides, since all tiles share one split of the bits. With 441 tiles, 9 bits
  // go to the tile and 13 remain, enough for 8192 polygons.
  if (tileBits + bitsFor(mostPolygons) > kTileAndPolyBits) {
    log::error("Navigation: {} polygons in one tile of {} are more than a mesh can number; use smaller tiles",
               mostPolygons, tileCount);
    return nullptr;
  }

  dtNavMeshParams params{};
  // The origin and tile size must match those used in buildTile, or positions would be looked up
  // in the wrong tile.
  rcVcopy(params.orig, plan.cfg.bmin);
  params.tileWidth = static_cast<float>(plan.tileCells) * plan.cfg.cs;
  params.tileHeight = params.tileWidth;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (kTileAndPolyBits - tileBits);
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    log::error("Navigation: Detour could not make a mesh of {} tiles", tileCount);
    return nullptr;
  }
  for (TileData& t : tiles) {
    if (!t.data) continue;
    // On failure the mesh has not taken the data, so `t` still frees it. Ownership is given up
    // only after success, and a refused tile leaves a hole without stopping the rest.
    if (dtStatusFailed(mesh->addTile(t.data.get(), t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      log::error("Navigation: Detour refused a tile of {} polygons", t.polygons);
      continue;
    }
    (void)t.data.release();  // the mesh frees it
  }
  return mesh;
}

}  // namespace sky::nav
