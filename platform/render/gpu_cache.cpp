#include "platform/render/gpu_cache.h"

#include "platform/render/gl_vertex_layout.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace sky {
namespace {

constexpr uint64_t kSweepEveryFrames = 120;

void deleteMesh(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ebo);
}

}  // namespace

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
    for (GLuint a = 3; a <= 7; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ebo);
    glBindVertexArray(0);
    g->source = mesh;
    meshes_.emplace(mesh->id(), std::move(made));
  }
  glBindVertexArray(g->vao);
  glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vertex)),
               mesh->vertices().data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  g->indexCount = static_cast<GLsizei>(mesh->indices().size());
  g->version = mesh->version();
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
  if (linear) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  g.version = texture->version();
  return g.id;
}

void GpuCache::beginFrame() {
  if (++frames_ % kSweepEveryFrames == 0) sweep();
}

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
}

}  // namespace sky
