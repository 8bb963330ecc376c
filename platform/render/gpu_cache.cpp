/*
 * Mirrors meshes and textures into GL objects held in maps keyed by source id. A lookup makes the
 * object on a miss, uploads again when the stored version differs from the source's, and otherwise
 * returns what is there. Entries hold weak pointers, so they don't keep a source alive, and a
 * periodic sweep from the frame counter deletes those whose source has expired. Texture filtering
 * also depends on one shared anisotropy value, which is applied at upload and rewritten on
 * existing linear textures when it changes. Lookups, sweeps and release need the GL context
 * current.
 */
#include "platform/render/gpu_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log.h"
#include "platform/render/gl_vertex_layout.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace sky {
namespace {

// At 60 frames a second this is a sweep about every two seconds, so a dead source's GL memory can
// linger that long.
constexpr uint64_t kSweepEveryFrames = 120;
// GL_EXT_texture_filter_anisotropic's names, the same numbers as GL 4.6 core's.
constexpr GLenum kTextureMaxAnisotropy = 0x84FE;
constexpr GLenum kMaxTextureMaxAnisotropy = 0x84FF;

// The names in `m` are stale afterwards, so both callers drop the entry right away.
void deleteMesh(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
}

// How much of each source texel along one axis falls into each texel of the
// level below: `from` texels shrunk to `to`, each of the smaller ones covering
// from / to of the larger (2 exactly when the size halves, 3 for a side of 3
// going to 1, 2.5 for 5 going to 2).
struct Span {
  int first = 0;
  std::vector<float> weights;  // of texels first, first + 1, ...; they add up to 1
};
// For 5 going to 2 the step is 2.5: the first span covers texels 0, 1, 2 with weights 0.4, 0.4,
// 0.2, and the second starts at texel 2 with 0.2, 0.4, 0.4. The shared middle texel is split
// between them.
std::vector<Span> spans(int from, int to) {
  std::vector<Span> out(static_cast<size_t>(to));
  const double step = double(from) / double(to);
  for (int i = 0; i < to; ++i) {
    const double lo = i * step, hi = (i + 1) * step;
    Span& s = out[size_t(i)];
    s.first = int(lo);
    // The `t < from` test matters when rounding puts the last `hi` slightly above `from`; without
    // it a span could point one texel past the edge.
    for (int t = s.first; t < from && double(t) < hi; ++t)
      s.weights.push_back(float((std::min(hi, double(t + 1)) - std::max(lo, double(t))) / step));
  }
  return out;
}

// The next smaller mip level of RGBA8 `from` (w x h): each texel the average
// of the area of `from` it covers, so odd sizes (a window grid of 5 x 3)
// lose nothing between levels. Made here rather than by the driver, which on
// a software renderer compiles a shader for it on first use.
std::vector<uint8_t> halved(const std::vector<uint8_t>& from, int w, int h, int nw, int nh) {
  std::vector<uint8_t> to(size_t(nw) * size_t(nh) * 4);
  // The area average separates by axis, so the weights are worked out once per column and row and
  // multiplied for each texel pair.
  const std::vector<Span> across = spans(w, nw), down = spans(h, nh);
  for (int y = 0; y < nh; ++y) {
    const Span& sy = down[size_t(y)];
    for (int x = 0; x < nw; ++x) {
      const Span& sx = across[size_t(x)];
      float sum[4] = {0, 0, 0, 0};
      for (size_t j = 0; j < sy.weights.size(); ++j)
        for (size_t i = 0; i < sx.weights.size(); ++i) {
          const float weight = sy.weights[j] * sx.weights[i];
          const uint8_t* texel = &from[((size_t(sy.first) + j) * size_t(w) + size_t(sx.first) + i) * 4];
          for (int k = 0; k < 4; ++k) sum[k] += weight * float(texel[k]);
        }
      uint8_t* out = &to[(size_t(y) * size_t(nw) + size_t(x)) * 4];
      // Rounding keeps flat colours flat: float weights may add up to a hair under 1, and a sum of
      // 254.99998 has to become 255 rather than 254.
      for (int k = 0; k < 4; ++k)
        out[k] = static_cast<uint8_t>(std::lround(std::clamp(sum[k], 0.0f, 255.0f)));
    }
  }
  return to;
}

// Uploads every level below the first, down to 1 x 1.
void uploadMipLevels(const Texture& texture) {
  int w = texture.width(), h = texture.height();
  std::vector<uint8_t> level;
  const std::vector<uint8_t>* from = &texture.pixels();
  // Each level is shrunk from the one just above it, so 5 x 3 gives 2 x 1 and then 1 x 1. A side
  // that reaches 1 stays there while the other goes on halving.
  for (GLint n = 1; w > 1 || h > 1; ++n) {
    const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
    // From the second round on, `from` points at `level` itself. The result is built in a vector
    // of its own, so the old level is fully read before this assignment replaces it.
    level = halved(*from, w, h, nw, nh);
    glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    from = &level;
    w = nw;
    h = nh;
  }
}

}  // namespace

// The reference stays good while other meshes are added, because the map holds pointers and a
// rehash doesn't move the GpuMesh. It ends with a sweep after the source is gone, or with
// release().
GpuMesh& GpuCache::mesh(const std::shared_ptr<Mesh>& mesh) {
  auto it = meshes_.find(mesh->id());
  GpuMesh* g = nullptr;
  if (it != meshes_.end()) {
    g = it->second.get();
    if (g->version == mesh->version()) return *g;
  } else {
    auto made = std::make_unique<GpuMesh>();
    g = made.get();
    glGenVertexArrays(1, &g->vao);
    glGenBuffers(1, &g->vbo);
    glGenBuffers(1, &g->ebo);
    glBindVertexArray(g->vao);
    glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
    gl::vertexAttribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    gl::vertexAttribute(1, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, normal));
    gl::vertexAttribute(2, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
    // A divisor of 1 advances these once per instance. They have no pointer yet;
    // MeshPass::bindInstances sets it before each draw.
    for (GLuint a = 3; a <= 7; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    // The index buffer binding is stored in the vertex array, so it has to be made while `vao` is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ebo);
    glBindVertexArray(0);
    g->source = mesh;
    meshes_.emplace(mesh->id(), std::move(made));
  }
  // Binding the vertex array also brings back its index buffer, which is where the
  // GL_ELEMENT_ARRAY_BUFFER upload below goes.
  glBindVertexArray(g->vao);
  glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vertex)),
               mesh->vertices().data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  g->indexCount = static_cast<GLsizei>(mesh->indices().size());
  g->version = mesh->version();
  // The sphere is centred on the bounding box and reaches its corners: a 1 x 1 x 1 box gets a
  // radius of about 0.87.
  g->centre = (mesh->boundsMin() + mesh->boundsMax()) * 0.5f;
  g->radius = glm::length(mesh->boundsMax() - mesh->boundsMin()) * 0.5f;
  return *g;
}

GLuint GpuCache::texture(const std::shared_ptr<Texture>& texture) {
  auto [it, fresh] = textures_.try_emplace(texture->id());
  GpuTexture& g = it->second;
  if (fresh) {
    glGenTextures(1, &g.id);
    g.source = texture;
  } else if (g.version == texture->version()) {
    return g.id;
  }
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->pixels().data());
  const bool linear = texture->filter() == Texture::Filter::Linear;
  // The mipmapped filter set next needs the full chain, or GL treats the texture as incomplete.
  // Nearest filtering reads level 0 alone, so it skips the work.
  if (linear) uploadMipLevels(*texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  if (linear && anisotropy_ > 1) glTexParameterf(GL_TEXTURE_2D, kTextureMaxAnisotropy, anisotropy_);
  g.linear = linear;
  g.version = texture->version();
  return g.id;
}

// The context is asked once. Storing 1 before the query makes "not supported" a remembered answer
// too, as 0 means not asked yet.
float GpuCache::supportedAnisotropy() {
  if (mostAnisotropy_ > 0) return mostAnisotropy_;
  mostAnisotropy_ = 1;
  if (epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
    GLfloat most = 1;
    glGetFloatv(kMaxTextureMaxAnisotropy, &most);
    mostAnisotropy_ = std::max(most, 1.0f);
  }
  return mostAnisotropy_;
}

// Asking for 16 where the context offers 8 gives 8, and 0 or less gives 1. The context isn't
// queried while the wish is 1 or lower.
void GpuCache::setAnisotropy(int wanted) {
  const float most = wanted > 1 ? supportedAnisotropy() : 1.0f;
  if (wanted > 1 && most <= 1 && !warnedNoAnisotropy_) {
    log::info("Renderer: no anisotropic filtering on this graphics driver; textures filter without it");
    warnedNoAnisotropy_ = true;
  }
  const float chosen = std::clamp(float(wanted), 1.0f, std::max(most, 1.0f));
  // Without the extension `chosen` is 1, equal to the starting value, so the loop below never sets
  // a parameter the context doesn't know.
  if (chosen == anisotropy_) return;
  anisotropy_ = chosen;
  for (auto& [id, t] : textures_) {
    if (!t.linear) continue;
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexParameterf(GL_TEXTURE_2D, kTextureMaxAnisotropy, anisotropy_);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

void GpuCache::beginFrame() {
  if (++frames_ % kSweepEveryFrames == 0) sweep();
}

// Runs from beginFrame, before the frame's lookups, so no GpuMesh pointer gathered for drawing is
// freed between gathering and drawing.
void GpuCache::sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second->source.expired()) {
      deleteMesh(*it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuCache::release() {
  for (auto& [id, m] : meshes_) deleteMesh(*m);
  meshes_.clear();
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
  textures_.clear();
  // The next context may be another one.
  anisotropy_ = 1;
  // Zero makes the next context answer for itself. The anisotropy wish is forgotten as well, so
  // setAnisotropy has to be called again after a release.
  mostAnisotropy_ = 0;
}

}  // namespace sky
