#pragma once
// A text of the canvas: the string it shows, drawn with DejaVu Sans at
// fontSize canvas units (so it grows and shrinks with the window), in its
// colour, placed in its rectangle by the alignment, and broken into lines that
// fit the rectangle's width when wrap is on. Longer texts run past the bottom.
// The glyphs are rasterised at their size in window pixels, so text stays sharp
// at any window size. An outline (the glyphs drawn around themselves in
// outlineColour) and a drop shadow keep a text readable over a bright sky.
//
//   label.add<Text>(Text::Settings{.text = "Ready", .fontSize = 28, .alignment =
//   TextAlignment::MiddleCentre});

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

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

  struct Settings {
    glm::vec4 colour{1.0f};  // straight alpha
    bool raycastTarget = true;
    std::string text{};
    int fontSize = kDefaultFontSize;  // canvas units
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    bool bold = false;
    glm::vec4 outlineColour{0.0f};        // alpha 0: no outline
    float outlineWidth = 0.0f;            // canvas units
    glm::vec4 shadowColour{0.0f};         // alpha 0: no shadow
    glm::vec2 shadowOffset{2.0f, -2.0f};  // canvas units, y up
  };

  Text() = default;
  explicit Text(Settings settings);

  const Settings& settings() const { return settings_; }
  // Reported and replaced: a colour that is not a number, a font size that is
  // not positive, an outline width or shadow offset that is not a number or an
  // outline width below zero (the defaults).
  void setSettings(Settings settings);

  glm::vec4 colour() const override { return settings_.colour; }
  void setColour(glm::vec4 colour) override;
  bool raycastTarget() const override { return settings_.raycastTarget; }
  void setRaycastTarget(bool on) override { settings_.raycastTarget = on; }
  const std::string& text() const { return settings_.text; }
  void setText(std::string text) { settings_.text = std::move(text); }

  // The glyph bitmap of the last draw (null before one, or for an empty string).
  const UiTexture* bitmap() const { return state_->bitmap.get(); }

 protected:
  void buildDraw(UiDrawList& list, const UiRect& rect, const UiBuildContext& context) override;

 private:
  // What the bitmap was made from; unchanged, the rasterizer is not even asked.
  struct State {
    std::string drawnText;
    TextRasterizer::Request drawnRequest;
    const TextRasterizer* drawnBy = nullptr;
    std::shared_ptr<const UiTexture> bitmap;
  };

  Settings settings_;
  Fresh<State> state_;
};

}  // namespace sky
