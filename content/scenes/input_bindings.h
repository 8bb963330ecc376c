#pragma once
// The game's key and pad bindings, handed to the Input by every run:
//   Horizontal / Vertical             A/D W/S and the arrows, left stick (the movement joystick too)
//   Horizontal_Touch / Vertical_Touch the look pad's drag, right stick
//   Jump        space, pad A       Fly    T, pad left shoulder
//   Fire        F, left ctrl, pad X, right trigger (held)
//   Rocket      R, pad Y, left trigger   Shield  Q, pad right shoulder
//   PickUp      E, pad B
//   Pause       P, escape, pad Start     Confirm enter, pad A (a dialog's OK / Next / Resume)
//   Back        escape, pad Back and B (backs out of the menus' screens and dialogs)

#include "platform/input/input_map.h"

sky::InputMap gameInputBindings();
