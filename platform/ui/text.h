#pragma once
// A text of the canvas: the string it shows, drawn with DejaVu Sans at
// fontSize canvas units (so it grows and shrinks with the window), in its
// colour, placed in its rectangle by the alignment, and broken into lines that
// fit the rectangle's width when wrap is on. Longer texts run past the bottom.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_rasterizer.h"

namespace sky {

enum class TextAlignment : uint8_t {
  UpperLeft,
  UpperCentre,
  UpperRight,
  MiddleLeft,
  MiddleCentre,
  MiddleRight,
  LowerLeft,
  LowerCentre,
  LowerRight,
};

class Text : public Graphic {
 public:
  static constexpr int kDefaultFontSize = 14;

  std::string text;
  int fontSize = kDefaultFontSize;
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;
  bool bold = false;

  Text() = default;
  Text(const Text& other);

  // The glyph bitmap of the last draw (null before one, or for an empty string).
  const UiTexture* bitmap() const { return bitmap_.get(); }

 protected:
  void buildDraw(UiDrawList& list, const UiRect& rect, const UiBuildContext& context) override;

 private:
  // What the bitmap was made from; unchanged, the rasterizer is not even asked.
  std::string drawnText_;
  TextRasterizer::Request drawnRequest_;
  const TextRasterizer* drawnBy_ = nullptr;
  std::shared_ptr<const UiTexture> bitmap_;
  bool warnedSize_ = false;
};

}  // namespace sky
