#include "weapons/trail_effect_manager.h"

#include "platform/game_object.h"
#include "platform/render/trail_renderer.h"

// Switching the object off stops the pulse with it; it goes on where it was when the object is
// back (a jet's flame at the next take-off).
void TrailEffectManager::onEnable() {
  if (!state_->trailRender) state_->trailRender = gameObject().get<sky::TrailRenderer>();
  startSequence("pulse", pulse());
}

sky::Sequence TrailEffectManager::pulse() {
  for (;;) {
    if (state_->isMoveUp)
      showTrailNext();
    else
      showTrailBack();
    co_await sky::wait(kStepTime);
  }
}

void TrailEffectManager::showTrailBack() {
  sky::TrailRenderer* trail = state_->trailRender.get();
  if (!trail) return;
  sky::TrailRenderer::Settings settings = trail->settings();
  if (settings.time <= kTurn) {
    state_->isMoveUp = true;
    return;
  }
  settings.time -= kStep;
  trail->setSettings(settings);
}

void TrailEffectManager::showTrailNext() {
  sky::TrailRenderer* trail = state_->trailRender.get();
  if (!trail) return;
  sky::TrailRenderer::Settings settings = trail->settings();
  if (settings.time >= kTurn) {
    state_->isMoveUp = false;
    return;
  }
  settings.time += kStep;
  trail->setSettings(settings);
}
