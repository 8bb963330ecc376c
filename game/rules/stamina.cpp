/*
 * Raises the stamina share on foot and lowers it in flight, keeping it within 0 to 1.
 */
#include "rules/stamina.h"

#include <algorithm>

namespace {
float withinBar(float share) { return std::clamp(share, 0.0f, 1.0f); }
}  // namespace

Stamina::Stamina(const Settings& settings)
    : share_(withinBar(settings.share)),
      regain_(settings.regainPerSecond),
      drain_(settings.halvedBySave ? settings.drainPerSecond / 2 : settings.drainPerSecond) {}

void Stamina::rest(float dt) { share_ = share_ >= kNearlyFull ? 1.0f : withinBar(share_ + regain_ * dt); }

// With the default drain of 0.04, a full bar lasts about 25 seconds, or 50 when halved.
bool Stamina::fly(float dt) {
  share_ = withinBar(share_ - drain_ * dt);
  return share_ <= 0;
}
