/*
 * Demangles a type's name for display, falls back to the raw name when that fails, and strips a
 * leading sky:: qualifier.
 */
#include "platform/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace sky {

std::string typeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string result = status == 0 && name ? name.get() : type.name();
  if (result.rfind("sky::", 0) == 0) result.erase(0, 5);
  return result;
}

}  // namespace sky
