/*
 * Renders strings to RGBA bitmaps with SDL_ttf and shares them through a cache. rasterize looks a
 * request up by text, size, wrap width, weight and alignment, and on a miss has Impl open the font
 * if needed and draw. trim advances the frame counter that dates each entry and drops those long
 * unused that nobody else holds.
 */
#include "platform/ui/text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/log.h"

namespace sky {

namespace {

// Larger requests are rasterised at this size.
constexpr int kMaxPixelSize = 512;

// A key that borrows its text, so looking up a cached string copies nothing. It has to list the
// same fields in the same order as Key, or lookups would miss.
struct KeyView {
  std::string_view text;
  int pixelSize;
  int wrapWidth;
  bool bold;
  UiHorizontalAlign align;
  auto tie() const { return std::tie(text, pixelSize, wrapWidth, bold, align); }
};

struct Key {
  std::string text;
  int pixelSize;
  int wrapWidth;
  bool bold;
  UiHorizontalAlign align;
  // make_tuple rather than tie, because the string_view is a temporary that tie could not bind to.
  auto tie() const { return std::make_tuple(std::string_view(text), pixelSize, wrapWidth, bold, align); }
};

// is_transparent lets the map's find take a KeyView without building a Key.
struct KeyLess {
  using is_transparent = void;
  template <class L, class R>
  bool operator()(const L& l, const R& r) const {
    return l.tie() < r.tie();
  }
};

struct Entry {
  std::shared_ptr<const UiTexture> texture;
  uint64_t lastUsed = 0;
};

}  // namespace

struct TextRasterizer::Impl {
  std::string paths[2];
  bool ttfStarted = false;
  bool ttfFailed = false;
  bool warnedFont[2] = {false, false};
  // Keyed by bold and pixel size. A null entry marks a font that could not be opened.
  std::map<std::pair<bool, int>, TTF_Font*> fonts;
  std::map<Key, Entry, KeyLess> cache;
  uint64_t frame = 0;
  int rasterizations = 0;

  ~Impl() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [_, font] : fonts)
      if (font) TTF_CloseFont(font);
    if (ttfStarted) TTF_Quit();
  }

  TTF_Font* font(bool bold, int pixelSize) {
    // The library starts with the first text drawn, and a failed start is remembered so it is
    // neither retried nor logged again.
    if (!ttfStarted && !ttfFailed) {
      if (TTF_Init() == 0) {
        ttfStarted = true;
      } else {
        ttfFailed = true;
        log::error("UI text: the font library did not start ({}); texts will not be drawn", TTF_GetError());
      }
    }
    if (!ttfStarted) return nullptr;
    // The null goes in before the font is opened, so a failure stays in the map and the file is
    // not tried again at that size. warnedFont limits the message to one for each weight, whatever
    // the number of sizes.
    auto [it, added] = fonts.try_emplace({bold, pixelSize}, nullptr);
    if (added) {
      const std::string& path = paths[bold ? 1 : 0];
      it->second = TTF_OpenFont(path.c_str(), pixelSize);
      if (!it->second && !warnedFont[bold ? 1 : 0]) {
        warnedFont[bold ? 1 : 0] = true;
        log::error("UI text: cannot open the font '{}' ({}); {} texts will not be drawn", path,
                   TTF_GetError(), bold ? "bold" : "regular");
      }
    }
    return it->second;
  }

  std::shared_ptr<const UiTexture> draw(const Key& key) {
    TTF_Font* f = font(key.bold, key.pixelSize);
    if (!f) return nullptr;
    // Set before every render, because texts of different alignment share the font object.
    TTF_SetFontWrappedAlign(f, key.align == UiHorizontalAlign::Centre  ? TTF_WRAPPED_ALIGN_CENTER
                               : key.align == UiHorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                       : TTF_WRAPPED_ALIGN_LEFT);
    // White glyphs let one bitmap serve every colour, which is why the key has none. A wrap width
    // of 0 breaks lines only at newlines.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                         static_cast<Uint32>(key.wrapWidth));
    if (!glyphs) {
      log::warn("UI text: cannot draw \"{}\" ({})", key.text, TTF_GetError());
      return nullptr;
    }
    // RGBA32 means the bytes run R, G, B, A on any byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) {
      log::warn("UI text: cannot convert the bitmap of \"{}\" ({})", key.text, SDL_GetError());
      return nullptr;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    // Copied row by row because the surface's pitch may be wider than its pixels, while the
    // texture's rows are packed.
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(&pixels[y * row],
                  static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<UiTexture>(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    ++rasterizations;
    return texture;
  }
};

TextRasterizer::TextRasterizer() : TextRasterizer(kRegularFont, kBoldFont) {}

TextRasterizer::TextRasterizer(std::string regularFontPath, std::string boldFontPath)
    : impl_(std::make_unique<Impl>()) {
  impl_->paths[0] = std::move(regularFontPath);
  impl_->paths[1] = std::move(boldFontPath);
}

TextRasterizer::~TextRasterizer() = default;

std::shared_ptr<const UiTexture> TextRasterizer::rasterize(const Request& request) {
  if (request.text.empty()) return nullptr;
  // Limits are applied before the lookup, so requests for 600 and 512 pixels share one entry.
  const KeyView view{request.text, std::clamp(request.pixelSize, 1, kMaxPixelSize),
                     std::max(request.wrapWidth, 0), request.bold, request.align};
  auto it = impl_->cache.find(view);
  if (it == impl_->cache.end()) {
    Key key{std::string(view.text), view.pixelSize, view.wrapWidth, view.bold, view.align};
    std::shared_ptr<const UiTexture> texture = impl_->draw(key);
    if (!texture) return nullptr;  // asked again next time: a font problem is logged once, not cached
    it = impl_->cache.emplace(std::move(key), Entry{std::move(texture), 0}).first;
  }
  // Done for hits and new entries alike, so an entry's age counts from its last request.
  it->second.lastUsed = impl_->frame;
  return it->second.texture;
}

void TextRasterizer::trim() {
  ++impl_->frame;
  for (auto it = impl_->cache.begin(); it != impl_->cache.end();) {
    // A use count of 1 means only the cache holds the bitmap. The count matters because a Text
    // whose content is unchanged keeps its bitmap without asking again, so its entry looks old
    // while still in use.
    const bool unused =
        it->second.texture.use_count() == 1 && impl_->frame - it->second.lastUsed > kKeepUnusedFrames;
    // erase returns the next entry, so the loop never steps from a removed one.
    it = unused ? impl_->cache.erase(it) : std::next(it);
  }
}

int TextRasterizer::rasterizations() const { return impl_->rasterizations; }
size_t TextRasterizer::cachedCount() const { return impl_->cache.size(); }

}  // namespace sky
