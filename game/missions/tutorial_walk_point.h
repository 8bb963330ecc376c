#pragma once
// A marker of the tutorial: the first time the robot enters its trigger it
// tells the tutorial, which step it ends by `isLevelComplete` (false: the
// walk; true: the flight to the second marker).

#include "missions/tutorial_handler.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"

class TutorialWalkPoint : public sky::Component {
 public:
  sky::Handle<TutorialHandler> tutorialHandler;
  bool isLevelComplete = false;

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onTriggerEnter(sky::Collider& other) override;

 private:
  sky::Fresh<bool> once_;
};
