#pragma once
// On every empty shell the minigun ejects: kicks the shell out along its own
// forward with a random 40 to 69 newtons for one physics step, and removes it
// 0.5 s later.

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/sequence.h"

class ShellRemover_Handler : public sky::Component {
 public:
  static constexpr int kMinKick = 40, kMaxKick = 69;  // newtons, both included
  static constexpr double kLifetime = 0.5;

 protected:
  void onEnable() override;

 private:
  sky::Sequence delayed_ObjectPool_Destroyer();
  struct State {
    bool kicked = false;
  };
  sky::Fresh<State> state_;
};
