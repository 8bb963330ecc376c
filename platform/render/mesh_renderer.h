#pragma once
// Draws a mesh with a material at its object's pose. Draws nothing while it is
// switched off, its object is inactive, or it has no mesh. Renderers sharing a
// mesh and a texture are drawn together in one call, so a city of thousands of
// boxes costs a handful of calls.

#include <memory>

#include <glm/glm.hpp>

#include "platform/fresh.h"
#include "platform/render/drawable.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace sky {

class MeshRenderer : public Drawable {
 public:
  struct Settings {
    std::shared_ptr<Mesh> mesh{};
    std::shared_ptr<Material> material{};  // null draws plain white
    // Into the sun's shadow map (opaque, lit ones only). Off for what lies
    // flat on the ground or stands beyond where shadows reach: drawing it
    // into the map costs a frame time and shades nothing anyone sees.
    bool castsShadows = true;
    // Metres from the eye beyond which it is not drawn; 0: at any distance.
    // For details that are a few pixels far away (a car's wheels and lights).
    float drawDistance = 0.0f;
  };

  MeshRenderer() = default;
  explicit MeshRenderer(Settings settings) : settings_(std::move(settings)) {}

  const Settings& settings() const { return settings_; }
  void setSettings(Settings settings) { settings_ = std::move(settings); }
  const std::shared_ptr<Mesh>& mesh() const { return settings_.mesh; }
  const std::shared_ptr<Material>& material() const { return settings_.material; }

 protected:
  void listWith(Renderer& renderer) override;

 private:
  friend class MeshPass;
  // What the renderer has seen of its pose, to tell the city that stands
  // still (its shadow is drawn once and kept) from what moves.
  struct Stillness {
    glm::mat4 pose{0.0f};
    int stillFrames = -1;  // -1: not seen yet
    bool moves = false;    // has moved after standing still: drawn as a mover from then on
  };

  Settings settings_;
  Fresh<Stillness> stillness_;
};

}  // namespace sky
