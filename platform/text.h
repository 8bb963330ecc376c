#pragma once
// A text element of the canvas: the string it shows (see platform/ui/text.h).

#include "platform/ui/text.h"
