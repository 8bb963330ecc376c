// The HUD drawn over the gameplay scene in an offscreen GL context at 16:9,
// 4:3 and 21:9 and read back: each control shows its colour where it sits,
// a dialog's dark panel covers the middle. Set SKYGUARD_HUD_SHOTS to a folder
// to keep the pictures. Without any GL context on the machine these skip.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/platform/render/offscreen_context.h"

namespace skytest {
namespace {

namespace names = hud_names;

struct Screen {
  const char* name;
  int width, height;
};

class HudPicture : public HudFixture, public testing::WithParamInterface<Screen> {
 protected:
  static void SetUpTestSuite() { window_ = openOffscreenWindow(1680, 768, *whyNot_); }  // every shape fits
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << *whyNot_;
    window_->makeCurrent();
    const Screen& s = GetParam();
    renderer = std::make_unique<sky::Renderer>();
    renderer->setViewport(s.width, s.height);
    ui = std::make_unique<sky::UiRenderer>(canvases);
    ui->setViewport(s.width, s.height);
    engine.addService(*renderer, sky::ServicePhase::Draw);
    engine.addService(*ui, sky::ServicePhase::Draw);
    canvases.setWindowSize(s.width, s.height);
  }
  void TearDown() override {
    if (!window_) return;
    engine.unloadScene();
    clock.frames(1);
    engine.removeService(*ui);
    engine.removeService(*renderer);
    ui.reset();
    renderer.reset();
  }

  // Draws a frame and keeps it when asked to.
  sky::Screenshot shot(const char* what) {
    clock.frames(1);
    sky::Screenshot picture = sky::Screenshot::readFramebuffer(GetParam().width, GetParam().height);
    if (const char* folder = std::getenv("SKYGUARD_HUD_SHOTS"))
      picture.writePng(std::filesystem::path(folder) / (std::string(GetParam().name) + "_" + what + ".png"));
    return picture;
  }
  // The face of a round button: below its icon, inside its rim.
  glm::ivec4 face(const sky::Screenshot& picture, const char* name) {
    const sky::UiRect r = scene().find(name)->get<sky::RectTransform>()->rect();
    return picture.at(static_cast<int>(r.center().x), static_cast<int>(r.center().y + r.height * 0.36f));
  }
  // Pixels of a named element's rectangle that are strongly red.
  int redPixels(const sky::Screenshot& picture, const char* name) {
    const sky::UiRect r = scene().find(name)->get<sky::RectTransform>()->rect();
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
        if (const glm::ivec4 p = picture.at(x, y); p.r > 200 && p.g < 100 && p.b < 100) ++n;
    return n;
  }

  std::unique_ptr<sky::Renderer> renderer;
  std::unique_ptr<sky::UiRenderer> ui;

 private:
  static inline sky::GlWindow* window_ = nullptr;
  static inline std::string* whyNot_ = new std::string;  // outlives the suites
};

TEST_P(HudPicture, ShowsTheControlsAndTheDialogs) {
  play(1);
  shot("opening");
  hud->ShowObjectiveDialogue("Criminals are hacking the ATM. Stop all five.");
  const sky::Screenshot objective = shot("objective");
  const glm::ivec4 ok = objective.at(static_cast<int>(skytest::centreOf(engine, names::kOkButton).x) - 80,
                                     static_cast<int>(skytest::centreOf(engine, names::kOkButton).y));
  EXPECT_GT(ok.g, ok.r + 40) << "the OK button is green";

  tap(names::kOkButton);
  hud->UpdateEnemyBar("2/5");
  hud->UpdateHealthBar(0.35f);
  tap(names::kShieldButton);
  clock.advance(0.5);
  const sky::Screenshot play = shot("shooting");
  const glm::ivec4 fire = face(play, names::kFireButton);
  EXPECT_GT(fire.r, fire.g + 60) << "the fire button is red";
  const glm::ivec4 fly = face(play, names::kFlyButton);
  EXPECT_GT(fly.b, fly.r + 40) << "the fly button is blue";

  tap(names::kPauseButton);
  shot("pause");
  tap(names::kResumeButton);
  hud->ShowLevelFailDialogue();
  clock.advance(2.5);
  const sky::Screenshot failed = shot("failed");
  EXPECT_GT(redPixels(failed, names::kReasonTimeUp), 2000) << "the stamp is drawn in red";

  this->play(1);
  start();
  hud->ShowLevelCompleteDialogue();
  clock.advance(2.5);
  shot("complete");

  this->play(3);
  start();
  hud->ManagePickUp();
  const sky::Screenshot rescue = shot("pickup");
  const glm::ivec4 hand = face(rescue, names::kPickUpButton);
  EXPECT_GT(hand.g, hand.b + 40) << "the pick-up button is green";
}

INSTANTIATE_TEST_SUITE_P(Screens, HudPicture,
                         testing::Values(Screen{"Wide16x9", 1280, 720}, Screen{"Square4x3", 1024, 768},
                                         Screen{"Ultra21x9", 1680, 720}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace skytest
