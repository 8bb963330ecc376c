#pragma once
// The robot selection screen. So far: the coins paid for a watched video.

#include "platform/component.h"

class RobotSelectionHandler : public sky::Component {
 public:
  static constexpr int kVideoReward = 100;

  void AddCoinsForWatchVideo();
};
