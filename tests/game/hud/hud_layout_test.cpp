// The HUD fits the screen at 16:9 (720p and 1080p), 4:3 and 21:9: in every level kind each
// control is inside the window and no two overlap, and every dialog's buttons
// sit inside its panel and the window.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/finger_cover.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/hud/hud_fixture.h"

namespace skytest {
namespace {

namespace names = hud_names;

// What a finger presses or an eye reads; the look pad under everything and the
// minigun's marks at the centre are meant to lie under or over the rest.
const char* const kControls[] = {
    names::kJoystick,     names::kFlyButton,           names::kStaminaBar,        names::kPauseButton,
    names::kTimerBar,     names::kShieldButton,        names::kShieldBar,         names::kHealthBar,
    names::kFireButton,   names::kRocketButton,        names::kEquipWeaponButton, "CriminalCountPanel",
    names::kPickUpButton, names::kThirdPersonJoystick, "CriminalCountPunchPanel", names::kMap};

// A window size in pixels; the name becomes part of the test's name, so it has to be unique and
// made of letters and digits.
struct Screen {
  const char* name;
  int width, height;
};

// One screen combined with one level kind. With atPickUpSpot set, the test calls ManagePickUp() so
// that the pick-up button is measured with the other controls.
struct LayoutCase {
  Screen screen;
  const char* kindName;
  int level, kind;
  bool atPickUpSpot;
};

const Screen kScreens[] = {{"Wide16x9", 1280, 720},
                           {"Full1920x1080", 1920, 1080},
                           {"Square4x3", 1024, 768},
                           {"Ultra21x9", 1680, 720},
                           {"Ultra2560x1080", 2560, 1080}};

// Crosses every screen with four levels, each standing for its kind: 5 screens by 4 kinds gives 20
// cases. A screen added to kScreens joins both suites without further changes.
std::vector<LayoutCase> layoutCases() {
  std::vector<LayoutCase> cases;
  for (const Screen s : kScreens)
    for (const auto& [kind, level, code, pickUp] :
         {std::tuple{"Shooting", 1, 1, false}, std::tuple{"Rescue", 3, 2, true},
          std::tuple{"Dual", 8, 3, true}, std::tuple{"Fighting", 11, 4, false}})
      cases.push_back({s, kind, level, code, pickUp});
  return cases;
}

// The rectangle is the one from the last layout, so a frame must have run since the last change.
// The element must exist and have a RectTransform, as neither pointer is checked.
sky::UiRect rectOf(sky::Scene& scene, const char* name) {
  return scene.find(name)->get<sky::RectTransform>()->rect();
}

// Shared edges count as inside, so a control may sit flush against the window's border.
bool inside(const sky::UiRect& inner, const sky::UiRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.xMax() <= outer.xMax() &&
         inner.yMax() <= outer.yMax();
}

// The comparisons are strict, so touching is not overlapping: spans 0 to 10 and 10 to 20 fail 10 <
// 10 and pass as separate.
bool overlap(const sky::UiRect& a, const sky::UiRect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class HudLayout : public HudFixture, public testing::WithParamInterface<LayoutCase> {
 protected:
  sky::UiRect window() const {
    return {0, 0, static_cast<float>(GetParam().screen.width), static_cast<float>(GetParam().screen.height)};
  }
};

TEST_P(HudLayout, ControlsFitTheScreenWithoutOverlapping) {
  const LayoutCase& c = GetParam();
  // This replaces the 1280 by 720 set by the fixture, before the level is opened and laid out.
  canvases.setWindowSize(c.screen.width, c.screen.height);
  play(c.level);
  start();
  if (c.atPickUpSpot) hud->ManagePickUp();
  clock.frames(1);
  std::vector<const char*> shown;
  for (const char* control : kControls)
    if (isOn(control)) shown.push_back(control);
  // Without this floor, a HUD that showed nothing would pass, since the loops below would have
  // nothing to check.
  ASSERT_GE(shown.size(), 5u);
  for (size_t i = 0; i < shown.size(); ++i) {
    const sky::UiRect a = rectOf(scene(), shown[i]);
    // An empty rectangle at the origin would count as inside the window, so the area is checked as
    // well.
    EXPECT_GT(a.width * a.height, 0.0f) << shown[i] << " was not laid out";
    EXPECT_TRUE(inside(a, window())) << shown[i] << " leaves the screen";
    // Starting at i + 1 compares each pair once and no control with itself; five controls make ten
    // pairs.
    for (size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(overlap(a, rectOf(scene(), shown[j]))) << shown[i] << " overlaps " << shown[j];
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout, testing::ValuesIn(layoutCases()),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                           // Gives names such as Wide16x9_Shooting.
                           return std::string(info.param.screen.name) + "_" + info.param.kindName;
                         });

class DialogLayout : public HudFixture, public testing::WithParamInterface<Screen> {
 protected:
  sky::UiRect window() const {
    return {0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  }
  // The buttons of an open dialog lie inside its panel, and the panel inside the window.
  void expectButtonsFit(const char* dialog, std::initializer_list<const char*> buttons) {
    SCOPED_TRACE(dialog);
    clock.frames(1);
    sky::GameObject* shade = scene().find(dialog);
    ASSERT_NE(shade, nullptr);
    const sky::UiRect panel = shade->findChild("Panel")->get<sky::RectTransform>()->rect();
    EXPECT_TRUE(inside(panel, window()));
    for (const char* button : buttons) {
      ASSERT_TRUE(isOn(button)) << button;
      EXPECT_TRUE(inside(rectOf(scene(), button), panel)) << button;
    }
  }
};

TEST_P(DialogLayout, ButtonsFitTheirPanels) {
  canvases.setWindowSize(GetParam().width, GetParam().height);
  // Level 1 has to be the highest unlocked for its failure to bring the video offer, together with
  // the count set below.
  prefs->setInt("LevelsUnlocked", 1);
  GameConstants::levelFailCount = 1;  // the next failure offers the video
  play(1);
  hud->ShowObjectiveDialogue(
      "A long objective that has to wrap over a few lines of the dialog to be read whole");
  expectButtonsFit(names::kObjectiveDialogue, {names::kOkButton, names::kObjectiveText});
  clock.advance(sky::kUnbiddenSettleSeconds);
  tap(names::kOkButton);
  tap(names::kPauseButton);
  expectButtonsFit(names::kPauseDialogue, {names::kResumeButton, names::kRestartButton, names::kHomeButton});
  tap(names::kResumeButton);
  hud->ShowLevelFailDialogue();
  // The wait outlasts the reveal of about two seconds, so the stamp is on screen to be measured.
  // Health was never emptied, so it is the time-up stamp.
  clock.advance(2.5);
  expectButtonsFit(names::kLevelFailDialogue, {names::kRestartButton, names::kHomeButton,
                                               names::kWatchVideoToUnlock, names::kReasonTimeUp});
  // Both can lie inside the panel and still cover each other, so this pair is compared directly.
  EXPECT_FALSE(overlap(rectOf(scene(), names::kReasonTimeUp), rectOf(scene(), names::kWatchVideoToUnlock)));

  // The level is opened again because only the first end screen of a level opens, and the fail
  // dialog has used that up.
  play(1);
  start();
  hud->ShowLevelCompleteDialogue();
  clock.advance(2.5);
  expectButtonsFit(names::kLevelCompleteDialogue,
                   {names::kNextButton, names::kRestartButton, names::kHomeButton, names::kCoinField});
  for (const char* button : {names::kNextButton, names::kRestartButton, names::kHomeButton})
    EXPECT_FALSE(overlap(rectOf(scene(), button), rectOf(scene(), names::kCoinField))) << button;
}

// The dialogs are checked on level 1 alone, so this suite varies only the screen and runs five
// times.
INSTANTIATE_TEST_SUITE_P(Screens, DialogLayout, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace skytest
