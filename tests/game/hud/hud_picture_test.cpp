// The HUD drawn over the gameplay scene in an offscreen GL context at 16:9
// (720p and 1080p), 4:3 and 21:9 and read back: each control shows its colour
// where it sits, a held button looks pressed until it is let go, text has sharp
// edges at every size. Set SKYGUARD_HUD_SHOTS to a folder to keep the
// pictures. Without any GL context on the machine these skip.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enemies/character_damage.h"
#include "hero/hero_ctrl.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/gl_window.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/render/trail_renderer.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/finger_cover.h"
#include "platform/ui/rect_transform.h"
#include "state/input_names.h"
#include "state/layers.h"
#include "state/tags.h"
#include "tests/game/hud/hud_fixture.h"
#include "tests/platform/render/offscreen_context.h"

namespace skytest {
namespace {

namespace names = hud_names;

struct Screen {
  const char* name;
  int width, height;
};

// A renderer that draws only while `on` holds: the frames between two pictures
// still run the level, without drawing what nobody reads back.
template <class R>
struct DrawnWhen : R {
  using R::R;
  const bool* on = nullptr;
  void draw(sky::Engine& engine) override {
    if (*on) R::draw(engine);
  }
};

class HudPicture : public HudFixture, public testing::WithParamInterface<Screen> {
 protected:
  static void SetUpTestSuite() { window_ = openOffscreenWindow(1920, 1080, *whyNot_); }  // every shape fits
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << *whyNot_;
    window_->makeCurrent();
    const Screen& s = GetParam();
    renderer = std::make_unique<DrawnWhen<sky::Renderer>>();
    renderer->on = &drawing_;
    renderer->setViewport(s.width, s.height);
    // The HUD is what these pictures check; the scene behind it is drawn plainly.
    renderer->quality = sky::RenderQuality::low();
    ui = std::make_unique<DrawnWhen<sky::UiRenderer>>(canvases);
    ui->on = &drawing_;
    ui->setViewport(s.width, s.height);
    engine.addService(*renderer, sky::ServicePhase::Draw);
    engine.addService(*ui, sky::ServicePhase::Draw);
    canvases.setWindowSize(s.width, s.height);
  }
  void TearDown() override {
    if (!window_) return;
    engine.unloadScene();
    clock.frames(1);
    if (physics) engine.removeService(*physics);
    engine.removeService(*ui);
    engine.removeService(*renderer);
    ui.reset();
    renderer.reset();
  }

  // Draws a frame and keeps it when asked to.
  sky::Screenshot shot(const char* what) {
    drawing_ = true;
    clock.frames(1);
    drawing_ = false;
    sky::Screenshot picture = sky::Screenshot::readFramebuffer(GetParam().width, GetParam().height);
    if (const char* folder = std::getenv("SKYGUARD_HUD_SHOTS"))
      picture.writePng(std::filesystem::path(folder) / (std::string(GetParam().name) + "_" + what + ".png"));
    return picture;
  }
  // The same frame with the scene alone, no HUD over it.
  sky::Screenshot sceneShot(const char* what) {
    ui->on = &hudOff_;
    sky::Screenshot picture = shot(what);
    ui->on = &drawing_;
    return picture;
  }
  // Pixels of `o`'s rectangle where the robot shows: the scene drawn with nothing
  // but the robot's own body, then without it, and the two compared.
  int robotPixels(const sky::GameObject& o) {
    sky::GameObject* robot = scene().findWithTag(tags::kPlayer);
    if (!robot) return -1;
    std::vector<sky::Component*> body, others;
    std::function<void(sky::GameObject&, bool)> sort = [&](sky::GameObject& at, bool onRobot) {
      onRobot = onRobot || &at == robot;
      for (const auto& c : at.components()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<sky::MeshRenderer*>(c.get()))
          (onRobot ? body : others).push_back(c.get());
        else if (dynamic_cast<sky::ParticleSystem*>(c.get()) || dynamic_cast<sky::TrailRenderer*>(c.get()))
          others.push_back(c.get());
      }
      for (sky::GameObject* child : at.children()) sort(*child, onRobot);
    };
    for (sky::GameObject* root : scene().roots()) sort(*root, false);
    auto show = [](const std::vector<sky::Component*>& cs, bool on) {
      for (sky::Component* c : cs) c->setEnabled(on);
    };
    show(others, false);
    const sky::Screenshot with = sceneShot("robot_alone");
    show(body, false);
    const sky::Screenshot without = sceneShot("robot_gone");
    show(body, true);
    show(others, true);
    const sky::UiRect r = o.get<sky::RectTransform>()->rect();
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
        if (glm::any(glm::greaterThan(glm::abs(with.at(x, y) - without.at(x, y)), glm::ivec4(12)))) ++n;
    return n;
  }
  bool onlyThePlayerCameraDraws() {
    const sky::GameObject* rig = scene().findWithTag(tags::kMainCamera);
    bool others = false;
    std::function<void(const sky::GameObject&, bool)> look = [&](const sky::GameObject& at, bool onRig) {
      onRig = onRig || &at == rig;
      if (const auto* lens = at.get<sky::Camera>(); lens && lens->isActiveAndEnabled() && !onRig)
        others = true;
      for (const sky::GameObject* child : at.children()) look(*child, onRig);
    };
    for (const sky::GameObject* root : scene().roots()) look(*root, false);
    return !others;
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

  // How many pixels each edge of the text in `r` takes to go from the panel
  // behind it to the text's own brightness, along its rows.
  static std::vector<int> edgeWidths(const sky::Screenshot& picture, const sky::UiRect& r) {
    auto light = [&](int x, int y) {
      const glm::ivec4 p = picture.at(x, y);
      return (p.r + p.g + p.b) / 3;
    };
    std::vector<int> widths;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
      int lastDark = -1;
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
        const int v = light(x, y);
        if (v < 70) lastDark = x;
        if (v > 200 && lastDark >= 0) {
          widths.push_back(x - lastDark - 1);
          lastDark = -1;
        }
      }
    }
    return widths;
  }

  std::unique_ptr<DrawnWhen<sky::Renderer>> renderer;
  std::unique_ptr<DrawnWhen<sky::UiRenderer>> ui;
  std::unique_ptr<sky::PhysicsWorld> physics;  // for the cases that fly and fire

 private:
  bool drawing_ = false;
  bool hudOff_ = false;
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
  {
    // Glyphs drawn at the window's own size: most edges go from panel to text in a pixel.
    const sky::UiRect text = scene().find(names::kObjectiveText)->get<sky::RectTransform>()->rect();
    std::vector<int> widths = edgeWidths(objective, text);
    ASSERT_GT(widths.size(), 40u) << "the objective is drawn";
    std::sort(widths.begin(), widths.end());
    EXPECT_LE(widths[widths.size() / 2], 1) << "median edge";
    EXPECT_LE(widths[widths.size() * 9 / 10], 2) << "nine edges in ten";
  }

  clock.advance(sky::kUnbiddenSettleSeconds);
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

TEST_P(HudPicture, AHeldButtonLooksPressedUntilItIsLetGo) {
  play(1);
  start();
  clock.frames(2);
  const glm::vec2 fireAt = skytest::centreOf(engine, names::kFireButton);
  const sky::UiRect r = scene().find(names::kFireButton)->get<sky::RectTransform>()->rect();
  // The button's square and a little around it (its ring lights up beyond the face).
  auto pixels = [&](const sky::Screenshot& picture) {
    std::vector<glm::ivec4> out;
    for (int y = static_cast<int>(r.y) - 6; y < static_cast<int>(r.yMax()) + 6; y += 2)
      for (int x = static_cast<int>(r.x) - 6; x < static_cast<int>(r.xMax()) + 6; x += 2)
        out.push_back(picture.at(x, y));
    return out;
  };
  auto brightness = [](const std::vector<glm::ivec4>& ps, size_t i) { return ps[i].r + ps[i].g + ps[i].b; };
  const std::vector<glm::ivec4> idle = pixels(shot("fire_idle"));
  const glm::ivec4 idleFace = face(shot("fire_idle"), names::kFireButton);

  canvases.fingerDown(7, fireAt);
  const sky::Screenshot heldShot = shot("fire_held");
  const std::vector<glm::ivec4> held = pixels(heldShot);
  const glm::ivec4 heldFace = face(heldShot, names::kFireButton);
  EXPECT_LT(heldFace.r, idleFace.r - 30) << "the face darkens";
  size_t changed = 0, brighter = 0;
  for (size_t i = 0; i < idle.size(); ++i) {
    if (held[i] != idle[i]) ++changed;
    if (brightness(held, i) > brightness(idle, i) + 150) ++brighter;  // the lit ring
  }
  EXPECT_GT(changed, idle.size() / 3);
  EXPECT_GT(brighter, 20u);

  canvases.fingerUp(7, fireAt);
  // Inside the face (the world behind the margin keeps moving), it looks as it did.
  const std::vector<glm::ivec4> released = pixels(shot("fire_released"));
  size_t inside = 0, differ = 0;
  for (size_t i = 0; i < idle.size(); ++i) {
    const int step = static_cast<int>(i);
    const int columns = (static_cast<int>(r.xMax()) + 6 - (static_cast<int>(r.x) - 6) + 1) / 2;
    const glm::vec2 p{static_cast<float>(static_cast<int>(r.x) - 6 + 2 * (step % columns)),
                      static_cast<float>(static_cast<int>(r.y) - 6 + 2 * (step / columns))};
    if (glm::distance(p, r.center()) > r.width * 0.4f) continue;
    ++inside;
    if (glm::any(glm::greaterThan(glm::abs(released[i] - idle[i]), glm::ivec4(8)))) ++differ;
  }
  EXPECT_GT(inside, 100u);
  EXPECT_LT(differ, inside / 50) << "let go, it looks as it did";
}

// Fire with nothing locked: the crosshair opens out and NO TARGET shows under it, then both go.
TEST_P(HudPicture, FireWithNothingLockedShowsNoTarget) {
  play(1);
  start();
  scene().find("Traffic")->setActive(false);  // nothing drives or walks behind the sights meanwhile
  const sky::Screenshot calm = shot("sights_calm");
  input.pressButton(input_names::kFire);
  clock.frames(1);
  const sky::Screenshot pressed = shot("sights_no_target");
  input.releaseButton(input_names::kFire);
  ASSERT_TRUE(isOn("NoTarget"));
  const sky::UiRect mark = scene().find("NoTarget")->get<sky::RectTransform>()->rect();
  const sky::UiRect sights = scene().find(names::kCrosshair)->get<sky::RectTransform>()->rect();
  auto changed = [&](const sky::Screenshot& a, const sky::Screenshot& b, const sky::UiRect& r) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
        const glm::ivec4 d = glm::abs(a.at(x, y) - b.at(x, y));
        if (d.r + d.g + d.b > 90) ++n;
      }
    return n;
  };
  EXPECT_GT(changed(calm, pressed, mark), 150) << "the words are drawn";
  EXPECT_GT(changed(calm, pressed, sights), 100) << "the crosshair is wider";
  clock.advance(1);
  EXPECT_LT(changed(calm, shot("sights_after"), sights), 20) << "and back as it was";
}

TEST_P(HudPicture, TheRobotNeverCoversTheCrosshairInFlightOrFiring) {
  physics = std::make_unique<sky::PhysicsWorld>();
  engine.addService(*physics, sky::ServicePhase::Simulation);
  play(1);
  // The robbers' cut scene over, the player's own camera draws; then the objective.
  ASSERT_TRUE(clock.advanceUntil(30, [&] { return isOn("Robbers") && onlyThePlayerCameraDraws(); }));
  start();
  tap(names::kFlyButton);
  ASSERT_TRUE(clock.advanceUntil(
      4, [&] { return scene().findWithTag(tags::kPlayer)->get<HeroCtrl>()->PlayerState(); }));
  clock.advance(2);
  const sky::GameObject& crosshair = *scene().find(names::kCrosshair);
  shot("flying");
  EXPECT_EQ(robotPixels(crosshair), 0) << "in flight";

  // A criminal straight down the line of sight: the minigun locks on and fires.
  const sky::Camera* lens = scene().findWithTag(tags::kMainCamera)->getInChildren<sky::Camera>(true);
  sky::GameObject& criminal = scene().create("Criminal");
  criminal.tag = tags::kEnemy;
  criminal.layer = kEnemyLayer;
  criminal.transform().localPosition = lens->transform().position() + lens->transform().forward() * 30.0f;
  criminal.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = glm::vec3(2)});
  criminal.add<CharacterDamage>().hitPoints = 1e6f;
  ASSERT_TRUE(clock.advanceUntil(4, [&] {
    return crosshair.child(1)->activeSelf() && isOn(names::kTargetLocked);
  })) << "the minigun fires";
  const sky::GameObject& locked = *scene().find(names::kTargetLocked);
  shot("firing");
  EXPECT_EQ(robotPixels(crosshair), 0) << "firing";
  EXPECT_EQ(robotPixels(locked), 0) << "the lock-on brackets";
  EXPECT_EQ(robotPixels(*locked.child(0)), 0) << "TARGET LOCKED";
}

INSTANTIATE_TEST_SUITE_P(Screens, HudPicture,
                         testing::Values(Screen{"Wide16x9", 1280, 720}, Screen{"Full1920x1080", 1920, 1080},
                                         Screen{"Square4x3", 1024, 768}, Screen{"Ultra21x9", 1680, 720}),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace skytest
