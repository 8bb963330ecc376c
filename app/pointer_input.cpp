/*
 * Mouse and touch events reach the canvas through the same three calls, down, move and up, each
 * with a finger number and a position in drawable pixels. Mouse positions are scaled by
 * pixelsPerPoint, touch fractions by the canvas's window size, so that size has to be current when
 * a touch arrives. A touch keeps its number in touches_ from its first event to its up event.
 */
#include "app/pointer_input.h"

#include <glm/vec2.hpp>

namespace {

// Drawable pixels per window point (2 on a high-density screen).
glm::vec2 pixelsPerPoint(Uint32 windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return {1, 1};
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  // A window 1280 points wide with 2560 drawable pixels gives 2, so a click at x = 100 lands at
  // 200. A zero side would divide by zero, so points then count as pixels.
  return w > 0 && h > 0 ? glm::vec2(float(dw) / float(w), float(dh) / float(h)) : glm::vec2(1, 1);
}

}  // namespace

int PointerInput::fingerFor(SDL_FingerID id) {
  // try_emplace leaves a known touch's number alone; only a new one uses up nextFinger_, which
  // starts at 1 to stay clear of kMouseFinger.
  auto [it, added] = touches_.try_emplace(id, nextFinger_);
  if (added) ++nextFinger_;
  return it->second;
}

void PointerInput::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as mouse events; they are handled as touches below.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      const glm::vec2 at = glm::vec2(event.button.x, event.button.y) * pixelsPerPoint(event.button.windowID);
      if (event.type == SDL_MOUSEBUTTONDOWN)
        canvas_->fingerDown(kMouseFinger, at);
      else
        canvas_->fingerUp(kMouseFinger, at);
      return;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) return;
      canvas_->fingerMove(kMouseFinger,
                          glm::vec2(event.motion.x, event.motion.y) * pixelsPerPoint(event.motion.windowID));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch positions are fractions of the window.
      const glm::vec2 at(event.tfinger.x * float(canvas_->windowWidth()),
                         event.tfinger.y * float(canvas_->windowHeight()));
      const int finger = fingerFor(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        canvas_->fingerDown(finger, at);
      } else if (event.type == SDL_FINGERMOTION) {
        canvas_->fingerMove(finger, at);
      } else {
        canvas_->fingerUp(finger, at);
        // Forgotten only after the canvas has the up; if SDL sends the same id again, it counts as
        // a new finger.
        touches_.erase(event.tfinger.fingerId);
      }
      return;
    }
    default: return;
  }
}
