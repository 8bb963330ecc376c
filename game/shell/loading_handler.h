#pragma once
// On the loading screens: once before its first frame, takes the banner
// advert off the screen (through the scene's ad manager, skipped without one).

#include "platform/component.h"

class LoadingHandler : public sky::Component {
 protected:
  void onStart() override;
};
