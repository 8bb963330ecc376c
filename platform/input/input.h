#pragma once
// The player's input: keys, game pads, the on-screen joysticks and injected
// presses, read by game code through named buttons and axes (see InputMap).
//
// Timing. Events change the live state whenever they arrive (the run passes
// each window event to handleEvent before the frame; tests and the autoplayer
// inject through the same path). What game code reads is rolled at two moments:
//  - the start of each frame (readInput): held state, "went down/up this frame"
//    and the axis values, all fixed for the whole frame;
//  - the end of each physics step (afterPhysicsStep, after the components'
//    steps and the trigger and collision moments that step delivered): "went
//    down/up since the last step". A press is seen by exactly one physics step,
//    its contact moments included: the first one that runs after it, however
//    many frames run no step.
// Something pressed during a frame (say by the autoplayer in its update) shows
// from the next frame on, as a real key would. A press let go before the frame
// that reads it (a quick tap) reads as held and gone down in that frame and as
// gone up in the next, so a reader of the held state does not miss it.
//
// Axes. Position axes read -1..1; among the keys (digital: immediate unless the
// binding asks for smoothing), each pad's stick, the on-screen joysticks and
// injected values, the one with the largest magnitude wins. Delta axes carry how
// far the look pad was dragged this frame in canvas pixels, up and right
// positive, plus a pad stick at AxisBinding::padRate pixels per second.
//
// Names not in the map read as released / 0, with one warning per name. The
// engine binds nothing: the game hands its map in (the constructor or setMap).
//
// The window library stays behind this class: its events come in through
// handleEvent (the only place that reads them), and the mouse pointer is
// hidden through setCursorVisible.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/input/input_map.h"
#include "platform/input/key.h"

union SDL_Event;

namespace sky {

// The kind of control the player pressed with last, so hints can name what to press.
enum class InputDevice { Keyboard, Pad, Touch };
inline constexpr int kInputDeviceCount = 3;

class Input : public EngineService {
 public:
  static constexpr int kMaxPads = 4;

  Input();  // binds nothing: every name reads as released / 0
  explicit Input(InputMap map);
  ~Input() override;  // closes the pads it opened
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Keys, pad sticks and buttons, pads plugged in and out (opened only when the
  // window library's controller support is started), focus lost (all released).
  void handleEvent(const SDL_Event& event);

  void readInput(Engine& engine) override;
  void afterPhysicsStep(Engine& engine) override;
  // The same two moments without an engine; dt is the frame's real length.
  void beginFrame(double dt);
  void endPhysicsStep();

  // Named buttons.
  bool button(std::string_view name) const;             // held this frame
  bool buttonDown(std::string_view name) const;         // went down this frame
  bool buttonUp(std::string_view name) const;           // went up this frame
  bool buttonDownForStep(std::string_view name) const;  // went down since the last physics step
  bool buttonUpForStep(std::string_view name) const;
  // Keys, read directly.
  bool key(Key k) const;
  bool keyDown(Key k) const;
  bool keyUp(Key k) const;
  bool keyDownForStep(Key k) const;
  bool keyUpForStep(Key k) const;
  // Named axes, as rolled at the start of this frame.
  float axis(std::string_view name) const;
  // The pads' own buttons and sticks as they are now, whatever they are bound to
  // (what a rebinding screen waits for): held on any pad, and the largest
  // deflection of an axis on any pad, -1..1 as the pad reports it.
  bool padButton(PadButton b) const;
  float padAxis(PadAxis a) const;

  // Injection for tests and the autoplayer: what a player could press.
  void pressKey(Key k);
  void releaseKey(Key k);
  void pressButton(std::string_view name);  // held until releaseButton, besides its keys and pad buttons
  void releaseButton(std::string_view name);
  void setAxis(std::string_view name, float value);  // kept until set back to 0
  // The look pad: adds a drag to a delta axis for the next frame.
  void addAxisDelta(std::string_view name, float delta);

  // Devices that write into named axes (the on-screen joysticks). A source's
  // values count until it is removed.
  int addAxisSource();
  void setSourceAxis(int source, std::string_view name, float value);
  void removeAxisSource(int source);

  // Lets go of every key, pad button, stick, injected press and source value;
  // what was held reads as going up.
  void releaseAll();

  // While something covers the whole screen (a full-screen advert), the game under it
  // hears nothing: every button and key reads released and every axis 0, from the
  // moment it is covered. When the cover lifts, what is held reads held again, but no
  // press or release made under the cover is ever reported, so none acts on what it
  // uncovers.
  void setCovered(bool covered);
  // What the cover itself hears (an advert's own close key): went down this frame, covered or not.
  bool buttonDownUnderCover(std::string_view name) const;

  const InputMap& map() const { return map_; }
  // Replaces the bindings; keys and pad buttons held stay held, without new
  // edges. Injected presses and source values start again from 0.
  void setMap(InputMap map);

  int padCount() const;

  // A key, a pad's button or stick, or a finger on the screen (the mouse counts as one):
  // the device the player used last. The keyboard until anything is pressed.
  InputDevice lastDevice() const { return lastDevice_; }
  void noteTouch() { lastDevice_ = InputDevice::Touch; }

  // Shows or hides the mouse pointer over the window (a no-op without one).
  void setCursorVisible(bool visible);
  bool cursorVisible() const { return cursorVisible_; }

 private:
  // One on/off input with its edges for frames and for physics steps.
  struct Edge {
    bool live = false;
    bool held = false;
    bool frameDown = false, frameUp = false;
    bool stepDown = false, stepUp = false;
    bool pendingFrameDown = false, pendingFrameUp = false;
    bool pendingStepDown = false, pendingStepUp = false;
    void set(bool on);
    void rollFrame();
    void forgetEdges();
    void rollStep();
  };
  struct Pad {
    bool used = false;
    int32_t id = -1;
    void* controller = nullptr;  // the window library's handle, when it opened the pad
    std::array<bool, kPadButtonCount> buttons{};
    std::array<float, kPadAxisCount> axes{};
  };
  struct AxisState {
    float keyboard = 0;  // smoothed key contribution
    float value = 0;     // what this frame reads
    float pendingDelta = 0;
  };
  struct Source {
    bool used = false;
    std::vector<float> values;  // per axis of the map
  };

  void onKey(Key k, bool down);
  void onFocusLost();
  void onPadButton(int32_t pad, int button, bool down);
  void onPadAxis(int32_t pad, int axis, int16_t value);
  void openPad(int deviceIndex);
  void closePad(int32_t id);
  Pad* findPad(int32_t id);
  Pad* padFor(int32_t id);  // finds or takes a free slot
  void refreshButtons();
  void resizeState();
  float keyTarget(const AxisBinding& binding) const;
  const Edge* heard(const Edge* edge) const { return covered_ ? nullptr : edge; }
  float padValue(const AxisBinding& binding) const;
  int buttonIndex(std::string_view name) const;
  int axisIndex(std::string_view name) const;
  const Edge* buttonEdge(std::string_view name) const;
  const Edge& keyEdge(Key k) const;
  void warnOnce(std::string_view what, std::string_view name) const;

  InputMap map_;
  std::array<Edge, kKeyCount> keys_{};
  std::vector<Edge> buttons_;
  std::vector<uint8_t> injectedButtons_;
  std::vector<AxisState> axes_;
  std::array<Pad, kMaxPads> pads_{};
  std::vector<Source> sources_;  // the first one holds the injected values
  mutable std::vector<std::string> warned_;
  bool warnedPadSlots_ = false;
  bool cursorVisible_ = true;
  InputDevice lastDevice_ = InputDevice::Keyboard;
  bool covered_ = false;
};

}  // namespace sky
