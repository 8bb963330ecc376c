#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hero/screen_rotation.h"
#include "hero/shake_camera.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "state/input_names.h"
#include "state/object_names.h"
#include "state/tags.h"
#include "tests/game/hero/camera_fixture.h"
#include "tests/game/hero/hero_fixture.h"

namespace skytest {
namespace {

constexpr float kEps = 1e-3f;
constexpr float kLift = 2.0f / 1.2f;  // the camera rides this far above the robot (default height)

// Difference of two headings, the short way round.
float angleGap(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::abs(d);
}

using State = HeroCamera::CameraState;

// --- Following the robot -----------------------------------------------------

TEST_F(CameraFixture, HeroCameraHidesTheMousePointerWhenItStarts) {
  ASSERT_TRUE(input.cursorVisible());
  build();
  frame();
  EXPECT_FALSE(input.cursorVisible());
}

TEST_F(CameraFixture, HeroCameraIdleRobotOrbitsAndMovingAgainTurnsTheRobotToTheView) {
  build();
  ctrl->h = ctrl->v = 0;  // the stick let go
  frame();
  EXPECT_EQ(heroCam->camState, State::Orbit);
  EXPECT_FALSE(ctrl->canRotate);

  // 5 pixels of drag turn the view by 5 * 200 * 0.02 = 20 degrees a frame.
  for (int i = 0; i < 2; ++i) {
    input.addAxisDelta(input_names::kHorizontalTouch, 5);
    frame();
  }
  EXPECT_NEAR(headingDeg(camT().rotation()), 40, kEps);
  EXPECT_NEAR(headingDeg(robot->transform().rotation()), 0, kEps) << "orbiting must not turn the robot";
  const glm::vec3 behind = -(camT().rotation() * glm::vec3(0, 0, 5)) + glm::vec3(0, kLift, 0) + shoulder();
  EXPECT_NEAR(glm::distance(camT().position(), behind), 0, kEps);

  // Touching the stick again: a long enough frame turns the robot all the way.
  ctrl->h = 1;
  frame(0.04);
  EXPECT_EQ(heroCam->camState, State::ThirdPerson);
  EXPECT_TRUE(ctrl->canRotate);
  EXPECT_NEAR(headingDeg(robot->transform().rotation()), 40, kEps);
  EXPECT_NEAR(headingDeg(camT().rotation()), 40, kEps);
}

TEST_F(CameraFixture, HeroCameraFollowsTheRobotsHeadingTheShortWayRound) {
  // 20 degrees apart across the back, either way round; 3 * 0.02 of the gap per frame.
  struct Case {
    float robot, camera, afterOneFrame;
  };
  for (const Case& c : {Case{-170, 170, 171.2f}, Case{170, -170, -171.2f}}) {
    SCOPED_TRACE(c.robot);
    build([this, c](sky::Scene&) {
      robot->transform().localRotation = headingRotation(c.robot);
      rig->transform().localRotation = headingRotation(c.camera);
    });
    ctrl->h = 1;  // moving: third person stays
    frame();
    EXPECT_NEAR(headingDeg(camT().rotation()), c.afterOneFrame, kEps);
    frames(200);
    EXPECT_LT(angleGap(headingDeg(camT().rotation()), c.robot), 0.01f);
    EXPECT_NEAR(flatDistance(), 5, kEps);
  }
}

// --- Walls ---------------------------------------------------------------------

// A wall across the view, 2.9 units behind the robot, its own layer.
constexpr int kWallLayer = 8;
sky::GameObject& addWall(sky::Scene& s) {
  sky::GameObject& wall = s.create("wall");
  wall.layer = kWallLayer;
  wall.transform().localPosition = {0, 1, -3};
  wall.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = {10, 10, 0.2f}});
  return wall;
}

// Points of the lens that must stay out of walls: the eye and a grid over its
// near plane, on a 21:9 screen.
std::vector<glm::vec3> lensPoints(const sky::Camera& lens) {
  const sky::Transform& t = lens.transform();
  const float n = lens.settings().nearClip;
  const float up = n * std::tan(glm::radians(lens.settings().fieldOfView) * 0.5f);
  const float across = up * 21.0f / 9.0f;
  std::vector<glm::vec3> points{t.position()};
  for (float x : {-1.0f, 0.0f, 1.0f})
    for (float y : {-1.0f, 0.0f, 1.0f})
      points.push_back(t.position() + t.forward() * n + t.right() * (x * across) + t.up() * (y * up));
  return points;
}

// Whether any point of the lens is inside something on `layers`.
bool lensInWall(const sky::PhysicsWorld& world, const sky::Camera& lens, uint32_t layers) {
  const auto points = lensPoints(lens);
  return std::any_of(points.begin(), points.end(),
                     [&](const glm::vec3& p) { return !world.overlapSphere(p, 0.01f, layers).empty(); });
}

TEST_F(CameraFixture, HeroCameraSnapsInFrontOfAWallAndEasesBackOutWhenItGoes) {
  sky::GameObject* wall = nullptr;
  build([&wall](sky::Scene& s) { wall = &addWall(s); });
  ctrl->h = 1;
  frame();
  const float pulled = flatDistance();
  EXPECT_LT(pulled, 2.9f - 0.3f - 0.1f)
      << "the first frame already has its near plane and gap before the wall";
  EXPECT_GT(pulled, 1.9f);
  EXPECT_FALSE(lensInWall(world, *lens, sky::layerBit(kWallLayer)));

  wall->setActive(false);
  frame();
  float expected = pulled + (5 - pulled) * 0.1f;  // zoomDampening 5 * 0.02 of the way
  EXPECT_NEAR(flatDistance(), expected, kEps);
  frames(9);
  for (int i = 0; i < 9; ++i) expected += (5 - expected) * 0.1f;
  EXPECT_NEAR(flatDistance(), expected, kEps);
  EXPECT_LT(flatDistance(), 5);

  // Back on: in again at once, not eased.
  wall->setActive(true);
  frame();
  EXPECT_NEAR(flatDistance(), pulled, kEps);
}

// Walls round a robot at the origin facing +z, the camera wanting to be 5 behind
// and 2 to the right; each wall 10 high and 10 long.
struct WallCase {
  const char* name;
  std::vector<std::pair<glm::vec3, glm::vec3>> walls;  // centre, size
};

class HeroCameraWalls : public CameraFixture, public testing::WithParamInterface<WallCase> {};

TEST_P(HeroCameraWalls, KeepTheWholeLensOutOfWallsAndOutOfTheRobot) {
  build([this](sky::Scene& s) {
    for (const auto& [centre, size] : GetParam().walls) {
      sky::GameObject& wall = s.create("wall");
      wall.layer = kWallLayer;
      wall.transform().localPosition = centre;
      wall.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = size});
    }
  });
  ctrl->h = 1;
  for (int i = 0; i < 30; ++i) {
    frame();
    ASSERT_FALSE(lensInWall(world, *lens, sky::layerBit(kWallLayer))) << "frame " << i;
    // The robot's bounds: upright, heroRadius round its middle, up to heroTop.
    const glm::vec3 eye = camT().position();
    const float r = heroCam->heroRadius;
    const glm::vec3 axis{0, std::clamp(eye.y, r, heroCam->heroTop - r), 0};
    ASSERT_GT(glm::distance(eye, axis), r) << "frame " << i << ": the camera is inside the robot";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeroCameraWalls,
    testing::Values(
        // Beside the line of sight, never across it: a thin line down the middle misses it.
        WallCase{"AlongTheRightOfTheView", {{{2.0f, 1, -3}, {0.2f, 10, 10}}}},
        WallCase{"APillarBehindRightOfTheLine", {{{1.0f, 1, -4}, {1.4f, 10, 5}}}},
        WallCase{"TheRobotLeansOnItsRight", {{{0.6f, 1, 0}, {0.2f, 10, 10}}}},
        WallCase{"JustBehindTheRobot", {{{0, 1, -1.0f}, {10, 10, 0.2f}}}},
        WallCase{"InACornerBehindAndRight",
                 {{{0.6f, 1, 0}, {0.2f, 10, 10}}, {{0, 1, -1.0f}, {10, 10, 0.2f}}}}),
    [](const testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

TEST_F(CameraFixture, HeroCameraLooksThroughLayersOutsideItsMask) {
  build([this](sky::Scene& s) {
    addWall(s);
    heroCam->collisionLayers = ~sky::layerBit(kWallLayer);
  });
  ctrl->h = 1;
  frames(3);
  EXPECT_NEAR(flatDistance(), 5, kEps);
}

// --- Looking up and down -------------------------------------------------------

struct TiltCase {
  const char* name;
  int minAngle, maxAngle;
  float dragUp;  // look-pad pixels, up positive
  bool invert, shiftHeld;
  float pitch;  // expected, degrees, positive looking down
};

class HeroCameraTilt : public CameraFixture, public testing::WithParamInterface<TiltCase> {};

TEST_P(HeroCameraTilt, VerticalDragTiltsWithinTheLimitsFromTheNextFrame) {
  const TiltCase& c = GetParam();
  build([this, &c](sky::Scene&) {
    heroCam->minAngleY = c.minAngle;
    heroCam->maxAngleY = c.maxAngle;
    heroCam->invertMouseY = c.invert;
  });
  ctrl->h = 1;
  if (c.shiftHeld) input.pressKey(sky::Key::LeftShift);
  input.addAxisDelta(input_names::kVerticalTouch, c.dragUp);
  frame();
  const float start = c.minAngle > 0 ? static_cast<float>(c.minAngle) : 0.0f;
  EXPECT_NEAR(pitchDeg(camT().rotation()), start, kEps) << "the drag shows from the next frame";
  frame();
  EXPECT_NEAR(pitchDeg(camT().rotation()), c.pitch, kEps);
}

// 10 pixels are 10 * 200 * 0.02 = 40 degrees.
INSTANTIATE_TEST_SUITE_P(Cases, HeroCameraTilt,
                         testing::Values(TiltCase{"UpLooksUp", -50, 60, 10, false, false, -40},
                                         TiltCase{"DownLooksDown", -50, 60, -10, false, false, 40},
                                         TiltCase{"Inverted", -50, 60, 10, true, false, 40},
                                         TiltCase{"StopsAtTheTop", -50, 60, 20, false, false, -50},
                                         TiltCase{"StopsAtTheBottom", -50, 60, -20, false, false, 60},
                                         TiltCase{"GroundLimitsUp", 5, 5, 10, false, false, 5},
                                         TiltCase{"GroundLimitsDown", 5, 5, -10, false, false, 5},
                                         TiltCase{"ShiftHeld", -50, 60, 10, false, true, 0}),
                         [](const testing::TestParamInfo<TiltCase>& info) {
                           return std::string(info.param.name);
                         });

// --- Modes -----------------------------------------------------------------------

struct ModeCase {
  sky::Key key;
  State from, to;
  float fieldOfView;
};

TEST_F(CameraFixture, HeroCameraNumberKeysPickTheModeAndFieldOfView) {
  build();
  ctrl->h = 1;
  const std::vector<ModeCase> cases = {
      {sky::Key::Num1, State::ThirdPerson, State::FirstPerson, 80},
      {sky::Key::Num2, State::ThirdPerson, State::Orbit, 70},
      {sky::Key::Num3, State::Orbit, State::ThirdPerson, 70},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(sky::keyName(c.key));
    heroCam->camState = c.from;
    lens->setSettings({.fieldOfView = 60});
    input.pressKey(c.key);
    frame();
    input.releaseKey(c.key);
    EXPECT_EQ(heroCam->camState, c.to);
    EXPECT_FLOAT_EQ(lens->settings().fieldOfView, c.fieldOfView);
  }
}

TEST_F(CameraFixture, HeroCameraFirstPersonSitsAtTheHeadAndTiltsLess) {
  build([this](sky::Scene& s) {
    robot->transform().localRotation = headingRotation(90);
    sky::GameObject& body = s.create("body", robot);
    s.create(object_names::kHeadBone, &body).transform().localPosition = {0, 1.8f, 0.1f};
  });
  ctrl->h = 1;
  input.pressKey(sky::Key::Num1);
  frame();
  input.releaseKey(sky::Key::Num1);
  frame();
  ASSERT_EQ(heroCam->camState, State::FirstPerson);
  EXPECT_NEAR(headingDeg(camT().rotation()), 90, kEps);
  // The head sits at (0.1, 1.8, 0); the eye 0.15 ahead of it (facing +x) and a quarter of the height up.
  EXPECT_NEAR(glm::distance(camT().position(), glm::vec3(0.25f, 2.3f, 0)), 0, kEps);

  input.addAxisDelta(input_names::kVerticalTouch, -50);  // far down
  frames(2);
  EXPECT_NEAR(pitchDeg(camT().rotation()), 60 / 1.1f, kEps);
  input.addAxisDelta(input_names::kVerticalTouch, 100);  // far up
  frames(2);
  EXPECT_NEAR(pitchDeg(camT().rotation()), -50 / 1.5f, kEps);
}

TEST(HeroCameraAlone, RunsWithoutInputPhysicsControllerOrLens) {
  sky::Engine engine;
  sky::GameObject* rig = nullptr;
  engine.registerScene("Bare", [&](sky::Scene& s) {
    rig = &s.create("camera rig");
    s.create("robot").add<HeroCamera>().cam = rig;
    s.create("no rig").add<HeroCamera>();
  });
  sky::log::LogCapture log;
  engine.loadScene("Bare");
  EXPECT_TRUE(log.contains("HeroCamera on 'no rig': 'cam' is empty", sky::log::Level::Error));
  for (int i = 0; i < 3; ++i) engine.frame(0.02);
  EXPECT_NEAR(glm::distance(rig->transform().position(), glm::vec3(2, kLift, -5)), 0, kEps)
      << "behind, over the right shoulder";
}

// --- Shaking --------------------------------------------------------------------

struct ShakeFixture : testing::Test {
  sky::Engine engine;
  ShakeCamera* shake = nullptr;
  const glm::vec3 home{1, 2, 3};

  ShakeFixture() {
    engine.registerScene("Shake", [this](sky::Scene& s) {
      sky::GameObject& camera = s.create("camera");
      camera.transform().localPosition = home;
      shake = &camera.add<ShakeCamera>();
    });
    engine.loadScene("Shake");
  }
  sky::Transform& t() { return shake->transform(); }
};

TEST_F(ShakeFixture, ShakeCameraPointTwoShakesElevenFramesAndFadesOut) {
  shake->shakePosition = true;
  shake->shakeIntensity = 0.2f;
  shake->shakeDecay = 0.02f;
  shake->DoShake();
  EXPECT_TRUE(shake->isShaking());

  int shakes = 1;  // the first pose is taken at once
  float intensity = 0.2f;
  glm::vec3 last = t().position();
  EXPECT_LE(glm::distance(last, home), intensity + 1e-5f);
  for (int i = 0; i < 20 && shake->isShaking(); ++i) {
    engine.frame(0.02);
    if (!shake->isShaking()) break;  // the frame that ends it puts the camera back
    ++shakes;
    intensity -= 0.02f;
    last = t().position();
    EXPECT_LE(glm::distance(last, home), intensity + 1e-5f) << "shake " << shakes;
  }
  EXPECT_EQ(shakes, 11);
  EXPECT_FALSE(shake->isShaking());
  EXPECT_EQ(t().position(), home);

  shake->DoShake();  // over: a new one may start
  EXPECT_TRUE(shake->isShaking());
}

TEST_F(ShakeFixture, ShakeCameraAskedTwiceInARowShakesOnce) {
  shake->shakePosition = true;
  shake->shakeIntensity = 0.2f;
  shake->DoShake();
  shake->DoShake();
  EXPECT_EQ(shake->runningSequences(), 1);
  int frames = 0;
  while (shake->isShaking() && frames < 50) {
    engine.frame(0.02);
    ++frames;
  }
  EXPECT_EQ(frames, 11) << "ten more shaken frames and the one that ends it";
}

TEST_F(ShakeFixture, ShakeCameraSwitchedOffMidShakeRestsAndCanShakeAgain) {
  shake->shakePosition = true;
  shake->DoShake();
  engine.frame(0.02);
  shake->gameObject().setActive(false);
  EXPECT_FALSE(shake->isShaking());
  EXPECT_EQ(t().position(), home);
  shake->gameObject().setActive(true);
  shake->DoShake();
  EXPECT_TRUE(shake->isShaking());
  EXPECT_EQ(shake->runningSequences(), 1);
}

TEST_F(ShakeFixture, ShakeCameraTurnsOnlyWhenAskedToTurn) {
  shake->shakeRotation = true;
  shake->DoShake();
  engine.frame(0.02);
  const glm::quat q = t().rotation();
  EXPECT_NEAR(glm::length(q), 1, 1e-5f);
  EXPECT_GT(glm::angle(q), 1e-4f);
  EXPECT_EQ(t().position(), home);
}

// The robot's own rig: the follow camera places the rig after every frame's
// updates, and the shake on the lens below it must still show.
using RobotCameraShake = HeroFixture;

TEST_F(RobotCameraShake, AShakeMovesTheDrawnCameraVisiblyAndItComesBack) {
  load();
  advance(1);  // settled behind the robot
  sky::Camera* lens = camera->getInChildren<sky::Camera>();
  ASSERT_NE(lens, nullptr);
  ShakeCamera* shake = lens->gameObject().get<ShakeCamera>();
  ASSERT_NE(shake, nullptr);
  ASSERT_EQ(engine.scene()->findWithTag(tags::kMainCamera), camera);
  // Where the drawn camera sits, from where the follow camera put the rig.
  auto offset = [&] { return glm::distance(lens->transform().position(), camera->transform().position()); };
  ASSERT_LT(offset(), 1e-5f);

  shake->shakePosition = true;
  shake->shakeIntensity = 0.3f;
  shake->DoShake();
  float largest = 0;
  for (int i = 0; i < 5; ++i) {
    engine.frame(TestClock::kFrame);
    largest = std::max(largest, offset());
  }
  EXPECT_GT(largest, 0.05f) << "the shake is seen on top of the follow";
  EXPECT_TRUE(advanceUntil(2, [&] { return !shake->isShaking(); }));
  EXPECT_LT(offset(), 1e-5f) << "and the camera comes back to the rig";
}

// --- Turning by drag ----------------------------------------------------------

TEST(ScreenRotation, SidewaysDragTurnsAndTheTurnAddsUp) {
  sky::Input input{gameInputBindings()};
  sky::Engine engine;
  engine.addService(input, sky::ServicePhase::Input);
  screenRotation* turner = nullptr;
  engine.registerScene("Turn", [&](sky::Scene& s) { turner = &s.create("turret").add<screenRotation>(); });
  engine.loadScene("Turn");

  input.addAxisDelta(input_names::kHorizontalTouch, 0.5f);
  engine.frame(0.02);
  EXPECT_FLOAT_EQ(turner->horizontalMovementValue(), 0.5f);
  input.addAxisDelta(input_names::kHorizontalTouch, 30);  // a big drag counts as 1
  engine.frame(0.02);
  EXPECT_FLOAT_EQ(turner->horizontalMovementValue(), 1);
  engine.frame(0.02);  // no drag: the turn stays
  EXPECT_FLOAT_EQ(turner->horizontalMovementValue(), 0);

  const float turned = (0.5f + 1) * 40 * 0.02f;
  EXPECT_NEAR(turner->angleH(), turned, 1e-5f);
  EXPECT_NEAR(headingDeg(turner->transform().rotation()), -turned, kEps);
}

}  // namespace
}  // namespace skytest
