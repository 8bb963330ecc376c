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
// One vertex buffer is refilled every frame; it only grows. Textures (icons,
// text bitmaps, rounded panels) are packed into one atlas on the graphics card,
// plain colours sample a white corner of it, so a whole HUD is usually a single
// draw call. The atlas starts small and doubles its side whenever this frame's
// textures do not fit, up to kAtlasMostSide, so a menu or a HUD keeps only the
// room it uses. A texture is uploaded once per UiTexture id, again whenever its
// version moves on, and forgotten when no list has used it for
// kKeepUnusedFrames; when the largest atlas runs out of room it is packed again
// from this frame's textures. A texture too big for the atlas, or one drawn with
// texture coordinates outside 0..1 (which clamp to its edge), gets a GL texture
// of its own and breaks the batch there.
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
  static constexpr int kAtlasFirstSide = 512;  // pixels a side
  static constexpr int kAtlasMostSide = 2048;
  static constexpr int kAtlasLargest = 1024;  // a texture with a longer side gets its own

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
  // Textures held on the graphics card now (in the atlas or on their own).
  size_t textureCount() const { return textures_.size(); }
  // Times the largest atlas was packed again from scratch since creation.
  int atlasRepacks() const { return repacks_; }
  // The atlas's side in pixels now; 0 before the first draw.
  int atlasSide() const { return gl_ ? atlasSide_ : 0; }

  // Frees every GL object now (the context must still be current); drawing
  // again makes them anew.
  void releaseGpu();

 private:
  struct Gl;
  struct GpuTexture {
    unsigned solo = 0;  // its own GL texture; 0: none
    uint64_t soloVersion = 0;
    bool inAtlas = false;
    uint64_t atlasVersion = 0;
    int atlasX = 0, atlasY = 0;  // the texture's first pixel (inside its one-pixel apron)
    uint64_t lastUsed = 0;       // frame
    int width = 0;
    int height = 0;
  };
  struct Shelf {
    int y, height, used;
  };
  struct Vertex;
  struct Batch;

  bool ensureGl();
  // A transparent atlas of that side in place of the old one, packed afresh.
  void makeAtlas(int side);
  void resetAtlas();
  bool placeInAtlas(const UiTexture& texture, GpuTexture& g);
  unsigned soloTexture(const UiTexture& texture, GpuTexture& g);
  void sweepTextures();
  // False when the atlas ran out of room and may not be packed again.
  bool addCommand(const UiDrawCommand& command, bool mayRepack);

  CanvasService* canvases_ = nullptr;
  int width_ = 1280;
  int height_ = 720;
  Stats stats_;
  uint64_t frame_ = 0;
  bool glFailed_ = false;
  int repacks_ = 0;
  int atlasSide_ = kAtlasFirstSide;
  std::vector<Shelf> shelves_;
  int atlasBottom_ = 0;
  std::vector<uint8_t> apron_;  // a texture with its edge pixels repeated round it, for upload

  std::unique_ptr<Gl> gl_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  std::unique_ptr<UiMesh> mesh_;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
};

}  // namespace sky
