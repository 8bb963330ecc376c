#pragma once
// Runs the canvases of one engine: every frame's draw moment lays out each
// active top-level canvas for the window and builds one draw list of them all,
// in canvas order (sortOrder, then the order they were switched on), for the
// renderer to draw. Add it to the engine before the renderer so the renderer
// draws this frame's list.
//
// Fingers go to the topmost canvas that takes them; fingerDown returning false
// means the finger is free for the world (the look pad, the camera).

#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine.h"
#include "platform/ui/text_rasterizer.h"
#include "platform/ui/ui_draw_list.h"

namespace sky {

class Canvas;

class CanvasService : public EngineService {
 public:
  explicit CanvasService(Engine& engine) : engine_(&engine) {}

  void setWindowSize(int width, int height);
  int windowWidth() const { return width_; }
  int windowHeight() const { return height_; }

  void draw(Engine& engine) override;
  // Lays out and builds the draw list now (what draw does).
  void build();
  const UiDrawList& drawList() const { return list_; }
  TextRasterizer& text() { return text_; }

  bool fingerDown(int fingerId, glm::vec2 windowPoint);
  bool fingerMove(int fingerId, glm::vec2 windowPoint);
  bool fingerUp(int fingerId, glm::vec2 windowPoint);
  // Whether a canvas holds the finger (it went down on the UI).
  bool hasFinger(int fingerId) const;

  // This engine's active top-level canvases, bottom first.
  const std::vector<Canvas*>& canvases();

 private:
  Engine* engine_;
  int width_ = 1280;
  int height_ = 720;
  UiDrawList list_;
  TextRasterizer text_;
  std::vector<Canvas*> canvases_;
};

}  // namespace sky
