#pragma once
// What the canvases ask to be drawn this frame, back to front, in window pixels
// (origin top-left, y down). Every command is a quad: a plain colour, or a
// texture multiplied by the colour (text runs are white glyph bitmaps, so the
// colour of the text is the command's colour). Filled images show only part of
// the quad; UiMesh turns any command into triangles.
//
// Texture pointers stay valid until the list is cleared: the list keeps a
// reference to every texture it names.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_texture.h"

namespace sky {

class Component;

enum class UiFillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };
// Where the visible part starts: Left/Right for horizontal fills, Bottom/Top for
// vertical ones, and the side a radial sweep starts from.
enum class UiFillOrigin : uint8_t { Left, Right, Bottom, Top };

struct UiDrawCommand {
  enum class Kind : uint8_t { Quad, Text };

  Kind kind = Kind::Quad;
  UiRect rect;                           // the whole quad
  glm::vec4 colour{1.0f};                // straight alpha
  const UiTexture* texture = nullptr;    // null: plain colour
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (top-left), u1, v1 (bottom-right)
  UiFillMethod fillMethod = UiFillMethod::None;
  UiFillOrigin fillOrigin = UiFillOrigin::Left;
  float fillAmount = 1.0f;    // 0..1; ignored without a fill method
  bool fillClockwise = true;  // radial sweeps, as seen on screen
  // A nine-part ("sliced") quad: border widths in window pixels and the same
  // borders as fractions of the texture (left, top, right, bottom). The
  // corners keep their size, the edges and the middle stretch; a horizontal or
  // vertical fill shrinks the quad instead of cutting it. All zero: one quad.
  glm::vec4 slice{0.0f};
  glm::vec4 sliceUv{0.0f};
  bool sliceCentre = true;            // false: the middle of the nine is left out
  float rotation = 0.0f;              // radians, anticlockwise on screen, about the rect's centre
  const Component* source = nullptr;  // the element that asked for it
};

class UiDrawList {
 public:
  std::vector<UiDrawCommand> commands;
  int windowWidth = 0;
  int windowHeight = 0;

  void clear() {
    commands.clear();
    retained_.clear();
  }
  size_t size() const { return commands.size(); }
  bool empty() const { return commands.empty(); }
  const UiDrawCommand& operator[](size_t i) const { return commands[i]; }

  // Appends `command`, naming `texture` (kept alive until the next clear).
  UiDrawCommand& add(const UiDrawCommand& command,
                     const std::shared_ptr<const UiTexture>& texture = nullptr) {
    commands.push_back(command);
    UiDrawCommand& added = commands.back();
    added.texture = texture.get();
    if (texture) retained_.push_back(texture);
    return added;
  }
  // Appends `command` as it is: its texture must be one the list already keeps
  // (copies of a text's glyphs, an outline).
  UiDrawCommand& addKept(const UiDrawCommand& command) {
    commands.push_back(command);
    return commands.back();
  }

 private:
  std::vector<std::shared_ptr<const UiTexture>> retained_;
};

}  // namespace sky
