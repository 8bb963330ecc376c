/*
 * Sends each line to the console logger and appends it to every registered LogCapture, under one
 * mutex that also guards the capture list and the error handler. An Error line that no capture
 * receives goes on to that handler.
 */
#include "platform/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace sky::log {
namespace {

struct State {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  std::function<void(std::string_view)> uncapturedError;
  std::shared_ptr<spdlog::logger> console = spdlog::stderr_color_mt("skyguard");
  State() {
    console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    console->set_level(spdlog::level::info);
  }
};

// Built on the first call, so logging works even from another file's static initialiser.
State& state() {
  static State s;
  return s;
}

spdlog::level::level_enum toSpd(Level level) {
  switch (level) {
    case Level::Debug: return spdlog::level::debug;
    case Level::Info: return spdlog::level::info;
    case Level::Warn: return spdlog::level::warn;
    case Level::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void write(Level level, std::string_view message) {
  State& s = state();
  // A copy taken under the lock stays callable if another thread replaces the handler meanwhile.
  std::function<void(std::string_view)> uncaptured;
  {
    std::lock_guard lock(s.mutex);
    s.console->log(toSpd(level), message);
    for (LogCapture* capture : s.captures) capture->lines_.push_back({level, std::string(message)});
    if (level == Level::Error && s.captures.empty()) uncaptured = s.uncapturedError;
  }
  if (uncaptured) uncaptured(message);  // outside the lock: the handler may log
}

void setUncapturedErrorHandler(std::function<void(std::string_view)> handler) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.uncapturedError = std::move(handler);
}

// Needs no lock, since spdlog keeps the level in an atomic.
void setConsoleLevel(Level level) { state().console->set_level(toSpd(level)); }

LogCapture::LogCapture() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

LogCapture::~LogCapture() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Removal is by address, so captures may end in any order.
  std::erase(s.captures, this);
}

// Relies on Level running from Debug up to Error. An empty fragment matches every line, which
// counts by level alone.
int LogCapture::count(std::string_view fragment, Level atLeast) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.level >= atLeast && line.text.find(fragment) != std::string::npos;
  }));
}

}  // namespace sky::log
