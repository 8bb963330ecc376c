/*
 * Turns key, pad and injected input into the named buttons and axes that game code reads. Events
 * change the live state at once, and refreshButtons derives the named buttons from it; beginFrame
 * then fixes edges and axis values for the frame, and endPhysicsStep retires the step edges after
 * each physics step. While the input is covered, events still keep the state up to date but the
 * ordinary reads answer released or 0. buttons_, injectedButtons_, axes_ and the values of each
 * source are indexed like the lists in map_, so they must change size together with it.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace sky {
namespace {

constexpr int kInjected = 0;       // the source that setAxis writes
constexpr float kPadInUse = 0.5f;  // a stick or trigger this far over: the player took the pad

// A tie keeps the first argument: in beginFrame a key at 1 beats a stick at -1.
float largerMagnitude(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

// Lands on the target instead of overshooting it: from 0.9 to 1 with a step of 0.3 gives 1.
float moveToward(float from, float to, float step) {
  if (std::fabs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

}  // namespace

// --- edges -------------------------------------------------------------------

void Input::Edge::set(bool on) {
  // Setting the state it already has makes no edge, which lets refreshButtons call this for every
  // button after any event.
  if (on == live) return;
  live = on;
  if (on)
    pendingFrameDown = pendingStepDown = true;
  else
    pendingFrameUp = pendingStepUp = true;
}

void Input::Edge::rollFrame() {
  // A press let go before any frame read it still counts as one press: it reads as
  // held for this frame and goes up in the next, so that readers of the held state
  // see it as well as readers of the edges.
  const bool letGoUnread = pendingFrameDown && !live;
  frameDown = pendingFrameDown;
  // After a tap only the end of a hold the last frame read goes up now; the tap's own
  // release waits for the next frame.
  frameUp = letGoUnread ? held : pendingFrameUp;
  // Must come after frameUp is worked out, since that reads the held value of the previous frame.
  held = live || letGoUnread;
  pendingFrameDown = false;
  pendingFrameUp = letGoUnread;
  // Whatever came in since the last step waits for the next one, even across
  // frames that run no step.
  stepDown = stepDown || pendingStepDown;
  stepUp = stepUp || pendingStepUp;
  pendingStepDown = pendingStepUp = false;
}

// Keeps live, so held follows what is physically down while both read and unread edges are
// dropped.
void Input::Edge::forgetEdges() {
  held = live;
  frameDown = frameUp = stepDown = stepUp = false;
  pendingFrameDown = pendingFrameUp = pendingStepDown = pendingStepUp = false;
}

void Input::Edge::rollStep() {
  // The step that just ran has seen stepDown/Up; what came in during it is for the next.
  stepDown = pendingStepDown;
  // Assigned, not or-ed as in rollFrame: this retires the edges the finished step has read, so a
  // second step in the same frame does not see them again.
  stepUp = pendingStepUp;
  pendingStepDown = pendingStepUp = false;
}

// --- set-up ------------------------------------------------------------------

Input::Input() : Input(InputMap{}) {}

Input::Input(InputMap map) : map_(std::move(map)) {
  // Source 0 must exist before addAxisSource can hand out a slot, because setAxis writes to that
  // index.
  sources_.emplace_back();
  sources_[kInjected].used = true;
  resizeState();
}

void Input::resizeState() {
  buttons_.resize(map_.buttons.size());
  injectedButtons_.resize(map_.buttons.size());
  axes_.resize(map_.axes.size());
  for (Source& s : sources_) s.values.resize(map_.axes.size());
}

void Input::setMap(InputMap map) {
  map_ = std::move(map);
  // Assigned afresh rather than resized, because the same index may now stand for a different
  // button or axis.
  buttons_.assign(map_.buttons.size(), Edge{});
  injectedButtons_.assign(map_.buttons.size(), 0);
  axes_.assign(map_.axes.size(), AxisState{});
  for (Source& s : sources_) s.values.assign(map_.axes.size(), 0.0f);
  // Keys and pads keep their live state, so this switches on the new buttons they hold; the loop
  // below then takes back the presses that this made.
  refreshButtons();
  for (Edge& e : buttons_) {  // held keys keep the new buttons held, with no press to report
    e.held = e.live;
    e.pendingFrameDown = e.pendingStepDown = false;
  }
}

// --- events ------------------------------------------------------------------

void Input::onFocusLost() {
  // The releases will not reach us while another window has the focus.
  for (Edge& e : keys_) e.set(false);
  // The pads keep their slots, and injected presses and source values stay as they are, unlike in
  // releaseAll.
  for (Pad& pad : pads_) {
    pad.buttons.fill(false);
    pad.axes.fill(0.0f);
  }
  refreshButtons();
}

void Input::onKey(Key k, bool down) {
  const auto index = static_cast<size_t>(k);
  if (k == Key::Unknown || index >= kKeyCount) return;
  keys_[index].set(down);
  // Only a press changes the device; letting go of a key after picking up the pad does not switch
  // it back.
  if (down) lastDevice_ = InputDevice::Keyboard;
  refreshButtons();
}

void Input::onPadButton(int32_t id, int button, bool down) {
  if (button < 0 || button >= kPadButtonCount) return;  // buttons beyond the standard layout
  Pad* pad = padFor(id);
  if (!pad) return;
  pad->buttons[button] = down;
  if (down) lastDevice_ = InputDevice::Pad;
  refreshButtons();
}

void Input::onPadAxis(int32_t id, int axis, int16_t value) {
  if (axis < 0 || axis >= kPadAxisCount) return;
  Pad* pad = padFor(id);
  if (!pad) return;
  // The lowest value, -32768, divides to slightly less than -1, hence the clamp.
  pad->axes[axis] = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
  if (std::abs(pad->axes[axis]) > kPadInUse) lastDevice_ = InputDevice::Pad;
  // Triggers can act as buttons, so their travel has to update them; axis values wait for
  // beginFrame.
  if (axis == static_cast<int>(PadAxis::TriggerLeft) || axis == static_cast<int>(PadAxis::TriggerRight))
    refreshButtons();
}

Input::Pad* Input::findPad(int32_t id) {
  for (Pad& pad : pads_)
    if (pad.used && pad.id == id) return &pad;
  return nullptr;
}

// Looks for the pad's own slot first, so one id never takes two. Returns nullptr when all slots
// are taken, and the callers then drop the event.
Input::Pad* Input::padFor(int32_t id) {
  if (Pad* pad = findPad(id)) return pad;
  for (Pad& pad : pads_) {
    if (pad.used) continue;
    // Clears the whole slot, so buttons and sticks left by an earlier pad do not read as held.
    pad = Pad{};
    pad.used = true;
    pad.id = id;
    return &pad;
  }
  if (!warnedPadSlots_)
    log::warn("Input: more than {} game pads; pad {} and any further ones are ignored", kMaxPads, id);
  warnedPadSlots_ = true;
  return nullptr;
}

int Input::padCount() const {
  return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.used; }));
}

// A button is on while at least one of its bindings is. With two bound keys down, letting go of
// one leaves it on and makes no edge.
void Input::refreshButtons() {
  for (size_t i = 0; i < map_.buttons.size(); ++i) {
    const ButtonBinding& b = map_.buttons[i];
    bool on = injectedButtons_[i] != 0;
    for (Key k : b.keys) on = on || keyEdge(k).live;
    for (const Pad& pad : pads_) {
      if (!pad.used) continue;
      for (PadButton pb : b.padButtons) {
        const int index = static_cast<int>(pb);
        on = on || (index >= 0 && index < kPadButtonCount && pad.buttons[index]);
      }
      for (PadAxis axis : b.padTriggers) {
        const int index = static_cast<int>(axis);
        on = on || (index >= 0 && index < kPadAxisCount && pad.axes[index] > ButtonBinding::kTriggerPress);
      }
    }
    buttons_[i].set(on);
  }
}

// --- the two moments -----------------------------------------------------------

void Input::readInput(Engine& engine) { beginFrame(engine.time().unscaledDeltaTime); }

void Input::afterPhysicsStep(Engine&) { endPhysicsStep(); }

void Input::beginFrame(double dt) {
  for (Edge& e : keys_) e.rollFrame();
  for (Edge& e : buttons_) e.rollFrame();
  // A negative frame length would move smoothed keys away from their target, so it counts as 0.
  const auto frameDelta = static_cast<float>(std::max(0.0, dt));
  for (size_t i = 0; i < map_.axes.size(); ++i) {
    const AxisBinding& b = map_.axes[i];
    AxisState& a = axes_[i];
    const float target = keyTarget(b);
    // Without a positive sensitivity there is no smoothing: the value jumps to the target, and
    // back to 0 on release.
    if (b.sensitivity <= 0) {
      a.keyboard = target;
    } else if (target != 0) {
      // Snap drops the old direction before moving. At 0.6 with target -1, sensitivity 3 and a
      // frame of 0.1 s, the value becomes 0 and then -0.3; without snap it would be 0.3.
      if (b.snap && a.keyboard * target < 0) a.keyboard = 0;
      a.keyboard = moveToward(a.keyboard, target, b.sensitivity * frameDelta);
    } else {
      // With no key pulling, the value falls back to 0 at the gravity rate, or at once when
      // gravity is not positive.
      a.keyboard = b.gravity <= 0 ? 0 : moveToward(a.keyboard, 0, b.gravity * frameDelta);
    }
    float position = largerMagnitude(a.keyboard, padValue(b));
    for (const Source& s : sources_)
      if (s.used) position = largerMagnitude(position, s.values[i]);
    if (b.isDelta) {
      // A drag is already a distance, while the stick gives a speed that needs the frame time. A
      // drag of 12 plus a stick at 0.5 with padRate 400 over 0.02 s gives 12 + 4 = 16. The sum is
      // not clamped, and the drag is cleared so that it counts in one frame only.
      a.value = a.pendingDelta + position * b.padRate * frameDelta;
      a.pendingDelta = 0;
    } else {
      a.value = std::clamp(position, -1.0f, 1.0f);
    }
  }
}

void Input::endPhysicsStep() {
  for (Edge& e : keys_) e.rollStep();
  for (Edge& e : buttons_) e.rollStep();
}

float Input::keyTarget(const AxisBinding& b) const {
  float sum = 0;
  for (const KeyPair& pair : b.keys) {
    if (keyEdge(pair.positive).live) sum += 1;
    if (keyEdge(pair.negative).live) sum -= 1;
  }
  // Opposite keys cancel to 0, and two pairs pushing the same way sum to 2, which is cut to 1.
  return std::clamp(sum, -1.0f, 1.0f);
}

float Input::padValue(const AxisBinding& b) const {
  const int index = static_cast<int>(b.padAxis);
  if (index < 0 || index >= kPadAxisCount) return 0;
  // Capped below 1 so that the division by 1 - deadZone cannot be by zero.
  const float deadZone = std::clamp(b.padDeadZone, 0.0f, 0.99f);
  float best = 0;
  for (const Pad& pad : pads_) {
    if (!pad.used) continue;
    const float raw = pad.axes[index];
    const float travel = std::fabs(raw);
    if (travel <= deadZone) continue;
    // Rescales the travel beyond the dead zone to 0..1, so the value starts from 0 at its edge
    // without a jump. With a dead zone of 0.2, a raw -0.6 gives 0.4 / 0.8, so -0.5.
    float v = std::copysign((travel - deadZone) / (1 - deadZone), raw);
    if (b.invertPad) v = -v;
    best = largerMagnitude(best, v);
  }
  return best;
}

// --- reading -------------------------------------------------------------------

int Input::buttonIndex(std::string_view name) const {
  for (size_t i = 0; i < map_.buttons.size(); ++i)
    if (map_.buttons[i].name == name) return static_cast<int>(i);
  warnOnce("button", name);
  return -1;
}

int Input::axisIndex(std::string_view name) const {
  for (size_t i = 0; i < map_.axes.size(); ++i)
    if (map_.axes[i].name == name) return static_cast<int>(i);
  warnOnce("axis", name);
  return -1;
}

void Input::warnOnce(std::string_view what, std::string_view name) const {
  // Compares the parts with the stored "what:name" text, so a name missed in every frame builds no
  // new string. The kind is part of the entry: a button and an axis of the same name each get a
  // warning.
  for (const std::string& w : warned_)
    if (w.size() == what.size() + 1 + name.size() && w.starts_with(what) && w.ends_with(name)) return;
  warned_.push_back(std::string(what) + ":" + std::string(name));
  log::warn("Input: no {} named '{}'; it reads as {}", what, name, what == "button" ? "not pressed" : "0");
}

const Input::Edge* Input::buttonEdge(std::string_view name) const {
  const int i = buttonIndex(name);
  // The name is looked up even under a cover, so an unknown one still warns.
  return heard(i < 0 ? nullptr : &buttons_[i]);
}

const Input::Edge& Input::keyEdge(Key k) const {
  const auto index = static_cast<size_t>(k);
  // An index out of range falls back to entry 0, so the reference is valid for whatever key a
  // binding holds.
  return keys_[index < kKeyCount ? index : 0];
}

bool Input::button(std::string_view name) const {
  const Edge* e = buttonEdge(name);
  return e && e->held;
}
bool Input::buttonDown(std::string_view name) const {
  const Edge* e = buttonEdge(name);
  return e && e->frameDown;
}
bool Input::buttonUp(std::string_view name) const {
  const Edge* e = buttonEdge(name);
  return e && e->frameUp;
}
bool Input::buttonDownForStep(std::string_view name) const {
  const Edge* e = buttonEdge(name);
  return e && e->stepDown;
}
bool Input::buttonUpForStep(std::string_view name) const {
  const Edge* e = buttonEdge(name);
  return e && e->stepUp;
}

// Skips heard on purpose; beginFrame goes on rolling edges under the cover, so frameDown is
// current.
bool Input::buttonDownUnderCover(std::string_view name) const {
  const int i = buttonIndex(name);
  return i >= 0 && buttons_[static_cast<size_t>(i)].frameDown;
}

bool Input::key(Key k) const { return heard(&keyEdge(k)) && keyEdge(k).held; }
bool Input::keyDown(Key k) const { return heard(&keyEdge(k)) && keyEdge(k).frameDown; }
bool Input::keyUp(Key k) const { return heard(&keyEdge(k)) && keyEdge(k).frameUp; }
bool Input::keyDownForStep(Key k) const { return heard(&keyEdge(k)) && keyEdge(k).stepDown; }
bool Input::keyUpForStep(Key k) const { return heard(&keyEdge(k)) && keyEdge(k).stepUp; }

bool Input::padButton(PadButton b) const {
  const int index = static_cast<int>(b);
  if (covered_ || index < 0 || index >= kPadButtonCount) return false;
  return std::any_of(pads_.begin(), pads_.end(),
                     [&](const Pad& pad) { return pad.used && pad.buttons[index]; });
}

float Input::padAxis(PadAxis a) const {
  const int index = static_cast<int>(a);
  if (covered_ || index < 0 || index >= kPadAxisCount) return 0;
  // Takes the raw deflection: the dead zone and inversion of a binding play no part here.
  float best = 0;
  for (const Pad& pad : pads_)
    if (pad.used) best = largerMagnitude(best, pad.axes[index]);
  return best;
}

float Input::axis(std::string_view name) const {
  const int i = axisIndex(name);
  return i < 0 || covered_ ? 0.0f : axes_[i].value;
}

// --- injection -----------------------------------------------------------------

void Input::pressKey(Key k) { onKey(k, true); }
// Injected keys share their state with real ones, so this also lets go of a key the player holds.
void Input::releaseKey(Key k) { onKey(k, false); }

void Input::pressButton(std::string_view name) {
  const int i = buttonIndex(name);
  if (i < 0) return;
  // Kept apart from the keys, so after releaseButton the button stays on while a bound key is
  // still down.
  injectedButtons_[i] = 1;
  refreshButtons();
}

void Input::releaseButton(std::string_view name) {
  const int i = buttonIndex(name);
  if (i < 0) return;
  injectedButtons_[i] = 0;
  refreshButtons();
}

void Input::setAxis(std::string_view name, float value) { setSourceAxis(kInjected, name, value); }

void Input::addAxisDelta(std::string_view name, float delta) {
  const int i = axisIndex(name);
  if (i < 0) return;
  // beginFrame clears pendingDelta for delta axes only, so drags on a position axis would pile up
  // unread.
  if (!map_.axes[i].isDelta) {
    warnOnce("delta axis", name);
    return;
  }
  // A single NaN or infinity would spoil the whole sum.
  if (std::isfinite(delta)) axes_[i].pendingDelta += delta;
}

// Closed slots are reused, so an id must not be used after removeAxisSource: it may belong to a
// later source.
int Input::addAxisSource() {
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (sources_[i].used) continue;
    sources_[i].used = true;
    sources_[i].values.assign(map_.axes.size(), 0.0f);
    return static_cast<int>(i);
  }
  sources_.push_back(Source{true, std::vector<float>(map_.axes.size(), 0.0f)});
  return static_cast<int>(sources_.size() - 1);
}

void Input::setSourceAxis(int source, std::string_view name, float value) {
  if (source < 0 || source >= static_cast<int>(sources_.size()) || !sources_[source].used) {
    log::warn("Input: axis '{}' set through a source that is not open ({})", name, source);
    return;
  }
  const int i = axisIndex(name);
  if (i < 0) return;
  if (!std::isfinite(value)) {
    log::warn("Input: axis '{}' set to {}; reading 0", name, value);
    // A NaN would pass through the clamp below, so it has to be replaced first.
    value = 0;
  }
  sources_[source].values[i] = std::clamp(value, -1.0f, 1.0f);
}

void Input::removeAxisSource(int source) {
  // The injected source is refused here, so setAxis keeps an open slot to write to.
  if (source <= kInjected || source >= static_cast<int>(sources_.size())) return;
  sources_[source].used = false;
  std::fill(sources_[source].values.begin(), sources_[source].values.end(), 0.0f);
}

// Sources stay open, with their values at 0. Smoothed key values are not reset; they fall back
// through gravity in the following frames.
void Input::releaseAll() {
  for (Edge& e : keys_) e.set(false);
  for (Pad& pad : pads_) {
    pad.buttons.fill(false);
    pad.axes.fill(0.0f);
  }
  std::fill(injectedButtons_.begin(), injectedButtons_.end(), 0);
  for (Source& s : sources_) std::fill(s.values.begin(), s.values.end(), 0.0f);
  for (AxisState& a : axes_) a.pendingDelta = 0;
  refreshButtons();
}

void Input::setCovered(bool covered) {
  if (covered == covered_) return;
  covered_ = covered;
  // Covering needs no clearing, because the reads check covered_ themselves; only lifting the
  // cover has edges to drop.
  if (covered) return;
  for (Edge& e : keys_) e.forgetEdges();
  for (Edge& e : buttons_) e.forgetEdges();
  for (AxisState& a : axes_) a.pendingDelta = 0;  // drags made under the cover
}

}  // namespace sky
