// The menus keep their titles clear of the top banner the main menu puts up, at
// 16:9, 4:3 and 21:9: the player walks from the menu (its banner up) to the level
// selection and on to the robot selection.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/rect_transform.h"
#include "state/my_player_prefs.h"
#include "tests/game/menus/menu_fixture.h"

namespace skytest {
namespace {

namespace names = menu_names;

struct Shape {
  const char* name;
  int width, height;
};

class TitlesUnderTheBanner : public MenuFixture, public testing::WithParamInterface<Shape> {
 protected:
  sky::UiRect rectOf(const char* name) { return scene().find(name)->get<sky::RectTransform>()->rect(); }
  void expectClearOfTheBanner(const char* title) {
    ASSERT_TRUE(shown(title)) << title;
    const sky::UiRect a = rectOf(title), b = rectOf(names::kBanner);
    const bool overlap = a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    EXPECT_FALSE(overlap) << title << " at y " << a.y << ".." << a.yMax() << ", the banner at y " << b.y
                          << ".." << b.yMax();
  }
};

TEST_P(TitlesUnderTheBanner, TheMenuAndTheSelectionScreensKeepTheirTitlesClear) {
  canvases.setWindowSize(GetParam().width, GetParam().height);
  asReturningPlayer();
  saved().setInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);  // no walk-through and its advert
  openMenu();
  waitForAdvertsToLoad();
  openMenu();  // the banner comes with this opening, its format loaded
  ASSERT_TRUE(shown(names::kBanner));
  expectClearOfTheBanner("Title");
  tap(names::kPlayButton);
  expectClearOfTheBanner("TitleBand");
  tap(names::levelCard(1));
  ASSERT_TRUE(shown(names::kRobotSelection));
  ASSERT_TRUE(shown(names::kBanner));
  expectClearOfTheBanner("Title");
}

INSTANTIATE_TEST_SUITE_P(Shapes, TitlesUnderTheBanner,
                         testing::Values(Shape{"Wide16x9", 1280, 720}, Shape{"Square4x3", 1024, 768},
                                         Shape{"Ultra21x9", 1680, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skytest
