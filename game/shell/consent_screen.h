#pragma once
// The privacy consent of a start: ACCEPT is saved and not asked again, DECLINE
// is not saved, so the next start asks again; both go on to the loading cover.
// The policy opens in the player's browser and the screen stays.

#include <string>

#include "platform/component.h"
#include "state/game_pages.h"

class ConsentScreen : public sky::Component {
 public:
  std::string privacyPage = game_pages::kPrivacyPolicyPage;  // opened only if it is an https:// page

  void ConsentAccept();
  void ConsentDecline();
  void pirvacypolicy();
};
