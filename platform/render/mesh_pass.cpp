#include "platform/render/mesh_pass.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/directional_light.h"
#include "platform/render/frame_view.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/transform.h"

namespace sky {
namespace {

constexpr int kInstanceFloats = 20;  // a 4 x 4 pose and a colour

}  // namespace

MeshPass::MeshPass() : white_(Texture::solid(glm::vec4(1.0f))) {}
MeshPass::~MeshPass() = default;

bool MeshPass::build() {
  if (!shader_.build()) return false;
  glGenBuffers(1, &instanceVbo_);
  return true;
}

void MeshPass::release() {
  shader_.release();
  glDeleteBuffers(1, &instanceVbo_);
  instanceVbo_ = 0;
  instanceCapacity_ = 0;
}

void MeshPass::draw(const std::vector<MeshRenderer*>& renderers, const DirectionalLight* sun,
                    const FrameView& view, const Renderer::Fog& fog, GpuCache& gpu, Renderer::Stats& stats) {
  gather(renderers, view, gpu);
  stats.meshesDrawn = static_cast<int>(items_.size());
  if (items_.empty()) return;
  upload();

  glm::vec3 lightDirection{0.0f, 1.0f, 0.0f}, lightColour{0.0f}, ambient{1.0f};
  if (sun) {
    lightDirection = -glm::normalize(sun->transform().forward());
    lightColour = sun->settings().colour * sun->settings().intensity;
    ambient = sun->settings().ambient;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind counter-clockwise round their outward side; the flip into GL's
  // right-handed eye space shows that side clockwise.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glUseProgram(shader_.program);
  glUniformMatrix4fv(shader_.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(shader_.eye, 1, glm::value_ptr(view.eye));
  glUniform1i(shader_.texture, 0);
  glUniform3fv(shader_.lightDirection, 1, glm::value_ptr(lightDirection));
  glUniform3fv(shader_.lightColour, 1, glm::value_ptr(lightColour));
  glUniform3fv(shader_.ambient, 1, glm::value_ptr(ambient));
  glUniform3fv(shader_.fogColour, 1, glm::value_ptr(fog.colour));
  glUniform3f(shader_.fogRange, fog.start, fog.end, fog.enabled ? 1.0f : 0.0f);
  glActiveTexture(GL_TEXTURE0);

  for (size_t first = 0; first < items_.size();) {
    const Item& head = items_[first];
    size_t last = first + 1;
    while (last < items_.size() && items_[last].mesh == head.mesh && items_[last].texture == head.texture &&
           items_[last].unlit == head.unlit)
      ++last;
    const Material* m = head.material;
    glBindTexture(GL_TEXTURE_2D, gpu.texture(m && m->mainTexture() ? m->mainTexture() : white_));
    glUniform1f(shader_.unlit, head.unlit ? 1.0f : 0.0f);
    glBindVertexArray(head.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = first * kInstanceFloats * sizeof(float);
    constexpr GLsizei stride = kInstanceFloats * sizeof(float);
    for (GLuint a = 0; a < 5; ++a)
      glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + size_t{a} * 4 * sizeof(float)));
    const auto count = static_cast<GLsizei>(last - first);
    glDrawElementsInstanced(GL_TRIANGLES, head.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    stats.triangles += int64_t(head.mesh->indexCount / 3) * count;
    first = last;
  }
}

void MeshPass::gather(const std::vector<MeshRenderer*>& renderers, const FrameView& view, GpuCache& gpu) {
  items_.clear();
  for (const MeshRenderer* r : renderers) {
    const std::shared_ptr<Mesh>& mesh = r->mesh();
    if (!mesh || mesh->indices().empty()) continue;
    GpuMesh& g = gpu.mesh(mesh);
    const glm::mat4 model = r->transform().localToWorld();
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const glm::vec3 centre = glm::vec3(model * glm::vec4(g.centre, 1.0f));
    if (!view.frustum.touchesSphere(centre, g.radius * scale)) continue;
    const Material* m = r->material().get();
    const Texture* t = m && m->mainTexture() ? m->mainTexture().get() : white_.get();
    const glm::vec3 offset = centre - view.eye;
    items_.push_back({&g, t, m && m->unlit, m, glm::dot(offset, offset), model});
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.unlit != b.unlit) return a.unlit < b.unlit;
    // Near to far inside a call: what is hidden fails the depth test before it is shaded.
    return a.distance2 < b.distance2;
  });
}

void MeshPass::upload() {
  instanceData_.resize(items_.size() * kInstanceFloats);
  float* out = instanceData_.data();
  for (const Item& item : items_) {
    const float* pose = glm::value_ptr(item.model);
    std::copy(pose, pose + 16, out);
    const glm::vec4 colour = item.material ? item.material->colour : glm::vec4(1.0f);
    out[16] = colour.r;
    out[17] = colour.g;
    out[18] = colour.b;
    out[19] = colour.a;
    out += kInstanceFloats;
  }
  const auto bytes = static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float));
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = bytes * 3 / 2;
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceData_.data());
}

}  // namespace sky
