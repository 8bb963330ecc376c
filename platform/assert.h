#pragma once
// SKY_ASSERT: a programmer error, never bad content or bad input (those are
// logged and handled). A failed assertion writes the condition, the message and
// where it failed to the log, then aborts, in every build type: the game would
// otherwise go on with a broken invariant.
//
//   SKY_ASSERT(owner_, "a component was used before it was added to an object");

namespace sky::detail {
[[noreturn]] void assertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace sky::detail

#define SKY_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::sky::detail::assertFailed(#condition, message, __FILE__, __LINE__))
