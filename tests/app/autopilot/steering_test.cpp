// The autopilot's flying on the sandbox block: take off, fly to a point, come
// down onto one, turn to face one, keep something in the middle of the view —
// all through the stick, the look drag and the fly button.

#include <gtest/gtest.h>

#include "app/autopilot/controls.h"
#include "app/autopilot/screen.h"
#include "app/autopilot/steering.h"
#include "content/city/city_map.h"
#include "platform/render/camera.h"
#include "tests/support/game_run.h"
#include "tests/support/test_clock.h"

namespace skytest {
namespace {

using autopilot::Press;

class SandboxFlight : public testing::Test, protected GameRun {
 protected:
  SandboxFlight() {
    engine.loadScene("Sandbox");
    clock.advance(0.5);  // settled on the street, the HUD laid out
  }

  glm::vec3 robot() const { return *screen.robot(); }
  glm::vec3 viewForward() const { return screen.camera()->transform().forward(); }

  // Runs frames, each pressing what `choose` asks after seeing the robot and the view, until it
  // reports done or `seconds` pass; true when done.
  template <class Choose>
  bool fly(double seconds, Choose choose) {
    const double until = engine.time().time + seconds;
    while (engine.time().time < until) {
      steering.see(robot(), viewForward(), engine.time().deltaTime);
      bool done = false;
      const Press p = choose(done);
      controls.press(p);

      if (done) {
        controls.letGo();
        return true;
      }
      engine.frame(TestClock::kFrame);
    }
    controls.letGo();
    return false;
  }

  void takeOff() {
    ASSERT_TRUE(controls.tap("FlyButton"));
    clock.advance(3);  // up, and come to a hover
  }

  autopilot::Screen screen{engine};
  autopilot::Controls controls{engine, screen};
  autopilot::Steering steering;
};

struct Trip {
  const char* name;
  glm::vec3 offset;  // from the robot's start, once in the air
};
void PrintTo(const Trip& t, std::ostream* os) { *os << t.name; }

class FlyingTo : public SandboxFlight, public testing::WithParamInterface<Trip> {};

TEST_P(FlyingTo, EndsAtRestOnThePoint) {
  takeOff();
  const glm::vec3 target = robot() + GetParam().offset;
  EXPECT_TRUE(fly(20, [&](bool& done) { return steering.flyTo(target, 1.0f, &done); }))
      << "stopped " << glm::distance(robot(), target) << " m short";
  clock.advance(1);  // and stays there
  EXPECT_LT(glm::distance(robot(), target), 1.5f);
}

const Trip kTrips[] = {
    {"Ahead", {0, 4, 25}},
    {"Behind", {0, 6, -20}},
    {"ToTheSide", {22, 5, 3}},
};
INSTANTIATE_TEST_SUITE_P(Sandbox, FlyingTo, testing::ValuesIn(kTrips),
                         [](const testing::TestParamInfo<Trip>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SandboxFlight, ComesDownOntoAPointOnTheStreet) {
  const glm::vec3 start = robot();
  takeOff();
  const glm::vec3 spot = start + glm::vec3(0, 0, city_map::kPitch);  // the next crossing along
  EXPECT_TRUE(fly(20, [&](bool& done) { return steering.flyTo(spot + glm::vec3(0, 5, 0), 0.8f, &done); }));
  ASSERT_TRUE(controls.tap("FlyButton"));  // land
  clock.advance(3);
  const glm::vec3 at = robot();
  EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(spot.x, spot.z)), 1.5f);
  EXPECT_LT(at.y, spot.y + 1.0f);
}

TEST_F(SandboxFlight, TurnsToFaceAPoint) {
  takeOff();
  const glm::vec3 point = robot() + glm::vec3(-15, 3, -10);  // behind and to the left
  fly(3, [&](bool&) { return steering.face(point); });
  const glm::vec3 towards = glm::normalize(point - robot());
  EXPECT_GT(glm::dot(viewForward(), towards), 0.97f);
}

TEST_F(SandboxFlight, KeepsAPointInTheMiddleOfTheView) {
  takeOff();
  const glm::vec3 point = robot() + glm::vec3(8, -4, 20);
  const float fov = screen.camera()->settings().fieldOfView;
  fly(3, [&](bool&) {
    const auto at = screen.project(point);
    return at ? steering.aim(*at, screen.centre(), fov, screen.size().y) : steering.face(point);
  });
  const auto at = screen.project(point);
  ASSERT_TRUE(at.has_value());
  EXPECT_LT(glm::distance(*at, screen.centre()), 20.0f);
}

}  // namespace
}  // namespace skytest
