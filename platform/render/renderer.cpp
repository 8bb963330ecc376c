#include "platform/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/gl_program.h"
#include "platform/render/gl_vertex_layout.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"
#include "platform/transform.h"

namespace sky {
namespace {

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColour;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
out vec3 vFromEye;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  // Rotation times inverse scale: the normal matrix of a pose without shear.
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(scale2, vec3(1e-8)));
  vUv = aUv;
  vColour = iColour;
  vFromEye = world.xyz - uEye;  // its length per pixel: a distance does not interpolate
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
in vec3 vFromEye;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform float uUnlit;
uniform vec3 uFogColour;
uniform vec3 uFogRange;
layout(location = 0) out vec4 fragColour;
void main() {
  vec4 albedo = texture(uTexture, vUv) * vColour;
  float diffuse = max(dot(normalize(vNormal), uLightDirection), 0.0);
  vec3 lit = mix(albedo.rgb * (uAmbient + uLightColour * diffuse), albedo.rgb, uUnlit);
  float fog = uFogRange.z * clamp((length(vFromEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
  fragColour = vec4(mix(lit, uFogColour, fog), 1.0);
}
)";

constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec2 vUv;
out vec4 vColour;
out vec3 vFromEye;
void main() {
  vUv = aUv;
  vColour = aColour;
  vFromEye = aPosition - uEye;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec3 vFromEye;
uniform sampler2D uTexture;
uniform vec3 uFogRange;
layout(location = 0) out vec4 fragColour;
void main() {
  vec4 c = texture(uTexture, vUv) * vColour;
  float fog = uFogRange.z * clamp((length(vFromEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
  fragColour = vec4(c.rgb, c.a * (1.0 - fog));
}
)";

constexpr int kInstanceFloats = 20;  // a 4 x 4 pose and a colour
constexpr uint64_t kSweepEveryFrames = 120;

// The six planes of the view, pointing inwards (x, y, z: normal, w: offset).
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  }
  bool touchesSphere(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

}  // namespace

struct Renderer::GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  uint32_t version = 0;
  std::weak_ptr<Mesh> source;
  glm::vec3 centre{0.0f};
  float radius = 0;
};

struct Renderer::GpuTexture {
  GLuint id = 0;
  uint32_t version = 0;
  std::weak_ptr<Texture> source;
};

struct Renderer::Gl {
  GLuint meshProgram = 0, spriteProgram = 0;
  GLint meshViewProjection = -1, meshEye = -1, meshTexture = -1, meshLightDirection = -1,
        meshLightColour = -1, meshAmbient = -1, meshUnlit = -1, meshFogColour = -1, meshFogRange = -1;
  GLint spriteViewProjection = -1, spriteEye = -1, spriteTexture = -1, spriteFogRange = -1;
  GLuint instanceVbo = 0;
  GLsizeiptr instanceCapacity = 0;
  GLuint spriteVao = 0, spriteVbo = 0;
  GLsizeiptr spriteCapacity = 0;
};

struct Renderer::DrawItem {
  GpuMesh* mesh;
  const Texture* texture;
  bool unlit;
  const MeshRenderer* renderer;
  float distance2;  // from the eye, squared
  glm::mat4 model;
};

struct Renderer::SpriteVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 colour;
};

struct Renderer::SpriteBatch {
  size_t first;
  size_t count;
  std::shared_ptr<Texture> texture;
  bool additive;
};

Renderer::Renderer() : white_(Texture::solid(glm::vec4(1.0f))), softDot_(Texture::softDot(32)) {}

Renderer::~Renderer() {
  releaseGpu();
  meshRenderers_.releaseAll();
  cameras_.releaseAll();
  lights_.releaseAll();
  particles_.releaseAll();
  trails_.releaseAll();
}

void Renderer::add(MeshRenderer& r) { meshRenderers_.add(r, *this); }
void Renderer::remove(MeshRenderer& r) { meshRenderers_.remove(r); }
void Renderer::add(Camera& c) { cameras_.add(c, *this); }
void Renderer::remove(Camera& c) { cameras_.remove(c); }
void Renderer::add(DirectionalLight& l) { lights_.add(l, *this); }
void Renderer::remove(DirectionalLight& l) { lights_.remove(l); }
void Renderer::add(ParticleSystem& p) { particles_.add(p, *this); }
void Renderer::remove(ParticleSystem& p) { particles_.remove(p); }
void Renderer::add(TrailRenderer& t) { trails_.add(t, *this); }
void Renderer::remove(TrailRenderer& t) { trails_.remove(t); }
size_t Renderer::meshRendererCount() const { return meshRenderers_.items().size(); }

void Renderer::setViewport(int width, int height) {
  if (width < 1 || height < 1) {
    log::warn("Renderer: ignored a {} x {} viewport", width, height);
    return;
  }
  width_ = width;
  height_ = height;
}

Camera* Renderer::activeCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_.items())
    if (!best || c->depth > best->depth) best = c;
  return best;
}

void Renderer::releaseGpu() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m->vao);
    glDeleteBuffers(1, &m->vbo);
    glDeleteBuffers(1, &m->ebo);
  }
  meshes_.clear();
  for (auto& [id, t] : textures_) glDeleteTextures(1, &t->id);
  textures_.clear();
  if (gl_) {
    glDeleteProgram(gl_->meshProgram);
    glDeleteProgram(gl_->spriteProgram);
    glDeleteBuffers(1, &gl_->instanceVbo);
    glDeleteBuffers(1, &gl_->spriteVbo);
    glDeleteVertexArrays(1, &gl_->spriteVao);
    gl_.reset();
  }
}

bool Renderer::ensureGl() {
  if (gl_) return true;
  if (glFailed_) return false;
  auto gl = std::make_unique<Gl>();
  gl->meshProgram = gl::linkProgram(kMeshVertex, kMeshFragment, "mesh");
  gl->spriteProgram = gl::linkProgram(kSpriteVertex, kSpriteFragment, "particle");
  if (!gl->meshProgram || !gl->spriteProgram) {
    glDeleteProgram(gl->meshProgram);
    glDeleteProgram(gl->spriteProgram);
    glFailed_ = true;
    log::error("Renderer: drawing is off for this run");
    return false;
  }
  const GLuint mp = gl->meshProgram, sp = gl->spriteProgram;
  gl->meshViewProjection = glGetUniformLocation(mp, "uViewProjection");
  gl->meshEye = glGetUniformLocation(mp, "uEye");
  gl->meshTexture = glGetUniformLocation(mp, "uTexture");
  gl->meshLightDirection = glGetUniformLocation(mp, "uLightDirection");
  gl->meshLightColour = glGetUniformLocation(mp, "uLightColour");
  gl->meshAmbient = glGetUniformLocation(mp, "uAmbient");
  gl->meshUnlit = glGetUniformLocation(mp, "uUnlit");
  gl->meshFogColour = glGetUniformLocation(mp, "uFogColour");
  gl->meshFogRange = glGetUniformLocation(mp, "uFogRange");
  gl->spriteViewProjection = glGetUniformLocation(sp, "uViewProjection");
  gl->spriteEye = glGetUniformLocation(sp, "uEye");
  gl->spriteTexture = glGetUniformLocation(sp, "uTexture");
  gl->spriteFogRange = glGetUniformLocation(sp, "uFogRange");

  glGenBuffers(1, &gl->instanceVbo);
  glGenVertexArrays(1, &gl->spriteVao);
  glGenBuffers(1, &gl->spriteVbo);
  glBindVertexArray(gl->spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl->spriteVbo);
  gl::vertexAttribute(0, 3, GL_FLOAT, sizeof(SpriteVertex), offsetof(SpriteVertex, position));
  gl::vertexAttribute(1, 2, GL_FLOAT, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
  gl::vertexAttribute(2, 4, GL_FLOAT, sizeof(SpriteVertex), offsetof(SpriteVertex, colour));
  glBindVertexArray(0);
  gl_ = std::move(gl);
  return true;
}

Renderer::GpuMesh* Renderer::gpuMesh(const std::shared_ptr<Mesh>& mesh) {
  auto it = meshes_.find(mesh->id());
  GpuMesh* g = nullptr;
  if (it != meshes_.end()) {
    g = it->second.get();
    if (g->version == mesh->version()) return g;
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
    // The per-instance pose and colour come from the shared instance buffer,
    // pointed at for each call.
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
  return g;
}

unsigned Renderer::gpuTexture(const std::shared_ptr<Texture>& texture) {
  auto it = textures_.find(texture->id());
  GpuTexture* g = nullptr;
  if (it != textures_.end()) {
    g = it->second.get();
    if (g->version == texture->version()) return g->id;
  } else {
    auto made = std::make_unique<GpuTexture>();
    g = made.get();
    glGenTextures(1, &g->id);
    g->source = texture;
    textures_.emplace(texture->id(), std::move(made));
  }
  glBindTexture(GL_TEXTURE_2D, g->id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->pixels().data());
  const bool linear = texture->filter() == Texture::Filter::Linear;
  if (linear) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  g->version = texture->version();
  return g->id;
}

void Renderer::sweepCaches() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second->source.expired()) {
      glDeleteVertexArrays(1, &it->second->vao);
      glDeleteBuffers(1, &it->second->vbo);
      glDeleteBuffers(1, &it->second->ebo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second->source.expired()) {
      glDeleteTextures(1, &it->second->id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::draw(Engine&) { render(); }

void Renderer::render() {
  stats_ = {};
  if (!ensureGl()) return;
  ++framesDrawn_;
  if (framesDrawn_ % kSweepEveryFrames == 0) sweepCaches();

  glViewport(0, 0, width_, height_);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  Camera* camera = activeCamera();
  if (!camera) {
    if (!warnedNoCamera_) log::warn("Renderer: no active camera in the scene; the picture stays empty");
    warnedNoCamera_ = true;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  warnedNoCamera_ = false;
  const glm::vec4 clear = camera->clearColour;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const glm::mat4 view = camera->view();
  const glm::mat4 viewProjection = camera->projection(float(width_) / float(height_)) * view;
  const Transform& ct = camera->transform();
  const glm::vec3 eye = ct.position();
  drawMeshes(viewProjection, eye);
  // The camera's right and up in the world, from the rows of the view.
  const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
  const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
  drawSprites(viewProjection, eye, right, up);
  glBindVertexArray(0);
}

void Renderer::drawMeshes(const glm::mat4& viewProjection, const glm::vec3& eye) {
  const Frustum frustum(viewProjection);
  items_.clear();
  for (MeshRenderer* r : meshRenderers_.items()) {
    if (!r->mesh || r->mesh->indices().empty()) continue;
    GpuMesh* g = gpuMesh(r->mesh);
    const glm::mat4 model = r->transform().localToWorld();
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const glm::vec3 centre = glm::vec3(model * glm::vec4(g->centre, 1.0f));
    if (!frustum.touchesSphere(centre, g->radius * scale)) continue;
    const Material* m = r->material.get();
    const Texture* t = m && m->mainTexture() ? m->mainTexture().get() : white_.get();
    const glm::vec3 offset = centre - eye;
    items_.push_back({g, t, m && m->unlit, r, glm::dot(offset, offset), model});
  }
  stats_.meshesDrawn = static_cast<int>(items_.size());
  if (items_.empty()) return;
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.unlit != b.unlit) return a.unlit < b.unlit;
    // Near to far inside a call: what is hidden fails the depth test before it is shaded.
    return a.distance2 < b.distance2;
  });

  instanceData_.resize(items_.size() * kInstanceFloats);
  float* out = instanceData_.data();
  for (const DrawItem& item : items_) {
    const float* pose = glm::value_ptr(item.model);
    std::copy(pose, pose + 16, out);
    const Material* m = item.renderer->material.get();
    const glm::vec4 colour = m ? m->colour : glm::vec4(1.0f);
    out[16] = colour.r;
    out[17] = colour.g;
    out[18] = colour.b;
    out[19] = colour.a;
    out += kInstanceFloats;
  }
  Gl& gl = *gl_;
  const auto bytes = static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float));
  glBindBuffer(GL_ARRAY_BUFFER, gl.instanceVbo);
  if (bytes > gl.instanceCapacity) {
    gl.instanceCapacity = bytes * 3 / 2;
    glBufferData(GL_ARRAY_BUFFER, gl.instanceCapacity, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceData_.data());

  // The light: the brightest listed sun; none leaves surfaces their own colour.
  glm::vec3 lightDirection{0.0f, 1.0f, 0.0f}, lightColour{0.0f}, ambient{1.0f};
  const DirectionalLight* sun = nullptr;
  for (const DirectionalLight* l : lights_.items())
    if (!sun || l->intensity > sun->intensity) sun = l;
  if (sun) {
    lightDirection = -glm::normalize(sun->transform().forward());
    lightColour = sun->colour * sun->intensity;
    ambient = sun->ambient;
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind counter-clockwise round their outward side; the flip into GL's
  // right-handed eye space shows that side clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glUseProgram(gl.meshProgram);
  glUniformMatrix4fv(gl.meshViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(gl.meshEye, 1, glm::value_ptr(eye));
  glUniform1i(gl.meshTexture, 0);
  glUniform3fv(gl.meshLightDirection, 1, glm::value_ptr(lightDirection));
  glUniform3fv(gl.meshLightColour, 1, glm::value_ptr(lightColour));
  glUniform3fv(gl.meshAmbient, 1, glm::value_ptr(ambient));
  glUniform3fv(gl.meshFogColour, 1, glm::value_ptr(fog.colour));
  glUniform3f(gl.meshFogRange, fog.start, fog.end, fog.enabled ? 1.0f : 0.0f);
  glActiveTexture(GL_TEXTURE0);

  for (size_t first = 0; first < items_.size();) {
    const DrawItem& head = items_[first];
    size_t last = first + 1;
    while (last < items_.size() && items_[last].mesh == head.mesh && items_[last].texture == head.texture &&
           items_[last].unlit == head.unlit)
      ++last;
    const Material* m = head.renderer->material.get();
    glBindTexture(GL_TEXTURE_2D, gpuTexture(m && m->mainTexture() ? m->mainTexture() : white_));
    glUniform1f(gl.meshUnlit, head.unlit ? 1.0f : 0.0f);
    glBindVertexArray(head.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.instanceVbo);
    const size_t base = first * kInstanceFloats * sizeof(float);
    constexpr GLsizei stride = kInstanceFloats * sizeof(float);
    for (GLuint a = 0; a < 5; ++a)
      glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + a * 4 * sizeof(float)));
    const auto count = static_cast<GLsizei>(last - first);
    glDrawElementsInstanced(GL_TRIANGLES, head.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats_.drawCalls;
    stats_.triangles += int64_t(head.mesh->indexCount / 3) * count;
    first = last;
  }
}

void Renderer::endSpriteBatch(const std::shared_ptr<Texture>& texture, bool additive, size_t first) {
  const size_t count = spriteVertices_.size() - first;
  if (count == 0) return;
  spriteBatches_.push_back({first, count, texture, additive});
}

void Renderer::addParticles(const ParticleSystem& system, const glm::vec3& right, const glm::vec3& up) {
  const size_t first = spriteVertices_.size();
  for (const ParticleSystem::Particle& p : system.particles()) {
    const float half = system.sizeAt(p) * 0.5f;
    if (half <= 0.0f) continue;
    const glm::vec4 colour = system.colourAt(p);
    const glm::vec3 r = right * half, u = up * half;
    const SpriteVertex a{p.position - r - u, {0, 0}, colour}, b{p.position + r - u, {1, 0}, colour},
        c{p.position + r + u, {1, 1}, colour}, d{p.position - r + u, {0, 1}, colour};
    spriteVertices_.insert(spriteVertices_.end(), {a, b, c, a, c, d});
    ++stats_.particles;
  }
  endSpriteBatch(system.texture ? system.texture : softDot_, system.blend == BlendMode::Additive, first);
}

void Renderer::addTrail(const TrailRenderer& trail, const glm::vec3& eye) {
  const auto& points = trail.points();
  if (points.size() < 2) return;
  const size_t first = spriteVertices_.size();
  const double now = trail.now();
  auto edge = [&](size_t i, glm::vec3& left, glm::vec3& rightSide, glm::vec4& colour, float& v) {
    const size_t before = i > 0 ? i - 1 : i, after = i + 1 < points.size() ? i + 1 : i;
    glm::vec3 along = points[after].position - points[before].position;
    glm::vec3 side = glm::cross(along, eye - points[i].position);
    const float len = glm::length(side);
    side = len > 1e-6f ? side / len : glm::vec3(0, 1, 0);
    // Newest end (age 0) takes the start width and colour.
    const float age = trail.ageFraction(i, now);
    const float half = glm::mix(trail.startWidth, trail.endWidth, age) * 0.5f;
    colour = glm::mix(trail.startColour, trail.endColour, age);
    left = points[i].position - side * half;
    rightSide = points[i].position + side * half;
    v = age;
  };
  glm::vec3 l0, r0;
  glm::vec4 c0;
  float v0;
  edge(0, l0, r0, c0, v0);
  for (size_t i = 1; i < points.size(); ++i) {
    glm::vec3 l1, r1;
    glm::vec4 c1;
    float v1;
    edge(i, l1, r1, c1, v1);
    const SpriteVertex a{l0, {0, v0}, c0}, b{r0, {1, v0}, c0}, c{r1, {1, v1}, c1}, d{l1, {0, v1}, c1};
    spriteVertices_.insert(spriteVertices_.end(), {a, b, c, a, c, d});
    l0 = l1;
    r0 = r1;
    c0 = c1;
    v0 = v1;
  }
  endSpriteBatch(trail.texture ? trail.texture : white_, trail.blend == BlendMode::Additive, first);
}

void Renderer::drawSprites(const glm::mat4& viewProjection, const glm::vec3& eye, const glm::vec3& right,
                           const glm::vec3& up) {
  spriteVertices_.clear();
  spriteBatches_.clear();
  for (const ParticleSystem* p : particles_.items()) addParticles(*p, right, up);
  for (const TrailRenderer* t : trails_.items()) addTrail(*t, eye);
  if (spriteBatches_.empty()) return;

  Gl& gl = *gl_;
  glBindVertexArray(gl.spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.spriteVbo);
  const auto bytes = static_cast<GLsizeiptr>(spriteVertices_.size() * sizeof(SpriteVertex));
  if (bytes > gl.spriteCapacity) {
    gl.spriteCapacity = bytes * 3 / 2;
    glBufferData(GL_ARRAY_BUFFER, gl.spriteCapacity, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, spriteVertices_.data());

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);  // see-through: test against the solid scene, hide nothing
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glUseProgram(gl.spriteProgram);
  glUniformMatrix4fv(gl.spriteViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(gl.spriteEye, 1, glm::value_ptr(eye));
  glUniform1i(gl.spriteTexture, 0);
  glUniform3f(gl.spriteFogRange, fog.start, fog.end, fog.enabled ? 1.0f : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  for (const SpriteBatch& batch : spriteBatches_) {
    // The picture's own alpha stays opaque.
    if (batch.additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, gpuTexture(batch.texture));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int64_t>(batch.count / 3);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace sky
