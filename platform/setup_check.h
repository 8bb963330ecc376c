#pragma once
// Set-up errors: a scene setting that a component needs and the scene left empty.
// Found when the scene is built, reported with the object and the field, so
// that play never meets a missing reference halfway through a level.

#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"

namespace sky {

class Component;

class SetupCheck {
 public:
  template <class T>
  void require(const Handle<T>& reference, std::string_view field) {
    if (!reference) fail(field, "is empty");
  }
  void fail(std::string_view field, std::string_view problem);

  const std::vector<std::string>& errors() const { return errors_; }

 private:
  friend class Scene;
  const Component* current_ = nullptr;
  std::vector<std::string> errors_;
};

}  // namespace sky
