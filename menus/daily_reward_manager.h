#pragma once
// Keeps the running play time across starts and announces a due daily award.
// For now only its channel: the router subscribes to it.

#include "platform/channel.h"
#include "platform/component.h"

class DailyRewardManager : public sky::Component {
 public:
  using ClaimReward = sky::Channel<>;
  static inline ClaimReward OnClaimReward{"DailyRewardManager.OnClaimReward"};
};
