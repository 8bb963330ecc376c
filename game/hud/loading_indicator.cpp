/*
 * Restarts the bar and takes the next tip at each enabling, then fills the bar by unscaled frame
 * time until disabled.
 */
#include "hud/loading_indicator.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "platform/engine.h"

void LoadingIndicator::onEnable() {
  state_->shown = 0;
  if (bar) bar->setFillAmount(0);
  if (tipText && !tips.empty()) tipText->setText(tips[nextTip_++ % tips.size()]);
  if (SoundManager* sound = SoundManager::instance.get()) sound->SetLoadingCoverSound(true);
}

void LoadingIndicator::onDisable() {
  if (SoundManager* sound = SoundManager::instance.get()) sound->SetLoadingCoverSound(false);
}

void LoadingIndicator::onUpdate() {
  state_->shown += static_cast<float>(engine().time().unscaledDeltaTime);
  // With seconds at 6, three seconds in gives about 0.70 and six about 0.91.
  if (bar && seconds > 0) bar->setFillAmount(1.0f - std::exp(-2.4f * state_->shown / seconds));
}
