#pragma once
// The HUD's pictures, drawn by code: white shapes on transparent pixels, to be
// tinted by their image's colour.

#include <memory>

#include "platform/ui/ui_texture.h"

namespace hud_icons {

using Icon = std::shared_ptr<const sky::UiTexture>;

Icon jet();        // an arrow climbing over two exhaust flames: fly / land
Icon crosshair();  // a ring with four ticks and a centre dot: fire
Icon rocket();     // a finned rocket, nose up-right
Icon shield();     // a heater shield with a rim
Icon hand();       // an open hand: pick up
Icon pause();      // two upright bars
Icon weapon();     // a gun seen from the side: equip
Icon coin();       // a coin with a rim and a star
Icon brackets();   // four corner brackets: a locked target
Icon robot();      // a small robot head: the map's own position
Icon vignette();   // clear in the middle, thickening toward the edges: the low-health glow
Icon cross();      // a rounded plus: health
Icon clock();      // a clock face with two hands: time
Icon arrow();      // an arrowhead pointing up: the robot on the map, turned to its heading
Icon markerDot();  // a dot with a dark rim: a place on the map

}  // namespace hud_icons
