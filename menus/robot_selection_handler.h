#pragma once
// The robot selection screen: the coins paid for a watched rewarded video.

#include "platform/component.h"

class RobotSelectionHandler : public sky::Component {
 public:
  void AddCoinsForWatchVideo();
};
