/*
 * Stores a differing mode before announcing it, so mode() already agrees.
 */
#include "platform/render/display.h"

namespace sky {

void Display::setMode(const DisplayMode& mode) {
  if (mode == mode_) return;
  mode_ = mode;
  if (onChange) onChange(mode_);
}

}  // namespace sky
