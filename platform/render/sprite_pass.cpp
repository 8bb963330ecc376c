/*
 * Turns particles and trails into triangles that face the eye and draws them blended over the
 * scene. draw() lists the non-empty systems and trails, sorts them, and has each append its
 * triangles to one shared vertex array and close them off as a batch. The array is uploaded once,
 * then the batches are drawn in the order they were added, which is what keeps the blending right.
 * The working vectors are members, cleared or resized for each use, so their memory carries over
 * between frames. build() must have succeeded before draw().
 */
#include "platform/render/sprite_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/frame_view.h"
#include "platform/render/gl_vertex_layout.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"

namespace sky {

// Stand in for trails and particles that have no texture of their own. Making them only fills
// pixel memory, so no GL call happens here.
SpritePass::SpritePass() : white_(Texture::solid(glm::vec4(1.0f))), softDot_(Texture::softDot(32)) {}
SpritePass::~SpritePass() = default;

bool SpritePass::build() {
  if (!shader_.build()) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // The attribute calls below tie themselves to the buffer bound at that moment, so this bind
  // comes first.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::vertexAttribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
  gl::vertexAttribute(1, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
  gl::vertexAttribute(2, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, colour));
  glBindVertexArray(0);
  return true;
}

void SpritePass::release() {
  shader_.release();
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  vao_ = vbo_ = 0;
  // Without this reset, upload() after a rebuild would write into a new buffer that has no storage
  // yet.
  capacity_ = 0;
}

void SpritePass::draw(const std::vector<ParticleSystem*>& particles,
                      const std::vector<TrailRenderer*>& trails, const FrameView& view,
                      const Renderer::Fog& fog, GpuCache& gpu, Renderer::Stats& stats) {
  vertices_.clear();
  batches_.clear();
  order_.clear();
  // See-through first, far to near, so nearer smoke covers farther; the
  // glowing ones after them, since adding does not care for order.
  for (const ParticleSystem* p : particles) {
    // Also keeps the mean below from dividing by zero.
    if (p->particles().empty()) continue;
    glm::vec3 centre(0.0f);
    for (const ParticleSystem::Particle& q : p->particles()) centre += q.position;
    // A whole system sorts by its mean position: particles 10 m and 20 m straight ahead count as
    // one item at 15 m.
    centre /= float(p->particles().size());
    order_.push_back(
        {p, nullptr, p->settings().blend == BlendMode::Additive, glm::distance(centre, view.eye)});
  }
  for (const TrailRenderer* t : trails) {
    // A single point has no direction and makes no ribbon.
    if (t->points().size() < 2) continue;
    order_.push_back({nullptr, t, t->settings().blend == BlendMode::Additive,
                      glm::distance(t->points().back().position, view.eye)});
  }
  // Two additive items compare as equal, so the stable sort keeps them in the order given.
  // See-through at 5 m, additive at 50 m and see-through at 20 m come out as 20, 5, then the
  // additive one.
  std::stable_sort(order_.begin(), order_.end(), [](const Item& a, const Item& b) {
    if (a.additive != b.additive) return !a.additive;
    return !a.additive && a.distance > b.distance;
  });
  for (const Item& item : order_) {
    if (item.particles)
      addParticles(*item.particles, view, stats);
    else
      addTrail(*item.trail, view);
  }
  // Leaves before any GL state is touched.
  if (batches_.empty()) return;
  // Leaves vao_ bound, which the draw calls below rely on.
  upload();

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);  // see-through: test against the solid scene, hide nothing
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glUseProgram(shader_.program);
  glUniformMatrix4fv(shader_.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(shader_.eye, 1, glm::value_ptr(view.eye));
  glUniform1i(shader_.texture, 0);
  glUniform3f(shader_.fogRange, fog.start, fog.end, fog.enabled ? 1.0f : 0.0f);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& batch : batches_) {
    // The picture's own alpha stays opaque.
    if (batch.additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, gpu.texture(batch.texture));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(batch.count / 3);
  }
  // Depth writes go back on because a later depth clear would otherwise do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SpritePass::upload() {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
  // Grows with half as much again to spare, so a slowly rising count does not reallocate each
  // frame. 1000 squares of six 36-byte vertices need 216000 bytes and get 324000, enough for 1500.
  if (bytes > capacity_) {
    capacity_ = bytes * 3 / 2;
    glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
}

// Closes the run of vertices added since `first`, which the caller noted before appending. A run
// with none leaves no batch, so draw() can tell an empty frame by its batches.
void SpritePass::endBatch(const std::shared_ptr<Texture>& texture, bool additive, size_t first) {
  const size_t count = vertices_.size() - first;
  if (count == 0) return;
  batches_.push_back({first, count, texture, additive});
}

void SpritePass::addParticles(const ParticleSystem& system, const FrameView& view, Renderer::Stats& stats) {
  const size_t first = vertices_.size();
  const ParticleSystem::Settings& s = system.settings();
  const auto& all = system.particles();
  sorted_.resize(all.size());
  for (size_t i = 0; i < all.size(); ++i) sorted_[i] = i;
  // Additive particles stay in stored order, as their sum is the same either way. Squared
  // distances are enough for sorting and save the roots.
  if (s.blend == BlendMode::Alpha) {
    depths_.resize(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
      const glm::vec3 d = all[i].position - view.eye;
      depths_[i] = glm::dot(d, d);
    }
    // Sorts indices, since the system is const and its particles stay where they are.
    std::sort(sorted_.begin(), sorted_.end(), [&](size_t a, size_t b) { return depths_[a] > depths_[b]; });
  }
  for (size_t index : sorted_) {
    const ParticleSystem::Particle& p = all[index];
    const float half = system.sizeAt(p) * 0.5f;
    // Skipped particles are not counted in the statistics either.
    if (half <= 0.0f) continue;
    const glm::vec4 colour = system.colourAt(p);
    glm::vec3 r, u;
    bool lying = false;
    if (s.stretch > 0.0f) {
      // Long along the velocity as the camera sees it, the size across it.
      const glm::vec3 side = glm::cross(p.velocity, view.eye - p.position);
      const float sideLength = glm::length(side), speed = glm::length(p.velocity);
      // A particle at rest, or one flying straight at or away from the eye, gives no usable side
      // direction and falls through to the plain square.
      if (sideLength > 1e-6f && speed > 1e-6f) {
        u = p.velocity / speed * (system.lengthAt(p) * 0.5f);
        r = side / sideLength * half;
        lying = true;
      }
    }
    if (!lying) {
      const float c = std::cos(p.angle), sn = std::sin(p.angle);
      // Turns the camera's axes by the particle's angle: at 0 the square is upright, at 90 degrees
      // r points up and u points left.
      r = (view.right * c + view.up * sn) * half;
      u = (view.up * c - view.right * sn) * half;
    }
    // r and u are half extents, and v grows along u, so the v = 1 end of the picture leads a
    // stretched particle. The two triangles share the diagonal from a to c.
    const Vertex a{p.position - r - u, {0, 0}, colour}, b{p.position + r - u, {1, 0}, colour},
        c{p.position + r + u, {1, 1}, colour}, d{p.position - r + u, {0, 1}, colour};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    ++stats.particles;
  }
  endBatch(s.texture ? s.texture : softDot_, s.blend == BlendMode::Additive, first);
}

// Each pair of neighbouring points becomes one quad, so 4 points give 3 quads and 18 vertices.
void SpritePass::addTrail(const TrailRenderer& trail, const FrameView& view) {
  const auto& points = trail.points();
  if (points.size() < 2) return;
  const TrailRenderer::Settings& s = trail.settings();
  const size_t first = vertices_.size();
  auto edge = [&](size_t i, glm::vec3& left, glm::vec3& rightSide, glm::vec4& colour, float& v) {
    // An inner point takes its direction from both neighbours, which rounds off the bend; the two
    // ends use the one neighbour they have.
    const size_t before = i > 0 ? i - 1 : i, after = i + 1 < points.size() ? i + 1 : i;
    glm::vec3 along = points[after].position - points[before].position;
    glm::vec3 side = glm::cross(along, view.eye - points[i].position);
    const float len = glm::length(side);
    // The cross product vanishes when the ribbon runs along the line of sight or its points
    // coincide; a fixed side avoids dividing by zero.
    side = len > 1e-6f ? side / len : glm::vec3(0, 1, 0);
    // Newest end (age 0) takes the start width and colour.
    const float age = trail.ageFraction(i);
    const float half = glm::mix(s.startWidth, s.endWidth, age) * 0.5f;
    colour = glm::mix(s.startColour, s.endColour, age);
    left = points[i].position - side * half;
    rightSide = points[i].position + side * half;
    // The texture runs along the ribbon by age, not by length.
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
    const Vertex a{l0, {0, v0}, c0}, b{r0, {1, v0}, c0}, c{r1, {1, v1}, c1}, d{l1, {0, v1}, c1};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    // The next quad starts from this very edge, so no gap can open between them.
    l0 = l1;
    r0 = r1;
    c0 = c1;
    v0 = v1;
  }
  endBatch(s.texture ? s.texture : white_, s.blend == BlendMode::Additive, first);
}

}  // namespace sky
