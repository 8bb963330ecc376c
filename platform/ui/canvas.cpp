/*
 * Places a tree of UI objects in a window, collects what they draw and routes fingers to them. A
 * layout walks the tree from the canvas's object, turns anchors into window rectangles and fills
 * flat lists of elements, graphics and selectables. Raycasts and finger handling read those lists,
 * so they need a layout first, and fingerDown refuses until there is one. A finger is recorded
 * with its target when it goes down, and its later moves and lift go to that target wherever the
 * finger is by then.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_rasterizer.h"

namespace sky {

namespace {

std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// The first number handed out is 1, which leaves 0 for a canvas that was never enabled.
uint64_t nextActivation() {
  static uint64_t last = 0;
  return ++last;
}

bool finitePositive(float v) { return std::isfinite(v) && v > 0.0f; }

// What a component is to the canvas. A dynamic_cast compares type names and
// showed as the biggest cost of a layout, so each dynamic type is worked out
// once and looked up by its type_info afterwards.
enum class UiKind : uint8_t { Other, Graphic, Selectable, Slider };

UiKind kindOf(const Component& c) {
  static std::vector<std::pair<const std::type_info*, UiKind>> known;  // a few dozen types at most
  // Types are compared by the address of their type_info. If one type had two such objects, it
  // would only get two entries of the same kind.
  const std::type_info* type = &typeid(c);
  for (const auto& [t, kind] : known)
    if (t == type) return kind;
  // Slider is tried before Selectable because it is a Selectable too. In the other order visit
  // would never call placeParts.
  UiKind kind = UiKind::Other;
  if (dynamic_cast<const Graphic*>(&c))
    kind = UiKind::Graphic;
  else if (dynamic_cast<const Slider*>(&c))
    kind = UiKind::Slider;
  else if (dynamic_cast<const Selectable*>(&c))
    kind = UiKind::Selectable;
  known.emplace_back(type, kind);
  return kind;
}

}  // namespace

Canvas::Canvas(Settings settings) { setSettings(std::move(settings)); }

void Canvas::setSettings(Settings settings) {
  const Settings defaults;
  if (!finitePositive(settings.referenceResolution.x) || !finitePositive(settings.referenceResolution.y)) {
    log::warn("canvas: reference resolution {}x{} is not usable, using {}x{}", settings.referenceResolution.x,
              settings.referenceResolution.y, defaults.referenceResolution.x, defaults.referenceResolution.y);
    settings.referenceResolution = defaults.referenceResolution;
  }
  // The negated range also catches NaN. A finite 1.4 is clamped to 1, while NaN or infinity
  // becomes the default 0.5.
  if (!(settings.matchWidthOrHeight >= 0.0f && settings.matchWidthOrHeight <= 1.0f)) {
    const float match = std::isfinite(settings.matchWidthOrHeight)
                            ? std::clamp(settings.matchWidthOrHeight, 0.0f, 1.0f)
                            : defaults.matchWidthOrHeight;
    log::warn("canvas: width/height match {} is outside 0..1, using {}", settings.matchWidthOrHeight, match);
    settings.matchWidthOrHeight = match;
  }
  if (!finitePositive(settings.scaleFactor)) {
    log::warn("canvas: scale factor {} is not positive, using {}", settings.scaleFactor,
              defaults.scaleFactor);
    settings.scaleFactor = defaults.scaleFactor;
  }
  settings_ = settings;
}

// Erasing an absent pointer does nothing, so this is harmless after onDisable has already removed
// the canvas.
Canvas::~Canvas() { std::erase(registry(), this); }

const std::vector<Canvas*>& Canvas::activeCanvases() { return registry(); }

void Canvas::onEnable() {
  state_->activationOrder = nextActivation();
  registry().push_back(this);
}

void Canvas::onDisable() {
  std::erase(registry(), this);
  releaseAllFingers();
}

bool Canvas::isNested() const {
  // The climb starts at the parent, so a canvas does not count itself, and a disabled canvas above
  // does not count either.
  for (GameObject* o = gameObject().parent(); o; o = o->parent())
    if (Canvas* c = o->get<Canvas>(); c && c->isActiveAndEnabled()) return true;
  return false;
}

float Canvas::computeScale(glm::vec2 window) const {
  if (settings_.scaleMode == ScaleMode::ConstantPixelSize) return settings_.scaleFactor;
  const glm::vec2 reference = settings_.referenceResolution;
  if (settings_.screenMatch == ScreenMatch::Expand)
    return std::min(window.x / reference.x, window.y / reference.y);
  // Blending logarithms makes opposite ratios cancel. With a 1280x720 reference and match 0.5, a
  // 2560x360 window has logs 1 and -1, giving scale 1, and 2560x720 has logs 1 and 0, giving about
  // 1.41.
  const float logWidth = std::log2(window.x / reference.x);
  const float logHeight = std::log2(window.y / reference.y);
  return std::exp2(logWidth + (logHeight - logWidth) * settings_.matchWidthOrHeight);
}

void Canvas::layout(int windowWidth, int windowHeight) {
  // Emptied before the early returns, so a window without area or an inactive canvas leaves
  // nothing from an older layout to be hit or drawn.
  state_->elements.clear();
  state_->graphics.clear();
  state_->selectables.clear();
  if (windowWidth <= 0 || windowHeight <= 0) {
    if (!state_->warnedWindow)
      log::warn("Canvas '{}': window size {}x{} has no area, nothing is laid out", gameObject().name,
                windowWidth, windowHeight);
    state_->warnedWindow = true;
    // A zero window size makes laidOut() false, which stops fingerDown from taking fingers.
    state_->windowSize = {0, 0};
    state_->size = {0.0f, 0.0f};
    return;
  }
  state_->warnedWindow = false;
  state_->windowSize = {windowWidth, windowHeight};
  const glm::vec2 window{static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
  state_->scale = computeScale(window);
  state_->size = window / state_->scale;
  if (!gameObject().activeInHierarchy()) return;

  // Canvas units have y up from the bottom-left corner; window pixels y down from the top-left.
  visit(gameObject(), Frame{state_->size, {state_->scale, -state_->scale}, {0.0f, window.y}});

  // Tints go back to white before the selectables apply theirs, so a tint from an earlier layout
  // does not linger.
  for (const Drawn& d : state_->graphics) d.graphic->graphicState_->tint = glm::vec4(1.0f);
  for (const Selectable* s : state_->selectables) s->applyTint();
}

void Canvas::visit(GameObject& object, const Frame& parent) {
  // The index of the element pushed near the end of this call. It holds because children, which
  // push their own elements, are visited only after that.
  const auto index = static_cast<uint32_t>(state_->elements.size());
  float pressed = 1.0f;  // a held button is drawn a little smaller, with what is on it
  for (const auto& c : object.components()) {
    const UiKind kind = kindOf(*c);
    if (kind == UiKind::Other || !c->isActiveAndEnabled()) continue;
    if (kind == UiKind::Graphic) {
      state_->graphics.push_back({static_cast<Graphic*>(c.get()), index});
      continue;
    }
    auto* s = static_cast<Selectable*>(c.get());
    state_->selectables.push_back(s);
    // Several selectables on one object multiply their scales.
    pressed *= s->drawScale();
    // Runs before the children are visited, so whatever it changes on them counts in this same
    // layout.
    if (kind == UiKind::Slider) static_cast<Slider*>(s)->placeParts();
  }

  // self is the object at rest and drawn includes the press scale. Without a RectTransform both
  // are simply the parent's frame.
  Frame self = parent, drawn = parent;
  RectTransform* rt = object.get<RectTransform>();
  // The canvas's own RectTransform does not place it: the root keeps the frame of the whole
  // window.
  if (rt && &object != &gameObject()) {
    const glm::vec2 boxMin = parent.size * rt->settings().anchorMin;
    const glm::vec2 boxMax = parent.size * rt->settings().anchorMax;
    // In a parent 200 wide, anchors 0.25 and 0.75 span 50 to 150, and a sizeDelta of 20 makes the
    // width 120. With pivot 0.5 and no offset the pivot sits at 100 and the corner at 40. A
    // negative sizeDelta cannot take the size below zero.
    const glm::vec2 size = glm::max(boxMax - boxMin + rt->settings().sizeDelta, glm::vec2(0.0f));
    const glm::vec2 pivotAt =
        boxMin + (boxMax - boxMin) * rt->settings().pivot + rt->settings().anchoredPosition;
    const glm::vec2 corner = pivotAt - size * rt->settings().pivot;
    const glm::vec2 grow{object.transform().localScale.x, object.transform().localScale.y};
    // Scales about the pivot, which stays put. With the corner at 40, the pivot at 100 and g 0.9,
    // the corner moves to 46 and the width of 120 covers 108, ending at 154.
    auto placed = [&](glm::vec2 g) {
      return Frame{size, parent.scale * g, parent.scale * (pivotAt + (corner - pivotAt) * g) + parent.offset};
    };
    self = placed(grow);
    drawn = pressed == 1.0f ? self : placed(grow * pressed);
  }
  // The y scale is negative, so the lower-left corner has the larger window y. Sorting the two
  // corners gives a top-left origin and a positive size.
  auto rectOfFrame = [](const Frame& f) {
    const glm::vec2 a = f.offset, b = f.scale * f.size + f.offset;
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  };
  const UiRect rect = rectOfFrame(self);
  // The RectTransform receives the frame at rest, so rectOf reports a rectangle that the object's
  // own press does not shrink.
  if (rt) {
    rt->state_->rect = rect;
    rt->state_->size = self.size;
    rt->state_->scale = self.scale;
    rt->state_->offset = self.offset;
    rt->state_->laidOut = true;
  }
  state_->elements.push_back({&object, rectOfFrame(drawn), rect, glm::abs(drawn.scale)});
  // Children are placed in the drawn frame, so they shrink along with a pressed parent. Visiting
  // them after their parent gives the back-to-front order of the graphics list.
  for (GameObject* child : object.children())
    if (child->activeInHierarchy()) visit(*child, drawn);
}

void Canvas::buildDrawList(int windowWidth, int windowHeight, UiDrawList& list, TextRasterizer& text) {
  layout(windowWidth, windowHeight);
  list.windowWidth = windowWidth;
  list.windowHeight = windowHeight;
  // The list is only appended to, so several canvases can share it, later ones on top.
  for (const Drawn& d : state_->graphics) {
    const Element& e = state_->elements[d.element];
    d.graphic->buildDraw(list, e.rect, UiBuildContext{text, state_->scale, e.scale});
  }
}

glm::vec2 Canvas::windowToCanvas(glm::vec2 p) const {
  if (state_->scale <= 0) return {0.0f, 0.0f};
  // With a window 720 high and scale 2, window y 700 becomes 10 canvas units above the bottom.
  return {p.x / state_->scale, (static_cast<float>(state_->windowSize.y) - p.y) / state_->scale};
}

glm::vec2 Canvas::canvasToWindow(glm::vec2 p) const {
  return {p.x * state_->scale, static_cast<float>(state_->windowSize.y) - p.y * state_->scale};
}

Graphic* Canvas::raycast(glm::vec2 p) const {
  // Walks the draw order backwards, so the first match is the topmost. The enabled state is
  // checked again because it may have changed since the layout.
  for (auto it = state_->graphics.rbegin(); it != state_->graphics.rend(); ++it) {
    Graphic* g = it->graphic;
    if (g->raycastTarget() && g->isActiveAndEnabled() && state_->elements[it->element].hit.contains(p))
      return g;
  }
  return nullptr;
}

PointerTarget* Canvas::targetAt(glm::vec2 p, Component** component) const {
  *component = nullptr;
  Graphic* hit = raycast(p);
  if (!hit) return nullptr;
  // Climbs from the graphic that was hit, so the nearest object with an enabled target wins. The
  // canvas's own object is still examined before the climb stops.
  for (GameObject* o = &hit->gameObject(); o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (!c->isActiveAndEnabled()) continue;
      if (auto* t = dynamic_cast<PointerTarget*>(c.get())) {
        *component = c.get();
        return t;
      }
    }
    if (o == &gameObject()) break;
  }
  return nullptr;
}

// The fallback is returned when the object has no laid-out RectTransform and no element in the
// last layout.
UiRect Canvas::rectOf(const GameObject& object, const UiRect& fallback) const {
  if (const RectTransform* rt = object.get<RectTransform>(); rt && rt->laidOut()) return rt->rect();
  for (const Element& e : state_->elements)
    if (e.object == &object) return e.hit;
  return fallback;
}

Canvas::Finger* Canvas::finger(int id) {
  for (Finger& f : state_->fingers)
    if (f.id == id) return &f;
  return nullptr;
}

bool Canvas::hasFinger(int id) const {
  return std::any_of(state_->fingers.begin(), state_->fingers.end(),
                     [&](const Finger& f) { return f.id == id; });
}

PointerEvent Canvas::event(const Finger& f, glm::vec2 position) const {
  PointerEvent e;
  e.fingerId = f.id;
  e.position = position;
  e.pressPosition = f.press;
  e.delta = position - f.last;
  e.targetRect = f.rect;
  e.canvasScale = state_->scale;
  e.canvas = const_cast<Canvas*>(this);
  return e;
}

bool Canvas::fingerDown(int id, glm::vec2 p) {
  if (Finger* held = finger(id)) {  // its lift was lost: let go without a click
    // Copied because the erase below invalidates the pointer into the vector.
    const Finger f = *held;
    std::erase_if(state_->fingers, [&](const Finger& x) { return x.id == id; });
    letGo(f);
  }
  if (!isActiveAndEnabled() || !laidOut()) return false;
  layout(state_->windowSize.x, state_->windowSize.y);  // what is on screen now, not at the last draw
  if (!raycast(p)) return false;

  Component* component = nullptr;
  PointerTarget* target = targetAt(p, &component);
  // The finger is kept even without a target, so the canvas still owns it until it lifts.
  Finger f{id, Handle<Component>(component), target, {}, p, p, {}};
  if (component) {
    f.object = &component->gameObject();
    f.rect = rectOf(component->gameObject(), {});
  }
  // Recorded before the target hears of it, so a handler that releases all fingers reaches this
  // one too.
  state_->fingers.push_back(f);
  if (target) target->pointerDown(event(f, p));
  return true;
}

bool Canvas::fingerMove(int id, glm::vec2 p) {
  Finger* f = finger(id);
  if (!f) return false;
  Component* c = f->target.get();
  if (c && c->isActiveAndEnabled()) {
    if (GameObject* o = f->object.get()) f->rect = rectOf(*o, f->rect);
    // Built before last changes, because the delta is measured from it. last is then stored before
    // the call, since a handler may remove the finger and leave f dangling.
    const PointerEvent e = event(*f, p);
    f->last = p;
    f->pointer->pointerDrag(e);
  } else {
    f->last = p;
  }
  return true;
}

bool Canvas::fingerUp(int id, glm::vec2 p) {
  Finger* found = finger(id);
  if (!found) return false;
  const Finger f = *found;
  // Removed before the target is told, so a handler that releases all fingers cannot send this one
  // a second lift.
  std::erase_if(state_->fingers, [&](const Finger& x) { return x.id == id; });
  Component* c = f.target.get();
  if (!c || !c->isActiveAndEnabled()) return true;
  // Brings the rectangles up to date, so the test of what lies under the lift matches the current
  // tree.
  if (laidOut()) layout(state_->windowSize.x, state_->windowSize.y);
  Component* over = nullptr;
  targetAt(p, &over);
  PointerEvent e = event(f, p);
  if (GameObject* o = f.object.get()) e.targetRect = rectOf(*o, f.rect);
  // True only if the topmost graphic at the lift leads to the same component that took the press.
  e.releasedOver = over == c;
  f.pointer->pointerUp(e);
  return true;
}

void Canvas::letGo(const Finger& f) {
  Component* c = f.target.get();
  if (!c || !c->isActiveAndEnabled()) return;
  // Uses the last known position, so the delta is zero.
  PointerEvent e = event(f, f.last);
  e.releasedOver = false;
  f.pointer->pointerUp(e);
}

void Canvas::releaseAllFingers() {
  std::vector<Finger> held;
  // The swap empties the list before handlers run, so they can change it without disturbing this
  // loop.
  held.swap(state_->fingers);
  for (const Finger& f : held) letGo(f);
}

}  // namespace sky
