#pragma once
// One offscreen OpenGL context for a whole picture-test suite (made without a
// display, through SDL's offscreen driver). Tests of a machine with no GL 3.3
// at all are skipped with the reason.

#include <gtest/gtest.h>

#include <string>

#include "platform/render/gl_window.h"

namespace skytest {

// Opens the offscreen window of a picture suite; null, with the reason in `whyNot`, on a
// machine with no GL 3.3.
inline sky::GlWindow* openOffscreenWindow(int width, int height, std::string& whyNot) {
  sky::GlWindow::Settings s;
  s.width = width;
  s.height = height;
  s.vsync = false;
  s.display = sky::GlWindow::Display::Offscreen;
  auto opened = sky::GlWindow::open(s);
  if (!opened.window) whyNot = opened.message;
  return opened.window.release();
}

template <int Width, int Height>
class OffscreenContext : public testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = openOffscreenWindow(Width, Height, *whyNot_); }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  // Makes the context current, or skips the test; a fixture's own SetUp calls
  // this first and returns when IsSkipped().
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << *whyNot_;
    window_->makeCurrent();
  }
  static sky::GlWindow* window() { return window_; }

 private:
  static inline sky::GlWindow* window_ = nullptr;
  static inline std::string* whyNot_ = new std::string;  // outlives the suites
};

}  // namespace skytest
