/*
 * Guards settings against NaN and infinity: a finite value passes untouched, anything else is
 * logged and overwritten in place. The fallback itself is stored unchecked, so callers must pass a
 * finite one.
 */
#include "platform/ui/ui_checks.h"

#include <cmath>

#include "platform/log.h"

namespace sky::ui_checks {

void colour(const char* owner, glm::vec4& value, glm::vec4 fallback) {
  // One bad channel replaces the whole colour: (1, NaN, 0, 1) becomes the fallback, never a mix.
  if (std::isfinite(value.r) && std::isfinite(value.g) && std::isfinite(value.b) && std::isfinite(value.a))
    return;
  log::warn("{}: colour ({}, {}, {}, {}) is not a number, using ({}, {}, {}, {})", owner, value.r, value.g,
            value.b, value.a, fallback.r, fallback.g, fallback.b, fallback.a);
  value = fallback;
}

void vector(const char* owner, const char* field, glm::vec2& value, glm::vec2 fallback) {
  if (std::isfinite(value.x) && std::isfinite(value.y)) return;
  log::warn("{}: {} ({}, {}) is not a number, using ({}, {})", owner, field, value.x, value.y, fallback.x,
            fallback.y);
  value = fallback;
}

void number(const char* owner, const char* field, float& value, float fallback) {
  if (std::isfinite(value)) return;
  // Logged before the assignment, which would overwrite the value being reported.
  log::warn("{}: {} {} is not a number, using {}", owner, field, value, fallback);
  value = fallback;
}

}  // namespace sky::ui_checks
