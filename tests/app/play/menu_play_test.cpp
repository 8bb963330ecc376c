// A new player's first mission, from the main menu: PLAY, the card of level 1,
// SELECT on the robot selection, then the level flown through the controls and
// won, as `skyguard --level 1 --autoplay --via-menus` plays it. The way back
// HOME shows the main menu again with the mission paid and the next card open.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/autopilot/menu_walk.h"
#include "state/hud_names.h"
#include "state/menu_names.h"
#include "state/my_player_prefs.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

namespace hud = hud_names;
namespace menu = menu_names;
using autopilot::Outcome;

class MenuPlay : public PlayFixture {
 protected:
  ~MenuPlay() override {
    if (walk) engine.removeService(*walk);
  }

  // The walk from the main menu to `level`, handing over to the autopilot there.
  void walkTo(int level) {
    walk.emplace(engine, level, *pilot);
    walk->onStep = [this](const std::string& line) { steps.push_back(line); };
    engine.addService(*walk, sky::ServicePhase::Input);
  }
  bool said(const std::string& step) { return log().find(step) != std::string::npos; }
  bool shown(const std::string& name) { return screen().isShown(name.c_str()); }

  std::optional<autopilot::MenuWalk> walk;
};

TEST_F(MenuPlay, ANewPlayerReachesTheFirstMissionThroughTheMenusAndWinsIt) {
  open("GamePlay");
  ASSERT_TRUE(clock.advanceUntil(2, [&] { return shown(menu::kMainMenu); }))
      << "a first start opens the main menu";
  walkTo(1);
  ASSERT_TRUE(clock.advanceUntil(300, [&] { return pilot->outcome() != Outcome::Playing; })) << log();
  EXPECT_EQ(pilot->outcome(), Outcome::Won) << log();
  for (const char* step : {"press play", "choose level 1", "select the robot for level 1"})
    EXPECT_TRUE(said(step)) << step << "\n" << log();
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::LevelsUnlocked, 0), 2);

  engine.removeService(*walk);
  walk.reset();
  clock.advance(1);
  ASSERT_TRUE(closeAdvert());
  ASSERT_TRUE(pilot->controls().tap(hud::kHomeButton));
  ASSERT_TRUE(clock.advanceUntil(20, [&] { return shown(menu::kMainMenu); }));
  ASSERT_TRUE(closeAdvert());
  ASSERT_TRUE(pilot->controls().tap(menu::kPlayButton));
  ASSERT_TRUE(clock.advanceUntil(2, [&] { return shown(menu::levelCard(2)); }));
  const sky::GameObject* card = screen().shown(menu::levelCard(2).c_str());
  EXPECT_FALSE(card->children().front()->activeInHierarchy()) << "level 2's card lost its lock";
  const sky::GameObject* locked = screen().shown(menu::levelCard(3).c_str());
  EXPECT_TRUE(locked->children().front()->activeInHierarchy()) << "level 3 is still locked";
}

}  // namespace
}  // namespace skytest
