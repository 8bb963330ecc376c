/*
 * Runs a small free-flight scene: the fly key switches the hero between flying and standing,
 * health reports fill a bar, and a status line shows mode and height each frame.
 */
#include "gameplay/sandbox_controls.h"

#include <fmt/format.h>

#include <algorithm>

#include "audio/sound_manager.h"
#include "hero/hero_controller_extension.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "state/input_names.h"

void SandboxControls::handles(sky::HandleFields& fields) const {
  fields.required("hero", hero, sky::kSceneWide)
      .required("healthFill", healthFill)
      .required("status", status);
}

void SandboxControls::onEnable() {
  subscriptions_.add<&SandboxControls::healthChanged>(HeroControllerExtension::NormalizedHealthLeft, this);
}

void SandboxControls::onStart() {
  if (SoundManager::instance) SoundManager::instance->SetGp(true);  // the city's music while you play
}

void SandboxControls::flyPressed() {
  if (!hero) return;
  if (hero->PlayerState())
    hero->StopFlying();
  else
    hero->StartFlying();
}

void SandboxControls::onUpdate() {
  // Handled before the check below, so the key works even without a status label.
  if (const auto* input = engine().service<sky::Input>(); input && input->buttonDown(input_names::kFly))
    flyPressed();
  if (!hero || !status) return;
  const glm::vec3 at = hero->transform().position();
  // Height is rounded and never negative: y = 12.6 in flight reads "FLYING   height 13 m", and y =
  // -3 reads 0.
  std::string line =
      fmt::format("{}   height {:.0f} m", hero->PlayerState() ? "FLYING" : "ON FOOT", std::max(0.0f, at.y));
  // The label is set only when the text changes; moving from 12.6 to 12.8 still reads 13 and costs
  // no update.
  if (line != state_->shownStatus) {
    state_->shownStatus = std::move(line);
    status->setText(state_->shownStatus);
  }
}

void SandboxControls::healthChanged(float normalized) {
  if (healthFill) healthFill->setFillAmount(normalized);
}
