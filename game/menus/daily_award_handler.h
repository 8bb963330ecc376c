#pragma once
// The daily-award dialog's behaviour: CLAIM pays the waiting award and closes
// the dialog at once, so a second tap, or the dialog shown again, pays nothing.
// The dialog's opening animation calls playScrollSound and playStampSound by
// name (animation events) and is played from its start each time it opens.

#include <string_view>

#include "platform/component.h"

class DailyAwardHandler : public sky::Component {
 public:
  // The claim sound, the waiting daily award onto the coins and their total, the dialog off.
  void ClaimAwardClicked();
  void playStampSound();
  void playScrollSound();

  bool onMessage(std::string_view name) override;

 protected:
  void onEnable() override;
};
