// The HUD's map places a dot for every spot marker around the robot, north up,
// and holds far ones on its edge.

#include <gtest/gtest.h>

#include <vector>

#include "hud/hud_minimap.h"
#include "platform/ui/rect_transform.h"
#include "state/tags.h"
#include "tests/game/hud/hud_fixture.h"

namespace skytest {
namespace {

bool hasDotAt(const HudMinimap& map, glm::vec2 at) {
  for (const auto& dot : map.dots)
    if (dot->gameObject().activeInHierarchy() && glm::distance(dot->settings().anchoredPosition, at) < 0.5f)
      return true;
  return false;
}

TEST_F(HudFixture, TheMapShowsTheMarkersAroundTheRobot) {
  play(1);
  start();
  auto& map = *scene().find(hud_names::kMap)->get<HudMinimap>();
  const glm::vec3 robot = scene().findWithTag(tags::kPlayer)->transform().position();
  clock.advance(1);
  const size_t before = map.shownMarkers();

  auto marker = [&](glm::vec3 offset) -> sky::GameObject& {
    sky::GameObject& m = scene().create(hud_names::kMapMarker);
    m.transform().localPosition = robot + offset;
    return m;
  };
  const float across = map.metresAcross;
  const float half = scene().find(hud_names::kMap)->get<sky::RectTransform>()->settings().sizeDelta.x / 2;
  marker({across / 4, 0, 0});  // a quarter of the map's width east
  marker({0, 30, 1000});       // far to the north: on the edge
  marker({-across / 8, 0, 0}).setActive(false);
  clock.advance(1);
  EXPECT_EQ(map.shownMarkers(), before + 2);
  EXPECT_TRUE(hasDotAt(map, {half / 2, 0}));
  EXPECT_TRUE(hasDotAt(map, {0, half * 0.9f}));
  EXPECT_FALSE(hasDotAt(map, {-half / 4, 0}));
}

}  // namespace
}  // namespace skytest
