/*
 * Spends shield charge, clamped at exactly 0 so that the equality test holds.
 */
#include "rules/shield_charge.h"

#include <cmath>

bool ShieldCharge::takeShot() {
  share_ = std::fmax(share_ - kPerShot, 0.0f);
  return share_ == 0;
}
