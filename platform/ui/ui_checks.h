#pragma once
// The checks the UI components' setSettings share: a value that cannot be used
// is reported with what it belongs to and replaced by the fallback given.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace sky::ui_checks {

// Every component finite.
void colour(const char* owner, glm::vec4& value, glm::vec4 fallback);
void vector(const char* owner, const char* field, glm::vec2& value, glm::vec2 fallback);
void number(const char* owner, const char* field, float& value, float fallback);

}  // namespace sky::ui_checks
