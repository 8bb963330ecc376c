#include "platform/ui/text.h"

#include <cmath>

#include "platform/log.h"
#include "platform/ui/ui_checks.h"

namespace sky {

Text::Text(Settings settings) { setSettings(std::move(settings)); }

void Text::setSettings(Settings settings) {
  ui_checks::colour("text", settings.colour, Settings{}.colour);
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
  if (text.empty() || c.a <= 0.0f) return;

  const auto column = static_cast<int>(settings_.alignment) % 3;
  const auto row = static_cast<int>(settings_.alignment) / 3;

  // Glyphs are drawn at the canvas's size; the objects' own scale (a punch, a
  // pulse) stretches the bitmap rather than drawing it again every frame.
  const glm::vec2 stretch =
      context.canvasScale > 0 ? context.elementScale / context.canvasScale : glm::vec2(1.0f);
  TextRasterizer::Request request;
  request.pixelSize = std::max(1, static_cast<int>(std::lround(settings_.fontSize * context.canvasScale)));
  request.wrapWidth =
      settings_.wrap && stretch.x > 0 ? std::max(1, static_cast<int>(rect.width / stretch.x)) : 0;
  request.bold = settings_.bold;
  request.align = static_cast<UiHorizontalAlign>(column);

  State& s = *state_;
  const bool same = s.drawnBy == &context.text && s.drawnText == text &&
                    request.pixelSize == s.drawnRequest.pixelSize &&
                    request.wrapWidth == s.drawnRequest.wrapWidth && request.bold == s.drawnRequest.bold &&
                    request.align == s.drawnRequest.align;
  if (!same) {
    request.text = text;
    s.bitmap = context.text.rasterize(request);
    s.drawnText = text;
    s.drawnRequest = request;
    s.drawnRequest.text = {};
    s.drawnBy = &context.text;
  }
  if (!s.bitmap) return;

  const float w = static_cast<float>(s.bitmap->width()) * stretch.x;
  const float h = static_cast<float>(s.bitmap->height()) * stretch.y;
  float x = rect.x + (rect.width - w) * 0.5f * static_cast<float>(column);
  float y = rect.y + (rect.height - h) * 0.5f * static_cast<float>(row);
  if (stretch == glm::vec2(1.0f)) {  // whole pixels keep the glyphs sharp
    x = std::round(x);
    y = std::round(y);
  }
  UiDrawCommand cmd;
  cmd.kind = UiDrawCommand::Kind::Text;
  cmd.rect = {x, y, w, h};
  cmd.colour = c;
  cmd.source = this;
  list.add(cmd, s.bitmap);
}

}  // namespace sky
