#pragma once
// Six seconds after its first frame, takes its object out of its parent (where
// it stands in the world stays) and switches it off: a part left behind by
// something that carries on.

#include "platform/component.h"
#include "platform/sequence.h"

class DestroyManScript : public sky::Component {
 public:
  static constexpr double kDelay = 6.0;

 protected:
  void onStart() override;

 private:
  sky::Sequence detachLater();
};
