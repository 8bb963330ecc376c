/*
 * Rounds the slider's position to a whole percentage on each late update and rewrites the text
 * only when that number changes.
 */
#include "menus/volume_readout.h"

#include <cmath>
#include <string>

void VolumeReadout::onEnable() {
  state_->shown = -1;
  onLateUpdate();
}

void VolumeReadout::onLateUpdate() {
  if (!slider || !text) return;
  const int percent = static_cast<int>(std::lround(slider->normalizedValue() * 100));
  if (percent == state_->shown) return;
  state_->shown = percent;
  text->setText(std::to_string(percent) + "%");
}
