// The Input's side that talks to the window library: its events become key,
// pad and focus changes; pads plugged in are opened and closed; the mouse
// pointer is shown or hidden.

#include <SDL.h>

#include "platform/input/input.h"
#include "platform/log.h"

namespace sky {
namespace {

// Maps by keycode, so letters follow the keyboard layout rather than the physical position. The
// three range branches need Key to declare its letters, digits and function keys in unbroken
// order: SDLK_c is SDLK_a + 2 and so becomes Key::A + 2. What has no match becomes Unknown, which
// handleEvent drops.
Key keyFromSdl(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (sym - SDLK_0));
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (sym - SDLK_F1));
  switch (sym) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;  // a phone's back button
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    default: return Key::Unknown;
  }
}

}  // namespace

Input::~Input() {
  // Once controller support has been shut down, the stored handles must no longer be passed to
  // SDL.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (Pad& pad : pads_)
    if (pad.controller) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
}

void Input::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key keeps sending key-down events; only the first is a press.
      if (event.key.repeat) return;
      const Key k = keyFromSdl(event.key.keysym.sym);
      if (k != Key::Unknown) onKey(k, event.type == SDL_KEYDOWN);
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      onPadButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_CONTROLLERAXISMOTION: onPadAxis(event.caxis.which, event.caxis.axis, event.caxis.value); return;
    // Here "which" is a device index, good only for opening; in the removed event below it is the
    // instance id, as in the button and axis events.
    case SDL_CONTROLLERDEVICEADDED: openPad(event.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED: closePad(event.cdevice.which); return;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) onFocusLost();
      return;
    default: return;
  }
}

void Input::openPad(int deviceIndex) {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    log::info("Game pad {} plugged in, but controller support is not started: not opened", deviceIndex);
    return;
  }
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    log::warn("Game pad {} could not be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  // The slot is keyed by instance id because later events carry that, while device indices shift
  // as pads come and go.
  const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  Pad* pad = padFor(id);
  // A slot may exist without a handle, and then it takes this one. SDL counts opens of the same
  // pad, so closing here drops just the extra reference and leaves the handle held by the slot
  // valid.
  if (!pad || pad->controller) {  // no room, or the same pad announced twice
    SDL_GameControllerClose(controller);
    return;
  }
  pad->controller = controller;
  const char* name = SDL_GameControllerName(controller);
  log::info("Game pad connected: {}", name ? name : "unnamed pad");
}

void Input::closePad(int32_t id) {
  Pad* pad = findPad(id);
  if (!pad) return;
  // A slot that never got a handle has nothing to close, but is still cleared below.
  if (pad->controller && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    SDL_GameControllerClose(static_cast<SDL_GameController*>(pad->controller));
  *pad = Pad{};  // its sticks read 0 and its buttons let go from now on
  // Comes after the slot is cleared, so the refresh no longer sees this pad's buttons as held.
  refreshButtons();
  log::info("Game pad disconnected");
}

void Input::setCursorVisible(bool visible) {
  // Kept even when video is not started, so cursorVisible() reports the last request.
  cursorVisible_ = visible;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace sky
