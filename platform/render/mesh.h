#pragma once
// Triangle meshes made by code: the primitive shapes every prop is built from,
// and static meshes merged from many placed parts (a city block as one mesh).
// A mesh is plain data; the renderer uploads it on first use and again after
// each change (see version()).

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace sky {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

class Mesh {
 public:
  Mesh();
  Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  // Unit-sized shapes centred on the origin (a 1 x 1 x 1 box, a sphere of
  // diameter 1, a capsule and cylinder 2 high and 1 across along Y, a cone 1
  // high from its base at y = -0.5, a 10 x 10 plane facing up). Segment counts
  // below 3 (below 2 for rings) are raised to the least that makes a shape.
  static std::shared_ptr<Mesh> box();
  static std::shared_ptr<Mesh> sphere(int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> capsule(int segments = 24, int rings = 8);
  static std::shared_ptr<Mesh> cylinder(int segments = 24);
  static std::shared_ptr<Mesh> cone(int segments = 24);
  static std::shared_ptr<Mesh> plane(int subdivisions = 1);

  // One mesh holding every part, each moved by its matrix (normals too).
  struct Part {
    const Mesh* mesh;
    glm::mat4 transform;
  };
  static std::shared_ptr<Mesh> merged(const std::vector<Part>& parts);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t triangleCount() const { return indices_.size() / 3; }
  // Replaces the contents; indices that point past the vertices are dropped
  // (with a warning) along with their triangles.
  void set(std::vector<Vertex> vertices, std::vector<uint32_t> indices);

  // Identity for the renderer's cache: unique per mesh, version bumps on change.
  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }
  glm::vec3 boundsMin() const { return boundsMin_; }
  glm::vec3 boundsMax() const { return boundsMax_; }

 private:
  void validate();
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  uint64_t id_;
  uint32_t version_ = 1;
  glm::vec3 boundsMin_{0.0f};
  glm::vec3 boundsMax_{0.0f};
};

}  // namespace sky
