#pragma once
// The engine's log: levels, one line per message, formatted with fmt.
// Everything (the game, the engine, SDL) writes through here, so tests can read
// back the diagnostic lines they care about with LogCapture.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sky::log {

enum class Level { Debug, Info, Warn, Error };

void write(Level level, std::string_view message);

// Lowest level that reaches the console (default Info).
void setConsoleLevel(Level level);

// Called with every Error line written while no LogCapture is alive (the test
// runner fails the running test with it); an empty function removes it.
void setUncapturedErrorHandler(std::function<void(std::string_view)> handler);

template <class... A>
void debug(fmt::format_string<A...> f, A&&... a) {
  write(Level::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void info(fmt::format_string<A...> f, A&&... a) {
  write(Level::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void warn(fmt::format_string<A...> f, A&&... a) {
  write(Level::Warn, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void error(fmt::format_string<A...> f, A&&... a) {
  write(Level::Error, fmt::format(f, std::forward<A>(a)...));
}

struct Line {
  Level level;
  std::string text;
};

// Collects every line written while it lives (all levels, console level aside).
// Captures nest; each sees the lines of its own lifetime.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  // Number of lines that contain `fragment`, at `level` or above.
  int count(std::string_view fragment, Level atLeast = Level::Debug) const;
  bool contains(std::string_view fragment, Level atLeast = Level::Debug) const {
    return count(fragment, atLeast) > 0;
  }

 private:
  friend void write(Level, std::string_view);
  std::vector<Line> lines_;
};

}  // namespace sky::log
