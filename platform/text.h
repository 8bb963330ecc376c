#pragma once
// A text element of the canvas: the string it shows.

#include <string>

#include "platform/component.h"

namespace sky {

class Text : public Component {
 public:
  std::string text;
};

}  // namespace sky
