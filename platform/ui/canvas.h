#pragma once
// The root of a UI tree. Lays its objects out for the window (see
// RectTransform), draws them back to front in hierarchy order (an object before
// its children, children in order), and takes fingers.
//
// Size: in ScaleWithScreenSize mode the canvas is referenceResolution units
// big when the window has that shape; for other shapes it blends matching the
// width (matchWidthOrHeight 0) and matching the height (1) on a log scale, so
// with the default 0.5 a 4:3 or 21:9 window keeps everything on screen at a
// size close to the 16:9 one. With screenMatch Expand the canvas is instead
// scaled by the smaller of the two ratios, so it is never smaller than the
// reference resolution on either side: a layout made for the reference fits
// every window shape, and at any shape its buttons and text keep their size
// relative to the window's shorter side. ConstantPixelSize uses scaleFactor
// pixels a unit.
//
// Fingers (window pixels, y down; the mouse is one more finger): a finger that
// goes down on the topmost raycast-target graphic under it is taken by the
// canvas, and fingerDown says so, so the world behind does not see it. It is
// handed to the first PointerTarget on that graphic's object or its parents and
// stays with it until it lifts. Inactive objects and disabled graphics are not
// there for fingers; a graphic that is there but belongs to a control that is
// not interactable still takes the finger (and does nothing with it). Each
// finger is independent: a stick and a button can be held at once.
//
// A Canvas under another canvas is laid out as a plain object of the outer one.
// A copy keeps the settings and starts with no layout and no fingers.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"
#include "platform/ui/pointer_target.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_rect.h"

namespace sky {

class Graphic;
class Selectable;
class TextRasterizer;

class Canvas : public Component {
 public:
  enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatch : uint8_t { MatchWidthOrHeight, Expand };

  struct Settings {
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatch screenMatch = ScreenMatch::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // MatchWidthOrHeight only
    float scaleFactor = 1.0f;         // ConstantPixelSize only
    int sortOrder = 0;                // canvases draw in rising order; the last one is on top
  };

  Canvas() = default;
  explicit Canvas(Settings settings);
  ~Canvas() override;

  const Settings& settings() const { return settings_; }
  // Reported and replaced: a reference resolution or scale factor that is not
  // a positive size (the defaults), a match outside 0..1 (clamped).
  void setSettings(Settings settings);

  // Gives every active object of the tree its rectangle in window pixels.
  void layout(int windowWidth, int windowHeight);
  // Lays out, then appends the draw commands of the tree to `list`.
  void buildDrawList(int windowWidth, int windowHeight, UiDrawList& list, TextRasterizer& text);

  // From the last layout.
  bool laidOut() const { return state_->windowSize.x > 0 && state_->windowSize.y > 0; }
  float scale() const { return state_->scale; }    // window pixels per canvas unit
  glm::vec2 size() const { return state_->size; }  // canvas units
  glm::ivec2 windowSize() const { return state_->windowSize; }
  // Window pixels (y down) to canvas units (origin bottom-left, y up), and back.
  glm::vec2 windowToCanvas(glm::vec2 windowPoint) const;
  glm::vec2 canvasToWindow(glm::vec2 canvasPoint) const;
  // The topmost raycast-target graphic under a window point, from the last layout.
  Graphic* raycast(glm::vec2 windowPoint) const;

  // Each returns whether the canvas has the finger. Unknown fingers are ignored
  // by move and up; a finger that goes down again without lifting is first let
  // go (its target hears a lift that is not over it, so no click).
  bool fingerDown(int fingerId, glm::vec2 windowPoint);
  bool fingerMove(int fingerId, glm::vec2 windowPoint);
  bool fingerUp(int fingerId, glm::vec2 windowPoint);
  bool hasFinger(int fingerId) const;
  size_t fingerCount() const { return state_->fingers.size(); }
  // Lets go of every finger: their targets hear a lift that is not over them.
  void releaseAllFingers();

  // Active canvases of the process, in the order they were switched on.
  static const std::vector<Canvas*>& activeCanvases();
  uint64_t activationOrder() const { return state_->activationOrder; }
  // True when another active canvas is above this one.
  bool isNested() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  struct Frame {
    glm::vec2 size;   // canvas units
    glm::vec2 scale;  // window = scale * p + offset, p from the lower-left corner
    glm::vec2 offset;
  };
  struct Element {
    GameObject* object;
    UiRect rect;  // as drawn
    UiRect hit;   // where it takes fingers: as laid out, before a press shrinks it
    glm::vec2 scale;
  };
  struct Drawn {
    Graphic* graphic;
    uint32_t element;
  };
  struct Finger {
    int id;
    Handle<Component> target;  // empty when nothing on the touched object takes fingers
    PointerTarget* pointer;
    Handle<GameObject> object;
    glm::vec2 press;
    glm::vec2 last;
    UiRect rect;
  };

  struct State {
    glm::ivec2 windowSize{0, 0};
    float scale = 1.0f;
    glm::vec2 size{0.0f};
    // Rebuilt at each layout; their capacity is kept from frame to frame.
    std::vector<Element> elements;
    std::vector<Drawn> graphics;
    std::vector<Selectable*> selectables;
    std::vector<Finger> fingers;
    uint64_t activationOrder = 0;
    bool warnedWindow = false;
  };

  float computeScale(glm::vec2 window) const;
  void visit(GameObject& object, const Frame& parent);
  PointerTarget* targetAt(glm::vec2 windowPoint, Component** component) const;
  UiRect rectOf(const GameObject& object, const UiRect& fallback) const;
  PointerEvent event(const Finger& f, glm::vec2 position) const;
  Finger* finger(int id);
  void letGo(const Finger& f);

  Settings settings_;
  Fresh<State> state_;
};

}  // namespace sky
