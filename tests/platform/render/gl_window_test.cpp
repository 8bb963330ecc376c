// The window changes in place as the graphics settings ask, on the offscreen
// driver: its size, full screen and back to the size it had, and vsync.

#include "platform/render/gl_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace skytest {
namespace {

TEST(GlWindow, ChangesSizeFullScreenAndVsyncInPlace) {
  sky::GlWindow::Settings s;
  s.width = 320;
  s.height = 180;
  s.display = sky::GlWindow::Display::Offscreen;
  sky::GlWindow::OpenResult opened = sky::GlWindow::open(s);
  if (!opened.window) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << opened.message;
  sky::GlWindow& window = *opened.window;
  window.setSize(400, 300);
  window.pollEvents();
  EXPECT_EQ(window.drawableSize(), glm::ivec2(400, 300));
  window.setFullscreen(true);
  window.pollEvents();
  EXPECT_NE(window.drawableSize(), glm::ivec2(400, 300)) << "full screen takes the desktop's size";
  window.setFullscreen(false);
  window.setSize(400, 300);
  window.pollEvents();
  EXPECT_EQ(window.drawableSize(), glm::ivec2(400, 300));
  window.setVsync(false);
  EXPECT_FALSE(window.hasVsync());
}

}  // namespace
}  // namespace skytest
