/*
 * Judges an address by its text alone, records it, then passes it to SDL when the settings ask for
 * that.
 */
#include "platform/browser.h"

#include <SDL.h>

#include "platform/log.h"

namespace sky {

namespace {

constexpr std::string_view kScheme = "https://";

}  // namespace

bool Browser::isOpenable(std::string_view page) {
  if (!page.starts_with(kScheme)) return false;
  const std::string_view rest = page.substr(kScheme.size());
  // The host ends at the first '/', '?' or '#', so "a.b/c" gives "a.b" and "/c" gives an empty
  // host. With none of them, the whole rest is the host.
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (host.empty() || host.front() == '.' || host.front() == ':') return false;
  for (const char c : page) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;  // spaces and control characters
  }
  return true;
}

bool Browser::open(std::string_view page) {
  if (!isOpenable(page)) {
    log::error("Browser: refused to open '{}': only https:// addresses are opened", page);
    return false;
  }
  log::info("Opening {}", page);
  // Recorded before the system is asked, so a page stays listed even if SDL fails. The stored
  // string also supplies the null-terminated text SDL needs.
  opened_.emplace_back(page);
  if (!settings_.useSystemBrowser) return true;
  if (SDL_OpenURL(opened_.back().c_str()) != 0) {
    log::warn("Browser: the system could not open {}: {}", page, SDL_GetError());
    return false;
  }
  return true;
}

bool openPage(const Engine& engine, std::string_view page) {
  if (Browser* browser = engine.service<Browser>()) return browser->open(page);
  log::warn("No browser in this run to open {}", page);
  return false;
}

}  // namespace sky
