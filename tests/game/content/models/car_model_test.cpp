// The cars and emergency vehicles: their meshes face outwards, their wheels
// stand on the ground, and what is drawn stays within what is solid, so a
// shot that hits paint hits the car.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/levels/vehicles.h"
#include "content/models/car_model.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "tests/game/content/models/mesh_checks.h"

namespace skytest {
namespace {

using models::CarBody;

// Checks the vehicles' meshes as they are built, then the vehicles put together from them. The
// mesh tests take a model straight from carModel, without a scene, and look at winding, ground
// contact, size, sharing and triangle count. The others build a vehicle in a scene of a local
// engine: one compares the box of what is drawn with the box collider, and the last runs frames to
// see a wheel turn and then hold.
struct CarCase {
  std::string name;
  CarBody body;
};

class EveryCar : public ::testing::TestWithParam<CarCase> {};

TEST_P(EveryCar, FacesOutwardsStandsOnItsWheelsAndStaysCheap) {
  const models::CarModel& car = models::carModel(GetParam().body);
  size_t triangles = 0;
  // The mesh of all the wheels counts towards the triangles; the single wheel is checked apart,
  // below, and stays out of the total.
  for (const auto& mesh : {car.body, car.glass, car.trim, car.lights, car.wheels}) {
    ASSERT_NE(mesh, nullptr);
    expectWoundWithNormals(*mesh);
    triangles += mesh->triangleCount();
  }
  ASSERT_NE(car.wheel, nullptr);
  expectWoundWithNormals(*car.wheel);
  EXPECT_NEAR(car.wheels->boundsMin().y, 0.0f, 0.005f) << "the tyres touch the ground";
  // At least four, so a body may have more wheels than that.
  ASSERT_GE(car.wheelCentres.size(), 4u);
  // The wheel's lowest point is measured from its own centre, so it is negative: a centre at 0.3,
  // say, and a low of -0.3 add up to 0, the ground.
  for (const glm::vec3& centre : car.wheelCentres)
    EXPECT_NEAR(centre.y + car.wheel->boundsMin().y, 0.0f, 0.005f) << "a turning wheel touches the ground";
  EXPECT_GT(car.body->boundsMin().y, 0.2f) << "the body clears the ground";
  const bool big = GetParam().body == CarBody::FireEngine || GetParam().body == CarBody::Ambulance;
  EXPECT_LT(triangles, big ? 1500u : 900u);
}

INSTANTIATE_TEST_SUITE_P(Cars, EveryCar,
                         ::testing::Values(CarCase{"Saloon", CarBody::Saloon},
                                           CarCase{"Hatchback", CarBody::Hatchback},
                                           CarCase{"Van", CarBody::Van}, CarCase{"Taxi", CarBody::Taxi},
                                           CarCase{"PoliceCar", CarBody::PoliceCar},
                                           CarCase{"FireEngine", CarBody::FireEngine},
                                           CarCase{"Ambulance", CarBody::Ambulance}),
                         [](const auto& info) { return info.param.name; });

// What a part draws, as the box it fills in its vehicle's space.
struct Extent {
  // Starts inside out, so the first mesh added replaces both corners. If nothing is drawn, high
  // stays below low and the test's check on the span fails.
  glm::vec3 low{1e9f}, high{-1e9f};
  // Adds up local positions down the tree: a child at 0.5 under a part at 1 lands at 1.5. Each
  // part's own scale is applied to its mesh, but no rotation and no parent's scale, so the box
  // holds for trees that have neither.
  void add(const sky::GameObject& part, glm::vec3 offset = glm::vec3(0.0f)) {
    const glm::vec3 at = offset + part.transform().localPosition;
    if (const auto* drawn = part.get<sky::MeshRenderer>()) {
      const glm::vec3 scale = part.transform().localScale;
      low = glm::min(low, at + drawn->mesh()->boundsMin() * scale);
      high = glm::max(high, at + drawn->mesh()->boundsMax() * scale);
    }
    for (const sky::GameObject* child : part.children()) add(*child, at);
  }
};

struct VehicleCase {
  std::string name;
  level_parts::Vehicle kind;
};

class EveryVehicle : public ::testing::TestWithParam<VehicleCase> {};

TEST_P(EveryVehicle, IsDrawnWithinItsCollider) {
  sky::Engine engine;
  engine.registerScene("Street", [&](sky::Scene& scene) {
    sky::GameObject& v =
        level_parts::vehicle(scene, scene.create("Street"), "V", GetParam().kind, glm::vec3(0));
    const sky::BoxCollider::Settings solid = v.get<sky::BoxCollider>()->settings();
    Extent drawn;
    // Begins at the children, so the vehicle's own position stays out of the sum and the box is in
    // the same space as the collider's centre.
    for (const sky::GameObject* part : v.children()) drawn.add(*part);
    const glm::vec3 low = solid.center - solid.size / 2.0f, high = solid.center + solid.size / 2.0f;
    // Mirrors and beacons may stand a hand's width proud.
    constexpr float kProud = 0.12f;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GT(drawn.low[axis], low[axis] - kProud) << "axis " << axis;
      EXPECT_LT(drawn.high[axis], high[axis] + kProud) << "axis " << axis;
      // The reverse check: the collider may not be much larger than the picture. A collider 2 wide
      // needs more than 1.7 of drawing across it.
      EXPECT_GT(drawn.high[axis] - drawn.low[axis], (high[axis] - low[axis]) * 0.85f) << "axis " << axis;
    }
  });
  // Loading runs the builder above, and the expectations with it.
  engine.loadScene("Street");
}

INSTANTIATE_TEST_SUITE_P(Vehicles, EveryVehicle,
                         ::testing::Values(VehicleCase{"FireEngine", level_parts::Vehicle::FireEngine},
                                           VehicleCase{"Ambulance", level_parts::Vehicle::Ambulance},
                                           VehicleCase{"PoliceCar", level_parts::Vehicle::PoliceCar}),
                         [](const auto& info) { return info.param.name; });

TEST(StreetCars, FitTheParkingBoxAndShareTheSaloonsBody) {
  for (const CarBody body : {CarBody::Saloon, CarBody::Hatchback, CarBody::Van, CarBody::Taxi}) {
    const auto& car = models::carModel(body);
    for (const auto& mesh : {car.body, car.glass, car.trim, car.wheels}) {
      // The box reaches 0.95 to each side and 2.1 to each end, with 0.1 to spare, so a mesh may
      // reach 1.05 and 2.2 from the middle.
      EXPECT_LT(mesh->boundsMax().x, 0.95f + 0.1f);
      EXPECT_GT(mesh->boundsMin().x, -0.95f - 0.1f);
      EXPECT_LT(mesh->boundsMax().z, 2.1f + 0.1f);
      EXPECT_GT(mesh->boundsMin().z, -2.1f - 0.1f);
    }
  }
  // These compare pointers: the mesh must be the very same object, and an equal copy would fail.
  EXPECT_EQ(models::carModel(CarBody::Taxi).body, models::carModel(CarBody::Saloon).body);
  EXPECT_EQ(models::carModel(CarBody::PoliceCar).glass, models::carModel(CarBody::Saloon).glass);
}

// A car driving at 6 m/s on wheels of radius r turns them 6 / r radians a
// second, the tops going forwards; held, they keep their place.
TEST(StreetCars, TheirWheelsRollForwardsAtTheCarsPaceAndHoldWhenStopped) {
  sky::Engine engine;
  sky::GameObject* car = nullptr;
  engine.registerScene("Street", [&](sky::Scene& scene) {
    car = &level_parts::streetCar(scene, scene.create("Street"), "Car", CarBody::Saloon, {1, 0, 0},
                                  glm::vec3(0));
  });
  engine.loadScene("Street");
  const auto spinners = level_parts::wheelSpinners(*car);
  ASSERT_EQ(spinners.size(), 1u);
  // Setting the pace must not start the wheels; the check before play() holds it to that.
  level_parts::setWheelPace(*car, 6);
  const sky::GameObject& wheel = *car->findChild(level_parts::kWheels)->children().front();
  // The wheel stands on the ground, so the height of its centre is its radius.
  const float radius = wheel.transform().localPosition.y;
  EXPECT_FALSE(spinners[0]->isPlaying()) << "still until it plays";
  spinners[0]->play();
  const double seconds = 0.05;  // well under a quarter turn
  // Five frames of 0.01 s, so the turn has to add up from frame to frame.
  for (int i = 0; i < 5; ++i) engine.frame(seconds / 5);
  const glm::vec3 top = wheel.transform().localRotation * glm::vec3(0, 1, 0);
  // Measured from straight up towards +z, the angle is 0 at rest and grows as the top rolls
  // forwards. With a radius of 0.3, say, 6 * 0.05 / 0.3 is 1 radian, well short of the half turn
  // where atan2 wraps.
  EXPECT_NEAR(std::atan2(top.z, top.y), 6 * seconds / radius, 0.02)
      << "the top rolled forwards, at the car's pace";
  spinners[0]->stop();
  // A copy, not a reference, so the frame that follows cannot change it.
  const glm::quat held = wheel.transform().localRotation;
  engine.frame(0.02);
  EXPECT_EQ(wheel.transform().localRotation, held);
}

}  // namespace
}  // namespace skytest
