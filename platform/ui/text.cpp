/*
 * Turns a string and its look into draw commands. buildDraw works out a rasterizer request from
 * the settings and canvas scale, reuses the bitmap in state_ while that request is unchanged, and
 * places it by the alignment. Shadow, outline and text are all the same bitmap, drawn in that
 * order with different offsets and colours.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/ui/ui_checks.h"

namespace sky {

Text::Text(Settings settings) { setSettings(std::move(settings)); }

void Text::setSettings(Settings settings) {
  const Settings defaults;
  ui_checks::colour("text", settings.colour, defaults.colour);
  ui_checks::colour("text outline", settings.outlineColour, defaults.outlineColour);
  ui_checks::colour("text shadow", settings.shadowColour, defaults.shadowColour);
  if (!(std::isfinite(settings.outlineWidth) && settings.outlineWidth >= 0)) {
    log::warn("text: outline width {} is not usable, drawing no outline", settings.outlineWidth);
    settings.outlineWidth = defaults.outlineWidth;
  }
  if (!std::isfinite(settings.shadowOffset.x) || !std::isfinite(settings.shadowOffset.y)) {
    log::warn("text: shadow offset is not a number, using the default");
    settings.shadowOffset = defaults.shadowOffset;
  }
  if (settings.fontSize <= 0) {
    log::warn("text: font size {} is not positive, using {}", settings.fontSize, kDefaultFontSize);
    settings.fontSize = kDefaultFontSize;
  }
  settings_ = std::move(settings);
}

void Text::setColour(glm::vec4 colour) {
  ui_checks::colour("text", colour, settings_.colour);
  settings_.colour = colour;
}

void Text::buildDraw(UiDrawList& list, const UiRect& rect, const UiBuildContext& context) {
  const glm::vec4 c = drawColour();
  const std::string& text = settings_.text;
  // An invisible text needs no bitmap, and its shadow and outline would be invisible too, since
  // their alpha is multiplied by the text's.
  if (text.empty() || c.a <= 0.0f) return;

  // Relies on TextAlignment listing three columns for each row: MiddleRight is 5, giving column 2
  // and row 1. The column is also cast to UiHorizontalAlign below, so both orders have to agree.
  const auto column = static_cast<int>(settings_.alignment) % 3;
  const auto row = static_cast<int>(settings_.alignment) / 3;

  // Glyphs are drawn at the canvas's size; the objects' own scale (a punch, a
  // pulse) stretches the bitmap rather than drawing it again every frame.
  const glm::vec2 stretch =
      context.canvasScale > 0 ? context.elementScale / context.canvasScale : glm::vec2(1.0f);
  TextRasterizer::Request request;
  // Font size 14 at canvas scale 1.5 gives 21 pixels.
  request.pixelSize = std::max(1, static_cast<int>(std::lround(settings_.fontSize * context.canvasScale)));
  // The width is brought back to bitmap pixels, so a scale animation does not move the line
  // breaks: 300 pixels at stretch 1.5 wrap at 200. Zero means no wrap width, hence the minimum of
  // 1 when wrapping.
  request.wrapWidth =
      settings_.wrap && stretch.x > 0 ? std::max(1, static_cast<int>(rect.width / stretch.x)) : 0;
  request.bold = settings_.bold;
  request.align = static_cast<UiHorizontalAlign>(column);

  State& s = *state_;
  // Every input that shapes the glyphs has to be compared here, or a change to it would keep the
  // old bitmap. Colour is left out because it is applied when drawing.
  const bool same = s.drawnBy == &context.text && s.drawnText == text &&
                    request.pixelSize == s.drawnRequest.pixelSize &&
                    request.wrapWidth == s.drawnRequest.wrapWidth && request.bold == s.drawnRequest.bold &&
                    request.align == s.drawnRequest.align;
  if (!same) {
    request.text = text;
    s.bitmap = context.text.rasterize(request);
    s.drawnText = text;
    s.drawnRequest = request;
    // drawnText is the copy that gets compared, so the stored request need not hold on to the
    // text.
    s.drawnRequest.text = {};
    s.drawnBy = &context.text;
  }
  if (!s.bitmap) return;

  const float w = static_cast<float>(s.bitmap->width()) * stretch.x;
  const float h = static_cast<float>(s.bitmap->height()) * stretch.y;
  // Column 0, 1 or 2 takes none, half or all of the free space: a text 40 wide in a rectangle of
  // 100 starts at 0, 30 or 60. The free space is negative for a larger text, so a centred one
  // overhangs both sides equally.
  float x = rect.x + (rect.width - w) * 0.5f * static_cast<float>(column);
  float y = rect.y + (rect.height - h) * 0.5f * static_cast<float>(row);
  if (stretch == glm::vec2(1.0f)) {  // whole pixels keep the glyphs sharp
    x = std::round(x);
    y = std::round(y);
  }
  UiDrawCommand cmd;
  cmd.kind = UiDrawCommand::Kind::Text;
  cmd.colour = c;
  cmd.source = this;
  cmd.texture = s.bitmap.get();
  bool kept = false;  // the list holds the bitmap once, however many copies are drawn
  auto add = [&] {
    if (kept) {
      list.addKept(cmd);
    } else {
      list.add(cmd, s.bitmap);
      kept = true;
    }
  };
  // Copies of the glyphs under the text: the shadow, then the outline around it.
  auto under = [&](glm::vec2 offset, glm::vec4 colour) {
    cmd.rect = {x + offset.x, y + offset.y, w, h};
    cmd.colour = {colour.r, colour.g, colour.b, colour.a * c.a};  // fades with the text
    add();
  };
  if (settings_.shadowColour.a > 0) {
    const glm::vec2 o = settings_.shadowOffset * context.elementScale;
    // The offset has y up and the window y down, hence the minus: (2, -2) at scale 1 lands two
    // pixels right and two down.
    under({std::round(o.x), -std::round(o.y)}, settings_.shadowColour);
  }
  if (settings_.outlineColour.a > 0 && settings_.outlineWidth > 0) {
    // At least one pixel, so a thin outline does not vanish at small scales.
    const float d = std::max(1.0f, std::round(settings_.outlineWidth * context.elementScale.x));
    // Shortens the diagonal steps to keep the eight copies at about the same distance: d = 3 gives
    // k = 2.
    const float k = std::round(d * 0.7071f);
    for (const glm::vec2 o : {glm::vec2{-d, 0}, glm::vec2{d, 0}, glm::vec2{0, -d}, glm::vec2{0, d},
                              glm::vec2{-k, -k}, glm::vec2{k, -k}, glm::vec2{-k, k}, glm::vec2{k, k}})
      under(o, settings_.outlineColour);
  }
  // The copies changed the shared command, so its rectangle and colour are set again. The text
  // goes last to lie on top.
  cmd.rect = {x, y, w, h};
  cmd.colour = c;
  add();
}

}  // namespace sky
