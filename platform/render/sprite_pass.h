#pragma once
// The see-through pass, after the solid one: particles as camera-facing
// squares (or, stretched, lying along their velocity) and trails as ribbons,
// built into one vertex buffer each frame and drawn in one call per system or
// trail. See-through ones go first, far to near, each system's particles back
// to front; glowing ones after them. They test against the solid scene's
// depth and hide nothing. Internal to platform/render.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/render_shaders.h"
#include "platform/render/renderer.h"

namespace sky {

class GpuCache;
class Texture;
struct FrameView;

class SpritePass {
 public:
  SpritePass();
  SpritePass(const SpritePass&) = delete;
  SpritePass& operator=(const SpritePass&) = delete;
  ~SpritePass();

  bool build();  // false when its shader does not build
  void release();

  void draw(const std::vector<ParticleSystem*>& particles, const std::vector<TrailRenderer*>& trails,
            const FrameView& view, const Renderer::Fog& fog, GpuCache& gpu, Renderer::Stats& stats);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 colour;
  };
  struct Batch {
    size_t first;
    size_t count;
    std::shared_ptr<Texture> texture;
    bool additive;
  };
  struct Item {
    const ParticleSystem* particles;
    const TrailRenderer* trail;
    bool additive;
    float distance;  // from the eye
  };
  void addParticles(const ParticleSystem& system, const FrameView& view, Renderer::Stats& stats);
  void addTrail(const TrailRenderer& trail, const FrameView& view);
  void endBatch(const std::shared_ptr<Texture>& texture, bool additive, size_t first);
  void upload();

  SpriteShader shader_;
  GLuint vao_ = 0, vbo_ = 0;
  GLsizeiptr capacity_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<Item> order_;     // this frame's systems and trails in drawing order
  std::vector<size_t> sorted_;  // one system's particles in drawing order
  std::vector<float> depths_;   // and their squared distances from the eye
  std::shared_ptr<Texture> white_;
  std::shared_ptr<Texture> softDot_;
};

}  // namespace sky
