#pragma once
// How much the renderer spends on a frame. Phones take `low()`, desktops with
// a graphics card `high()`; `standard()` is the game's default and is chosen
// so that the densest level keeps 60 frames a second on a machine without a
// graphics card. It has the sun's shadows on a 1536-texel map read with one
// filtered look: the city's part of that map is drawn once and kept, so a
// frame pays only for copying it and for what moves. `low()` goes without
// them (the robot and people keep their soft patches on the ground), and
// smoothed edges, a second full-screen pass, come with `high()`, which also
// sharpens and softens the shadows with a finer map read four times.
// Highlights, occlusion and linear light cost next to nothing and stay on.
// Every feature can be switched on its own; a feature the GL context cannot
// give is skipped with one log line.

#include <optional>
#include <string_view>

namespace sky {

struct RenderQuality {
  enum class Antialiasing { None, Fxaa, Msaa4 };

  bool shadows = true;           // the sun casts shadows (one map round the eye)
  int shadowMapSize = 1536;      // texels along a side of the shadow map, 256..4096
  bool softShadows = true;       // shadow edges filtered over neighbouring texels
  bool specular = true;          // highlights on metal and glass
  bool linearLighting = true;    // light is added in linear space, not on sRGB values
  bool ambientOcclusion = true;  // corners and the foot of walls darken
  Antialiasing antialiasing = Antialiasing::None;
  // Texture filtering at grazing angles, 1 (off)..16. Off by default: on a
  // software renderer any amount of it doubles the cost of a frame.
  int anisotropy = 1;

  static RenderQuality low();
  static RenderQuality standard();
  static RenderQuality high();
  // "low", "standard" or "high"; anything else is empty.
  static std::optional<RenderQuality> named(std::string_view name);
};

}  // namespace sky
