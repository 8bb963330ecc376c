#pragma once
// The display a windowed run starts with: the saved settings, with what the
// command line gave in their place for this run only. Nothing is written to the
// save: a flag never overwrites a setting the player chose.

#include "app/options.h"
#include "platform/prefs.h"
#include "platform/render/display.h"

sky::DisplayMode startingDisplay(const Options& options, const sky::Prefs& prefs);
