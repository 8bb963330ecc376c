// The autopilot's plans on the sandbox block, with the few things a level puts
// on the screen made by hand: a marker over the street, an enemy in the open or
// behind a building, an objective dialog with its OK, the end screens.

#include <gtest/gtest.h>

#include <string>

#include "content/city/city_map.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/hud_names.h"
#include "state/tags.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

namespace hud = hud_names;

// Opens the sandbox and remembers where the robot stands, but leaves the pilot off. Tests that
// need it call startPilot() themselves once their props are in place.
class SandboxPilot : public PlayFixture {
 protected:
  SandboxPilot() {
    open("Sandbox");
    clock.advance(0.5);  // settled on the street, the HUD laid out
    // Read only after the half second above, so offsets are measured from where the robot came to
    // rest. It is a copy and stays put when the robot flies off.
    start = *screen().robot();
  }

  // A panel of the HUD canvas, centred at `at` (pixels from the top left of 1280 x 720).
  sky::GameObject& panel(const char* name, sky::GameObject* parent, glm::vec2 at,
                         glm::vec2 size = {200, 80}) {
    // Without a parent the panel goes straight under the scene's Hud object.
    sky::GameObject& hud = parent ? *parent : *scene().find("Hud");
    sky::GameObject& o = scene().create(name, &hud);
    // Anchored positions count upwards from the bottom left corner, so a y of 600 from the top
    // becomes 120.
    const glm::vec2 fromBottomLeft{at.x, 720 - at.y};
    o.add<sky::RectTransform>(
        {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .anchoredPosition = fromBottomLeft, .sizeDelta = size});
    o.add<sky::Image>();
    return o;
  }

  sky::GameObject& enemyAt(glm::vec3 at) {
    sky::GameObject& enemy = scene().create("Criminal");
    enemy.tag = tags::kEnemy;
    enemy.transform().localPosition = at;
    // The box is 1.8 tall and centred 0.9 up, so `at` is the point under the enemy's feet: placed
    // at height 0 it spans 0 to 1.8.
    enemy.add<sky::BoxCollider>({.size = {0.8f, 1.8f, 0.8f}, .center = {0, 0.9f, 0}});
    return enemy;
  }

  glm::vec3 start{0.0f};
};

struct MarkerTrip {
  const char* name;
  glm::vec3 offset;  // of the marker from the robot's start, on the street
};
// GoogleTest finds this by its name and prints the trip's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const MarkerTrip& t, std::ostream* os) { *os << t.name; }

class FliesToTheMarker : public SandboxPilot, public testing::WithParamInterface<MarkerTrip> {};

// Distance over the ground and height are checked separately, so a robot hovering right above the
// marker after 40 seconds still fails.
TEST_P(FliesToTheMarker, AndComesDownOntoIt) {
  sky::GameObject& marker = scene().create(hud::kMapMarker);
  marker.transform().localPosition = start + GetParam().offset;
  startPilot();
  clock.advance(40);
  const glm::vec3 at = *screen().robot();
  const glm::vec3 spot = marker.transform().position();
  EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(spot.x, spot.z)), 1.5f) << log();
  EXPECT_LT(at.y, spot.y + 1.0f) << log();
}

// Offsets are multiples of the city's pitch, so the trips scale with the map. The second is about
// 3.2 pitches long in a straight line.
const MarkerTrip kMarkerTrips[] = {
    {"NextCrossing", {0, 0, city_map::kPitch}},
    {"ThreeBlocksOver", {-3 * city_map::kPitch, 0, city_map::kPitch}},  // over the roofs and down
};
INSTANTIATE_TEST_SUITE_P(Sandbox, FliesToTheMarker, testing::ValuesIn(kMarkerTrips),
                         [](const testing::TestParamInfo<MarkerTrip>& info) {
                           // Becomes the end of the test's name, so each entry needs a unique name
                           // made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST_F(SandboxPilot, SeesAnEnemyInTheOpenButNotOneBehindABuilding) {
  clock.advance(0.5);
  const glm::vec3 eye = screen().camera()->transform().position();
  const glm::vec3 ahead = screen().camera()->transform().forward();
  // Dropping the height and normalising again makes the 12 units below a true distance along the
  // ground, however far the camera tilts.
  glm::vec3 flat = glm::normalize(glm::vec3(ahead.x, 0, ahead.z));
  enemyAt(glm::vec3(eye.x, 0, eye.z) + flat * 12.0f);  // down the street
  clock.frames(2);
  // An assertion, because the final check for an empty list would prove nothing if the enemy had
  // never been seen. Moving the same enemy afterwards leaves its position as the only thing
  // changed.
  ASSERT_EQ(screen().enemies().size(), 1u);

  scene().find("Criminal")->transform().localPosition = glm::vec3(eye.x, 0, eye.z) - flat * 12.0f;  // behind
  clock.frames(2);
  EXPECT_TRUE(screen().enemies().empty());
}

TEST_F(SandboxPilot, HoldsAnEnemyAtTheAimPoint) {
  const glm::vec3 ahead = screen().camera()->transform().forward();
  const glm::vec3 flat = glm::normalize(glm::vec3(ahead.x, 0, ahead.z));
  enemyAt(glm::vec3(start.x, 0, start.z) + flat * 14.0f + glm::vec3(2, 0, 0));
  startPilot();
  int held = 0;
  // Steps the engine frame by frame so the aim can be sampled after each one. Of the 1200 frames,
  // more than 300 must have the first enemy seen within 25 of the screen's centre; they need not
  // be consecutive, which leaves time for turning and taking off.
  for (int i = 0; i < 60 * 20; ++i) {
    engine.frame(TestClock::kFrame);
    const auto seen = screen().enemies();
    if (!seen.empty() && glm::distance(seen.front().screen, screen().centre()) < 25) ++held;
  }
  EXPECT_GT(held, 60 * 5) << log();  // most of the time once it is there
}

TEST_F(SandboxPilot, FiresARocketAtAnEnemyInSightOnlyWhileTheButtonHasNoRing) {
  const glm::vec3 ahead = screen().camera()->transform().forward();
  const glm::vec3 flat = glm::normalize(glm::vec3(ahead.x, 0, ahead.z));
  enemyAt(glm::vec3(start.x, 0, start.z) + flat * 14.0f);
  sky::GameObject& rocket = panel(hud::kRocketButton, nullptr, {1000, 600}, {120, 120});
  sky::GameObject& ring = panel(hud::kRocketCoolDown, &rocket, {60, 60}, {120, 120});
  int presses = 0;
  // The handler plays the launcher's part: a press shows the ring, and nothing but the test hides
  // it again.
  rocket.add<sky::Button>().onClick.add([&] {
    ++presses;
    ring.setActive(true);  // as the launcher locks the button
  });
  ring.setActive(false);
  startPilot();
  clock.advance(3);
  // Exactly one press in three seconds shows that the pilot fires, and also that it holds back
  // while the ring is up.
  EXPECT_EQ(presses, 1) << log();

  // Hiding the ring permits one more shot, whose handler shows it again, so the total stops at
  // two.
  ring.setActive(false);  // the cool-down over
  clock.advance(1);
  EXPECT_EQ(presses, 2) << log();
}

TEST_F(SandboxPilot, PressesOkOnTheObjectiveAndReadsItsText) {
  sky::GameObject& dialog = panel(hud::kObjectiveDialogue, nullptr, {640, 360}, {600, 300});
  panel(hud::kObjectiveText, &dialog, {640, 330})
      .add<sky::Text>({.raycastTarget = false, .text = "Stop the robbers"});
  int pressed = 0;
  // Pressing OK closes the dialog as well as counting, so a count of one means the pilot pressed
  // it and then left it alone.
  panel(hud::kOkButton, &dialog, {640, 450}).add<sky::Button>().onClick.add([&] {
    ++pressed;
    dialog.setActive(false);
  });
  startPilot();
  clock.advance(1);
  EXPECT_EQ(pressed, 1);
  EXPECT_NE(log().find("objective: \"Stop the robbers\""), std::string::npos) << log();
  // Closing the dialog is not the end of the plan: the log must also show the pilot going on to
  // fly.
  EXPECT_NE(log().find("take off"), std::string::npos) << log();
}

struct EndScreen {
  const char* name;
  const char* dialog;
  const char* reason;  // the reason panel shown with it, or null
  autopilot::Outcome outcome;
  // The exact text expected from outcomeLine(), not just a part of it.
  const char* says;
};
void PrintTo(const EndScreen& e, std::ostream* os) { *os << e.name; }

class ReadsTheEndScreen : public SandboxPilot, public testing::WithParamInterface<EndScreen> {};

TEST_P(ReadsTheEndScreen, AndStopsPressing) {
  startPilot();
  // The end screen has to interrupt a pilot already at work; otherwise the zero axis checked below
  // could just mean that it had never pressed anything.
  clock.advance(2);  // up and flying
  sky::GameObject& dialog = panel(GetParam().dialog, nullptr, {640, 360}, {600, 300});
  // The reason is a child of the dialog, and two frames pass before the outcome is read.
  if (GetParam().reason) panel(GetParam().reason, &dialog, {640, 300});
  clock.frames(2);
  EXPECT_EQ(pilot->outcome(), GetParam().outcome);
  EXPECT_EQ(pilot->outcomeLine(), GetParam().says);
  EXPECT_EQ(input.axis("Vertical"), 0.0f);
}

// The last case shows the fail dialog with no reason panel: it already counts as lost, and the
// line is then a bare "lost".
const EndScreen kEndScreens[] = {
    {"Complete", hud::kLevelCompleteDialogue, nullptr, autopilot::Outcome::Won, "won"},
    {"TimeUp", hud::kLevelFailDialogue, hud::kReasonTimeUp, autopilot::Outcome::Lost,
     "lost: the time ran out"},
    {"Destroyed", hud::kLevelFailDialogue, hud::kReasonDestroyed, autopilot::Outcome::Lost,
     "lost: the robot was destroyed"},
    {"FailBeforeItsReason", hud::kLevelFailDialogue, nullptr, autopilot::Outcome::Lost, "lost"},
};
INSTANTIATE_TEST_SUITE_P(Sandbox, ReadsTheEndScreen, testing::ValuesIn(kEndScreens),
                         [](const testing::TestParamInfo<EndScreen>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace skytest
