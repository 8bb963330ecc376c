#pragma once
// Keeps the running play time across starts and announces a due daily award
// on OnClaimReward; the router opens the award dialog on it.

#include "platform/channel.h"
#include "platform/component.h"

class DailyRewardManager : public sky::Component {
 public:
  using ClaimReward = sky::Channel<>;
  static inline ClaimReward OnClaimReward{"DailyRewardManager.OnClaimReward"};
};
