#pragma once
// The GL copies of meshes and textures. Each is uploaded on first use, again
// when its source changes (a new version), and freed some frames after its
// source is gone. Linear textures get every mip level down to 1 x 1 and the
// anisotropic filtering asked for last. Internal to platform/render (it
// includes GL).

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <glm/glm.hpp>

namespace sky {

class Mesh;
class Texture;

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  uint32_t version = 0;
  std::weak_ptr<Mesh> source;
  glm::vec3 centre{0.0f};  // of the bounds
  float radius = 0;        // of a sphere round the bounds
};

class GpuCache {
 public:
  GpuCache() = default;
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;
  ~GpuCache() { release(); }

  // The mesh's vertex array: positions, normals and UVs in attributes 0..2,
  // and attributes 3..7 switched on per instance for the caller to point at
  // its instance buffer.
  GpuMesh& mesh(const std::shared_ptr<Mesh>& mesh);
  GLuint texture(const std::shared_ptr<Texture>& texture);

  // Filtering at grazing angles for every linear texture, those uploaded
  // already included: 1 is off, more is clamped to what the context offers.
  // A context without the extension keeps it off (one log line).
  void setAnisotropy(int wanted);
  // What the textures have now (1 while off).
  float anisotropy() const { return anisotropy_; }

  // Once a frame, before drawing: every so often frees what belongs to
  // sources that are gone.
  void beginFrame();
  // Frees everything now; the context must still be current.
  void release();

 private:
  struct GpuTexture {
    GLuint id = 0;
    uint32_t version = 0;
    std::weak_ptr<Texture> source;
    bool linear = false;
  };
  void sweep();
  float supportedAnisotropy();

  std::unordered_map<uint64_t, std::unique_ptr<GpuMesh>> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  uint64_t frames_ = 0;
  float anisotropy_ = 1;
  float mostAnisotropy_ = 0;  // 0 until asked of the context; 1 when it has none
  bool warnedNoAnisotropy_ = false;
};

}  // namespace sky
