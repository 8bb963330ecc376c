#pragma once
// Reading saved values into the range the game can use. A save may have been
// damaged or edited by hand: a stored value outside its range reads as the
// nearest valid value (NaN as the default), with one warning line naming the
// key. The stored value itself is left as it is until the game writes the key.

#include <string_view>

#include "platform/prefs.h"

// An int within [lowest, highest]; a missing key reads as `fallback`.
int readIntWithin(const sky::Prefs& prefs, std::string_view key, int fallback, int lowest, int highest);

// A volume within [0, 1]; a missing key or NaN reads as `fallback`.
float readVolume(const sky::Prefs& prefs, std::string_view key, float fallback);
