#pragma once
// Mouse and touch as fingers on the canvas: the left mouse button is one
// finger, each touch another. Positions become drawable pixels, which is what
// the canvas lays out in.

#include <SDL.h>

#include <cstdint>
#include <map>

#include "platform/ui/canvas_service.h"
#include "platform/ui/pointer_target.h"

class PointerInput {
 public:
  explicit PointerInput(sky::CanvasService& canvas) : canvas_(&canvas) {}
  void handleEvent(const SDL_Event& event);

 private:
  static constexpr int kMouseFinger = sky::kMouseFinger;
  int fingerFor(SDL_FingerID id);

  sky::CanvasService* canvas_;
  std::map<SDL_FingerID, int> touches_;
  int nextFinger_ = 1;
};
