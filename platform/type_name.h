#pragma once

#include <string>
#include <typeinfo>

namespace sky {

// Readable name of a type for diagnostics ("GameManager", not "11GameManager").
std::string typeName(const std::type_info& type);

}  // namespace sky
