#pragma once
// Makes the trail of its object pulse: every kStepTime seconds its length (the
// time each point lasts) steps by kStep, shrinking while it is longer than
// kTurn and growing back to it once it is not, so it swings between about
// 0.05 s and 0.1 s for as long as the object lives. A longer trail first
// shrinks down in those steps: one of 0.3 s is at 0.05 s after 0.4 s.

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"
#include "platform/sequence.h"

namespace sky {
class TrailRenderer;
}

class TrailEffectManager : public sky::Component {
 public:
  static constexpr float kStep = 0.05f;
  static constexpr float kTurn = 0.1f;
  static constexpr double kStepTime = 0.1;

  bool growing() const { return state_->isMoveUp; }

 protected:
  void onEnable() override;

 private:
  sky::Sequence pulse();
  void showTrailBack();
  void showTrailNext();

  struct State {
    sky::Handle<sky::TrailRenderer> trailRender;
    bool isMoveUp = false;
  };
  sky::Fresh<State> state_;
};
