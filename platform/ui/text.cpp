#include "platform/ui/text.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/log.h"

namespace sky {

Text::Text(const Text& other)
    : Graphic(other),
      text(other.text),
      fontSize(other.fontSize),
      alignment(other.alignment),
      wrap(other.wrap),
      bold(other.bold) {}

void Text::buildDraw(UiDrawList& list, const UiRect& rect, const UiBuildContext& context) {
  const glm::vec4 c = drawColour();
  if (text.empty() || c.a <= 0.0f) return;

  int size = fontSize;
  if (size <= 0) {
    if (!warnedSize_)
      log::warn("Text '{}': font size {} is not positive, using {}", gameObject().name, size,
                kDefaultFontSize);
    warnedSize_ = true;
    size = kDefaultFontSize;
  }
  const auto column = static_cast<int>(alignment) % 3;
  const auto row = static_cast<int>(alignment) / 3;

  // Glyphs are drawn at the canvas's size; the objects' own scale (a punch, a
  // pulse) stretches the bitmap rather than drawing it again every frame.
  const glm::vec2 stretch =
      context.canvasScale > 0 ? context.elementScale / context.canvasScale : glm::vec2(1.0f);
  TextRasterizer::Request request;
  request.pixelSize = std::max(1, static_cast<int>(std::lround(size * context.canvasScale)));
  request.wrapWidth = wrap && stretch.x > 0 ? std::max(1, static_cast<int>(rect.width / stretch.x)) : 0;
  request.bold = bold;
  request.align = static_cast<UiHorizontalAlign>(column);

  const bool same = drawnBy_ == &context.text && drawnText_ == text &&
                    request.pixelSize == drawnRequest_.pixelSize &&
                    request.wrapWidth == drawnRequest_.wrapWidth && request.bold == drawnRequest_.bold &&
                    request.align == drawnRequest_.align;
  if (!same) {
    request.text = text;
    bitmap_ = context.text.rasterize(request);
    drawnText_ = text;
    drawnRequest_ = request;
    drawnRequest_.text = {};
    drawnBy_ = &context.text;
  }
  if (!bitmap_) return;

  const float w = static_cast<float>(bitmap_->width()) * stretch.x;
  const float h = static_cast<float>(bitmap_->height()) * stretch.y;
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
  list.add(cmd, bitmap_);
}

}  // namespace sky
