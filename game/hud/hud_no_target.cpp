/*
 * Answers a fire press by checking the gun's lock and scanner, and starts a countdown if neither
 * is active. show() sets the timer, mark and size together, so expiry and switching off both undo
 * everything through it.
 */
#include "hud/hud_no_target.h"

#include "hud/gp_ui_manager.h"
#include "platform/scene.h"
#include "platform/ui/rect_transform.h"
#include "state/tags.h"

void HudNoTarget::handles(sky::HandleFields& fields) const {
  fields.optional("gun", gun, sky::kSceneWide).optional("mark", mark);
}

void HudNoTarget::onEnable() {
  // Widening always starts from this stored size, so repeated presses do not add up: a width of
  // 100 becomes 160, and 160 again on the next press.
  if (const auto* area = gameObject().get<sky::RectTransform>()) state_->size = area->settings().sizeDelta;
  sky::setActive(mark, false);
  subscriptions_.add<&HudNoTarget::firePressed>(GpUiManager::OnFirePressed, this);
}

void HudNoTarget::onDisable() {
  subscriptions_.clear();
  if (showing()) show(false);
}

void HudNoTarget::firePressed(bool down) {
  if (!down) return;
  if (!gun)
    if (const sky::GameObject* robot = scene().findWithTag(tags::kPlayer))
      gun = robot->getInChildren<MiniGun_FireScript_Handler>(true);
  // Locked, or locking on: there is a target in the sights.
  if (gun && (gun->isTargetLocked() || (gun->scanner && gun->scanner->activeInHierarchy()))) return;
  show(true);
}

void HudNoTarget::show(bool on) {
  state_->left = on ? showSeconds : 0;
  sky::setActive(mark, on);
  if (auto* area = gameObject().get<sky::RectTransform>())
    area->setSizeDelta(state_->size * (on ? widen : 1.0f));
}

void HudNoTarget::onUpdate() {
  if (!showing()) return;
  state_->left -= static_cast<float>(time().deltaTime);
  if (!showing()) show(false);
}
