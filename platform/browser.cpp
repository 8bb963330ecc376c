#include "platform/browser.h"

#include <SDL.h>
#include <fmt/format.h>

#include <string>

#include "platform/log.h"

namespace sky {

namespace {

constexpr std::string_view kScheme = "https://";

// Enough of a refused address to tell which page it was: a flood of text stays out of the log,
// and a control character in it is shown escaped, so the refusal is one short line.
std::string shown(std::string_view page) {
  constexpr size_t kShownCharacters = 60;
  if (page.size() <= kShownCharacters) return fmt::format("{:?}", page);
  return fmt::format("{:?}... ({} characters)", page.substr(0, kShownCharacters), page.size());
}

void refuse(std::string_view page) {
  if (page.size() > Browser::kLongestPage)
    log::error("Browser: refused to open {}: an address is at most {} characters", shown(page),
               Browser::kLongestPage);
  else
    log::error("Browser: refused to open {}: only https:// addresses are opened", shown(page));
}

}  // namespace

bool Browser::isOpenable(std::string_view page) {
  if (page.size() > kLongestPage || !page.starts_with(kScheme)) return false;
  const std::string_view rest = page.substr(kScheme.size());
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
    refuse(page);
    return false;
  }
  log::info("Opening {}", page);
  opened_.emplace_back(page);
  if (!settings_.useSystemBrowser) return true;
  if (SDL_OpenURL(opened_.back().c_str()) != 0) {
    log::warn("Browser: the system could not open {}: {}", page, SDL_GetError());
    return false;
  }
  return true;
}

bool openPage(const Engine& engine, std::string_view page) {
  if (!Browser::isOpenable(page)) {
    refuse(page);
    return false;
  }
  if (Browser* browser = engine.service<Browser>()) return browser->open(page);
  log::warn("No browser in this run to open {}", page);
  return false;
}

}  // namespace sky
