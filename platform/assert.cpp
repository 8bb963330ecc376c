/*
 * Logs the failed condition, message and place before aborting, so control never returns to the
 * caller.
 */
#include "platform/assert.h"

#include <cstdlib>

#include "platform/log.h"

namespace sky::detail {

void assertFailed(const char* condition, const char* message, const char* file, int line) {
  log::error("assertion failed: {} ({}) at {}:{}", message, condition, file, line);
  std::abort();
}

}  // namespace sky::detail
