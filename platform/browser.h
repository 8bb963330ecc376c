#pragma once
// Opening a page in the player's web browser. Only an `https://` address with a
// host, at most kLongestPage characters long, is opened: anything else (another
// scheme, no host, spaces or control characters, a longer address) is refused
// with one short error line, and nothing opens. Every page
// opened is logged as "Opening <page>" and kept in `opened()`, so a run can be
// checked for what it opened.
//
// A run with a window hands the page to the system (Settings::useSystemBrowser);
// headless runs and tests only log it. The browser sits in the engine's list of
// services so components find it with engine().service<Browser>(); it takes no
// part in the frame.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace sky {

class Browser : public EngineService {
 public:
  struct Settings {
    bool useSystemBrowser = false;  // false: log the page only
  };

  // Longer addresses are refused: no page of the game comes near it, and the
  // system's openers and browsers cut or reject longer ones in their own ways.
  static constexpr size_t kLongestPage = 2048;

  Browser() = default;
  explicit Browser(Settings settings) : settings_(settings) {}

  const Settings& settings() const { return settings_; }
  void setSettings(Settings settings) { settings_ = settings; }

  // True when `page` is an address this browser opens.
  static bool isOpenable(std::string_view page);

  // Opens `page`; false when it was refused or the system could not open it.
  bool open(std::string_view page);

  // Every page opened, in order (refused ones are not).
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  Settings settings_;
  std::vector<std::string> opened_;
};

// Opens `page` through the engine's browser; an address the browser would refuse
// is refused here too (an error line). Without a browser a good page is logged as
// not opened (a warning), never an error.
bool openPage(const Engine& engine, std::string_view page);

}  // namespace sky
