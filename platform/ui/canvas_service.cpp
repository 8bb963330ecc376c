/*
 * Draws an engine's canvases into one list and routes fingers to them. Both start from the same
 * sorted canvases: drawing walks them bottom to top, a new finger walks them top to bottom. Once a
 * canvas holds a finger, moves and lifts skip the sorting and go straight to that canvas.
 */
#include "platform/ui/canvas_service.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/ui/canvas.h"

namespace sky {

void CanvasService::setWindowSize(int width, int height) {
  width_ = width;  // a size with no area is logged by each canvas, which then shows nothing
  height_ = height;
}

// Refills and returns the member vector, so a reference kept from an earlier call changes with the
// next one.
const std::vector<Canvas*>& CanvasService::canvases() {
  canvases_.clear();
  for (Canvas* c : Canvas::activeCanvases())
    if (&c->engine() == engine_ && c->isActiveAndEnabled() && !c->isNested()) canvases_.push_back(c);
  std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->settings().sortOrder != b->settings().sortOrder)
      return a->settings().sortOrder < b->settings().sortOrder;
    // std::sort does not keep the order of equals, so without this tie-break canvases sharing a
    // sortOrder could swap places.
    return a->activationOrder() < b->activationOrder();
  });
  return canvases_;
}

void CanvasService::draw(Engine& engine) {
  if (&engine != engine_) return;
  build();
}

void CanvasService::build() {
  list_.clear();
  list_.windowWidth = width_;
  list_.windowHeight = height_;
  for (Canvas* c : canvases()) c->buildDrawList(width_, height_, list_, text_);
  text_.trim();
}

bool CanvasService::fingerDown(int fingerId, glm::vec2 p) {
  const Engine::EventDelivery delivery(*engine_);
  if (Input* input = engine_->service<Input>()) input->noteTouch();
  const std::vector<Canvas*>& all = canvases();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Canvas* c = *it;
    // A touch is tested against the last layout. A canvas switched on since the last draw, or laid
    // out at 1280x720 before the window became 1920x1080, is laid out first.
    if (c->windowSize() != glm::ivec2(width_, height_)) c->layout(width_, height_);
    if (c->fingerDown(fingerId, p)) return true;
  }
  return false;
}

bool CanvasService::fingerMove(int fingerId, glm::vec2 p) {
  const Engine::EventDelivery delivery(*engine_);
  // Asks who holds the finger, not what lies under it, so a drag that crosses another canvas stays
  // with the first.
  for (Canvas* c : Canvas::activeCanvases())
    if (&c->engine() == engine_ && c->hasFinger(fingerId)) return c->fingerMove(fingerId, p);
  return false;
}

bool CanvasService::fingerUp(int fingerId, glm::vec2 p) {
  const Engine::EventDelivery delivery(*engine_);
  for (Canvas* c : Canvas::activeCanvases())
    if (&c->engine() == engine_ && c->hasFinger(fingerId)) return c->fingerUp(fingerId, p);
  return false;
}

bool CanvasService::hasFinger(int fingerId) const {
  const std::vector<Canvas*>& all = Canvas::activeCanvases();
  return std::any_of(all.begin(), all.end(),
                     [&](const Canvas* c) { return &c->engine() == engine_ && c->hasFinger(fingerId); });
}

}  // namespace sky
