/*
 * Formats each reported set-up problem as one line of text and appends it to the error list.
 */
#include "platform/setup_check.h"

#include <fmt/format.h>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/type_name.h"

namespace sky {

void SetupCheck::fail(std::string_view field, std::string_view problem) {
  // Without a current component, only field and problem appear: 'door' is empty.
  errors_.push_back(current_ ? fmt::format("{} on '{}': '{}' {}", typeName(typeid(*current_)),
                                           current_->gameObject().name, field, problem)
                             : fmt::format("'{}' {}", field, problem));
}

}  // namespace sky
