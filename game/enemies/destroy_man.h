#pragma once
// Switches its object off six seconds after its first frame (a body left on the street).

#include "platform/component.h"
#include "platform/sequence.h"

class DestroyMan : public sky::Component {
 public:
  static constexpr double kDelay = 6.0;

 protected:
  void onStart() override;

 private:
  sky::Sequence switchOffLater();
};
