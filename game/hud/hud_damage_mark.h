#pragma once
// The HUD's mark of where fire comes from. When a criminal's shot hits the
// robot (on its health or its shield), `mark` (an image pointing up unturned)
// goes to a ring `radius` canvas units round the screen's centre, on the side
// the shot came from as the player looks (ahead: the top, behind or straight
// below: the bottom, on the right: the right), points that way, and fades out
// over `showSeconds`. The way the player looks is the forward of `viewer` (the
// camera rig, found by its "MainCamera" tag when empty or gone); the robot is
// `player` (found by the "Player" tag). A newer shot moves the mark and
// starts its fade again.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/subscriptions.h"
#include "platform/ui/image.h"

class HudDamageMark : public sky::Component {
 public:
  sky::Handle<sky::GameObject> player, viewer;
  sky::Handle<sky::Image> mark;
  float radius = 250;
  float showSeconds = 1.2f;

  // Degrees clockwise from the top of the screen of a shot from `from` at the
  // robot at `at`, for a player looking along `forward` (heights are ignored).
  static float markAngle(glm::vec3 forward, glm::vec3 at, glm::vec3 from);

  bool showing() const { return state_->left > 0; }
  float angle() const { return state_->angle; }

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  void shotFrom(glm::vec3 from);
  void place();

  struct State {
    glm::vec3 from{0.0f};
    glm::vec4 colour{1.0f};
    float left = 0;
    float angle = 0;
  };
  sky::Fresh<State> state_;
  sky::Subscriptions subscriptions_;
};
