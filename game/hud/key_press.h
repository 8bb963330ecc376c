#pragma once
// Presses the button on its own object when a named input button (a key, a pad
// button) goes down: a click for a Button, press and release for a
// HoldButton; the button looks pressed while the key is held. It works only
// while the button is on screen and interactable,
// so a key does what the finger could do at that moment and nothing more.
//
//   fire.add<KeyPress>().binding = input_names::kFire;

#include <string>

#include "platform/component.h"

class KeyPress : public sky::Component {
 public:
  std::string binding;

 protected:
  void onUpdate() override;
};
