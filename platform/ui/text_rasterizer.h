#pragma once
// Turns strings into glyph bitmaps with the DejaVu Sans font: white glyphs on
// transparent pixels, so one bitmap serves every colour of the same text.
// Bitmaps are cached by (string, pixel size, wrap width, bold, line alignment):
// asking again for an unchanged text costs a lookup, not a rasterisation.
// trim() drops bitmaps nobody has used for a while.
//
// A missing font is logged once; texts then draw nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/ui_texture.h"

namespace sky {

enum class UiHorizontalAlign : uint8_t { Left, Centre, Right };

class TextRasterizer {
 public:
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Bitmaps unused for this many trims are dropped.
  static constexpr uint64_t kKeepUnusedFrames = 300;

  struct Request {
    std::string_view text;
    int pixelSize = 14;
    int wrapWidth = 0;  // pixels; 0 breaks lines only at '\n'
    bool bold = false;
    UiHorizontalAlign align = UiHorizontalAlign::Left;  // of the lines within the bitmap
  };

  TextRasterizer();
  TextRasterizer(std::string regularFontPath, std::string boldFontPath);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // Null for an empty string, or when the font cannot be used.
  std::shared_ptr<const UiTexture> rasterize(const Request& request);
  // Ends a frame of use: bitmaps no text holds and nobody asked for lately go.
  void trim();

  int rasterizations() const;  // bitmaps actually drawn since creation
  size_t cachedCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sky
