#pragma once
// Draws the canvases over the 3D picture, once a frame. Add it to the engine
// after the CanvasService and the Renderer: the canvas service builds this
// frame's draw list at its draw moment, the renderer draws the world, and then
// this draws the list on top (depth test off, straight-alpha blending).
//
// The draw list is in window pixels of the size the canvas service was given;
// it is stretched onto the whole viewport, so on a high-DPI screen the canvases
// may be laid out either in window points or in drawable pixels.
//
// One vertex buffer is refilled every frame; it only grows. Consecutive
// commands that use the same texture (or none: plain colours) are one draw
// call. Textures are uploaded once per UiTexture id, again whenever its
// version moves on, and freed when no list has used them for kKeepUnusedFrames.
// Whoever owns the GL context keeps it current while this draws and while it
// is destroyed.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"

namespace sky {

class CanvasService;
class UiDrawList;
struct UiDrawCommand;
class UiMesh;
class UiTexture;

class UiRenderer : public EngineService {
 public:
  // A texture no list has named for this many frames is freed.
  static constexpr uint64_t kKeepUnusedFrames = 180;

  struct Stats {
    int drawCalls = 0;
    int64_t triangles = 0;
    int commands = 0;        // commands that drew something
    int textureUploads = 0;  // first uploads and re-uploads this frame
  };

  // Without a canvas service, only render(list) draws.
  UiRenderer();
  explicit UiRenderer(CanvasService& canvases);
  ~UiRenderer() override;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // The size of the picture in pixels (the window's drawable size).
  void setViewport(int width, int height);
  int viewportWidth() const { return width_; }
  int viewportHeight() const { return height_; }

  // Draws the canvas service's list of this frame.
  void draw(Engine& engine) override;
  // Draws `list` over whatever the framebuffer holds now.
  void render(const UiDrawList& list);

  const Stats& stats() const { return stats_; }
  // Textures held on the graphics card now.
  size_t textureCount() const { return textures_.size(); }

  // Frees every GL object now (the context must still be current); drawing
  // again makes them anew.
  void releaseGpu();

 private:
  struct Gl;
  struct GpuTexture {
    unsigned id = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;  // frame
    int width = 0;
    int height = 0;
  };
  struct Vertex;
  struct Batch;

  bool ensureGl();
  unsigned gpuTexture(const UiTexture* texture);
  void sweepTextures();
  void addCommand(const UiDrawCommand& command);

  CanvasService* canvases_ = nullptr;
  int width_ = 1280;
  int height_ = 720;
  Stats stats_;
  uint64_t frame_ = 0;
  bool glFailed_ = false;

  std::unique_ptr<Gl> gl_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  std::unique_ptr<UiMesh> mesh_;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
};

}  // namespace sky
