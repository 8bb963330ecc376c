/*
 * Turns the fighter by the look axis first, then steers it by the two stick axes, so that the walk
 * already follows this frame's heading.
 */
#include "hero/melee_player_input.h"

#include <cmath>

#include <glm/glm.hpp>

#include "hero/melee_character.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input.h"
#include "state/input_names.h"

namespace in = input_names;

void MeleePlayerInput::onUpdate() {
  auto* fighter = gameObject().get<MeleeCharacter>();
  const sky::Input* input = engine().service<sky::Input>();
  if (!fighter || !input || !fighter->alive()) return;
  fighter->face(fighter->heading() + input->axis(in::kHorizontalTouch) * turnRate);
  const float h = glm::radians(fighter->heading());
  // Heading 0 gives forward (0, 1) and right (1, 0) in x and z; heading 90 gives (1, 0) and (0,
  // -1).
  const glm::vec2 forward{std::sin(h), std::cos(h)}, right{std::cos(h), -std::sin(h)};
  fighter->steer(forward * input->axis(in::kVertical) + right * input->axis(in::kHorizontal));
}
