/*
 * Builds seven kinds of vehicle out of boxes, bars, prisms and cylinders, along with the materials
 * that colour them. carModel() looks a kind up in a map; on a miss, make() hands an empty Car to
 * the function for that kind, which adds shapes to its builders, and Car::build() turns each
 * builder into a mesh. Sizes are in metres, with z forward, y up and the road at y = 0. Shapes in
 * the trim and the lights carry only a swatch number, and carMaterials() fills the textures those
 * numbers point into, so the two enums tie both halves together.
 */
#include "content/models/car_model.h"

#include <map>
#include <tuple>
#include <vector>

#include "content/models/shape_builder.h"
#include "content/models/swatches.h"

namespace models {

namespace {

// These values index the colour list in carMaterials() and, through swatchUv(), pick the cell a
// shape is painted from, so a new one needs a colour there and must stay below kSwatches. The
// lights count from 0 as well, in a texture of their own: Tyre and Head are both 0, and only
// trim() and lights() keep them apart.
enum TrimSwatch {
  Tyre,
  Hub,
  Bumper,
  Grille,
  Plate,
  Shutter,
  HiVis,
  Reflective,
  Red,
  PoliceBlue,
  Ladder,
  Black
};
enum LightSwatch { Head, Tail, Amber, BeaconRed, BeaconBlue, TaxiSign };

const glm::vec3 kAcross{1, 0, 0};

// One builder for each mesh, because a mesh is drawn with one material: a shape's look is settled
// by the builder it goes into and, for trim, lights and wheels, by the swatch set just before it.
class Car {
 public:
  CarModel build() {
    // The order must match the fields of CarModel. The first six are pointers of the same type, so
    // two swapped by mistake would still compile and be drawn with the wrong material.
    return {body_.build(),   glass_.build(), trim_.build(), lights_.build(),
            wheels_.build(), wheel_.build(), wheelCentres_};
  }

  // Setting the swatch on every call means a shape never inherits the colour of the one before it.
  shapes::MeshBuilder& trim(TrimSwatch s) { return trim_.swatch(swatchUv(s)); }
  shapes::MeshBuilder& lights(LightSwatch s) { return lights_.swatch(swatchUv(s)); }
  shapes::MeshBuilder& body() { return body_; }
  shapes::MeshBuilder& glass() { return glass_; }

  // Both sides' tyres and hubs on an axle at `z`, the tyres' outer faces at ±outside.
  // The wheel that turns is one tyre round its own centre with a hub on either
  // face, so the same wheel serves both sides; all of a car's axles are alike.
  void axle(float z, float outside, float radius, float width) {
    for (const float side : {-1.0f, 1.0f}) {
      // The centre lies half a width inside the outer face and one radius up, so the wheel just
      // touches the road: the saloon's 0.91 and 0.21 give x = 0.805, and its y is the radius,
      // 0.31.
      const glm::vec3 centre{side * (outside - width / 2), radius, z};
      addWheel(wheels_, centre, radius, width, side);
      wheelCentres_.push_back(centre);
    }
    // True only after the first axle, when two centres are stored, so the turning wheel is built
    // once, from that axle's radius and width. An axle of another size added later would still
    // turn with this wheel.
    if (wheelCentres_.size() == 2)
      for (const float side : {-1.0f, 1.0f}) addWheel(wheel_, glm::vec3(0.0f), radius, width, side);
  }

  // A pair of lamps, mirrored across the middle.
  void lampPair(LightSwatch s, float x, float y, float z, glm::vec3 size) {
    for (const float side : {-1.0f, 1.0f}) lights(s).plate({side * x, y, z}, size, 0.0f);
  }

  // The number plate, bumper and grille at one end (`end` is +1 at the nose).
  void bumper(float end, float z, float width, float y, bool grille) {
    trim(Bumper).plate({0, y, z}, {width, 0.2f, 0.16f}, 0.0f);
    // The bumper is 0.16 deep, so its face is 0.08 out from z; centred at 0.085 and 0.02 thick,
    // the plate is sunk 5 mm into it and stands 15 mm proud.
    trim(Plate).plate({0, y, z + end * 0.085f}, {0.5f, 0.11f, 0.02f}, 0.0f);
    if (grille) trim(Grille).plate({0, y + 0.2f, z - end * 0.02f}, {0.7f, 0.14f, 0.08f}, 0.0f);
  }

  // Pillars on a tapered glass cabin: bars from its sill to its roof line.
  struct Cabin {
    float width, topScale, sill, roof;
    // Half the cabin's width at height y, by the same straight-line taper that prism() gives the
    // glass, so sill and roof must be the lowest and highest y of the glass profile. For the
    // saloon it is 0.8 at the sill (0.86), 0.72 halfway up (1.12) and 0.64 at the roof (1.38).
    float xAt(float y) const { return width / 2 * (1 + (topScale - 1) * (y - sill) / (roof - sill)); }
  };
  // The z values at sill and roof should follow the edge of the glass seen from the side. The
  // extra 0.01 in x sets the bars just outside the pane; `thickness` is their size from front to
  // back.
  void pillar(const Cabin& c, float zSill, float zRoof, float thickness = 0.07f) {
    for (const float side : {-1.0f, 1.0f})
      body_.beam({side * (c.xAt(c.sill) + 0.01f), c.sill + 0.01f, zSill},
                 {side * (c.xAt(c.roof) + 0.01f), c.roof - 0.01f, zRoof}, {0.05f, thickness});
  }

  void mirrors(float x, float y, float z) {
    for (const float side : {-1.0f, 1.0f}) body_.plate({side * x, y, z}, {0.16f, 0.1f, 0.08f}, 0.0f);
  }

 private:
  // Eight-sided tyres, a corner down on the road; the hub on the face at `side`.
  static void addWheel(shapes::MeshBuilder& mesh, glm::vec3 centre, float radius, float width, float side) {
    if (side < 0) mesh.swatch(swatchUv(Tyre)).cylinder(centre, radius, width, kAcross, 8);
    // The hub is 0.03 thick and centred 0.008 beyond the tyre's face, so 7 mm of it is buried and
    // 23 mm shows. Flush with the face, the two surfaces would flicker against each other.
    mesh.swatch(swatchUv(Hub))
        .cylinder(centre + glm::vec3(side * (width / 2 + 0.008f), 0, 0), radius * 0.55f, 0.03f, kAcross, 6);
  }

  shapes::MeshBuilder body_, glass_, trim_, lights_, wheels_, wheel_;
  std::vector<glm::vec3> wheelCentres_;
};

// Saloons, taxis and police cars: 4.2 m, bonnet and boot either side of the cabin.
void saloon(Car& car, CarBody kind) {
  // Profile points are (z, y) pairs running round the side view. The width is 1.74 at the lowest
  // point, y = 0.3, and shrinks to 0.96 of that, about 1.67, at the highest, y = 0.9.
  car.body().prism({0, 0, 0},
                   {{-2.1f, 0.3f},
                    {2.1f, 0.3f},
                    {2.12f, 0.55f},
                    {2.0f, 0.76f},
                    {0.85f, 0.88f},
                    {-1.45f, 0.9f},
                    {-2.05f, 0.84f},
                    {-2.12f, 0.56f}},
                   1.74f, 0.96f);
  const Car::Cabin cabin{1.6f, 0.8f, 0.86f, 1.38f};
  // The sill at 0.86 lies a little below the top of the body there (0.88 to 0.9), so the glass is
  // sunk in and leaves no gap.
  car.glass().prism({0, 0, 0}, {{-1.42f, 0.86f}, {0.88f, 0.86f}, {0.06f, 1.38f}, {-0.96f, 1.38f}},
                    cabin.width, cabin.topScale);
  // The roof starts at 1.36, under the top of the glass at 1.38, and is 0.03 wider than the glass
  // is at its top, so it caps the cabin with a small overhang.
  car.body().prism({0, 0, 0}, {{-0.99f, 1.36f}, {0.1f, 1.36f}, {0.05f, 1.42f}, {-0.95f, 1.42f}},
                   cabin.xAt(1.38f) * 2 + 0.03f, 0.96f);
  car.pillar(cabin, 0.86f, 0.07f);
  car.pillar(cabin, -1.4f, -0.95f, 0.1f);
  car.mirrors(0.86f, 0.98f, 0.72f);
  car.axle(1.32f, 0.91f, 0.31f, 0.21f);
  car.axle(-1.28f, 0.91f, 0.31f, 0.21f);
  car.bumper(1, 2.1f, 1.76f, 0.42f, true);
  car.bumper(-1, -2.1f, 1.76f, 0.42f, false);
  car.lampPair(Head, 0.6f, 0.66f, 2.07f, {0.34f, 0.09f, 0.08f});
  car.lampPair(Tail, 0.63f, 0.7f, -2.09f, {0.3f, 0.1f, 0.06f});
  // Only lights may differ for a taxi, and only lights and trim for a police car: carModel()
  // replaces the other meshes with the saloon's, so anything added to them here for one kind would
  // be lost.
  if (kind == CarBody::Taxi) {
    car.lights(TaxiSign).plate({0, 1.5f, -0.45f}, {0.5f, 0.14f, 0.18f}, 0.02f, {0.8f, 0.7f});
  } else if (kind == CarBody::PoliceCar) {
    // Livery along the flanks, above the wheels, and the light bar on the roof.
    for (const float side : {-1.0f, 1.0f}) {
      // At this height the body is about 0.847 wide to each side. The stripe reaches from 0.843 to
      // 0.873, so its inner face is hidden and its outer one stands clear.
      car.trim(PoliceBlue).plate({side * 0.858f, 0.69f, 0.05f}, {0.03f, 0.1f, 3.7f}, 0.0f);
      car.trim(PoliceBlue).plate({side * 0.85f, 0.8f, 0.05f}, {0.03f, 0.04f, 3.3f}, 0.0f);
    }
    // The roof's top is at 1.42, and each layer starts below the top of the one under it: the
    // panel at 1.415, the black bar at 1.425, the beacons at 1.47. Moving one means moving those
    // above.
    car.trim(PoliceBlue).plate({0, 1.425f, -0.45f}, {0.9f, 0.02f, 0.6f}, 0.0f);
    car.trim(Black).plate({0, 1.45f, -0.45f}, {1.0f, 0.05f, 0.24f}, 0.01f);
    car.lights(BeaconRed).plate({-0.25f, 1.52f, -0.45f}, {0.46f, 0.1f, 0.2f}, 0.02f);
    car.lights(BeaconBlue).plate({0.25f, 1.52f, -0.45f}, {0.46f, 0.1f, 0.2f}, 0.02f);
  }
}

// A hatchback: 3.8 m, the roof running back to a steep tailgate.
void hatchback(Car& car) {
  car.body().prism({0, 0, 0},
                   {{-1.9f, 0.3f},
                    {1.9f, 0.3f},
                    {1.92f, 0.55f},
                    {1.8f, 0.74f},
                    {0.75f, 0.86f},
                    {-1.86f, 0.92f},
                    {-1.93f, 0.6f}},
                   1.72f, 0.96f);
  // As with the saloon, sill and roof repeat the lowest and highest y of the glass below; change
  // them together or the pillars leave the pane.
  const Car::Cabin cabin{1.6f, 0.82f, 0.85f, 1.42f};
  car.glass().prism({0, 0, 0}, {{-1.83f, 0.85f}, {0.78f, 0.85f}, {0.0f, 1.42f}, {-1.66f, 1.42f}}, cabin.width,
                    cabin.topScale);
  car.body().prism({0, 0, 0}, {{-1.7f, 1.4f}, {0.04f, 1.4f}, {0.0f, 1.46f}, {-1.66f, 1.46f}},
                   cabin.xAt(1.42f) * 2 + 0.03f, 0.96f);
  car.pillar(cabin, 0.78f, 0.01f);
  car.pillar(cabin, -0.5f, -0.5f);
  // The rear pillar follows the slope of the tailgate and is 0.22 from front to back, about three
  // times the default.
  car.pillar(cabin, -1.83f, -1.66f, 0.22f);
  car.mirrors(0.85f, 0.97f, 0.66f);
  car.axle(1.2f, 0.9f, 0.3f, 0.2f);
  car.axle(-1.18f, 0.9f, 0.3f, 0.2f);
  car.bumper(1, 1.9f, 1.74f, 0.42f, true);
  car.bumper(-1, -1.9f, 1.74f, 0.42f, false);
  car.lampPair(Head, 0.58f, 0.64f, 1.87f, {0.32f, 0.1f, 0.08f});
  car.lampPair(Tail, 0.66f, 0.82f, -1.89f, {0.18f, 0.2f, 0.06f});
}

// A small delivery van: 4.2 m, tall, a sloping windscreen over a short bonnet.
void van(Car& car) {
  // The outline dents inwards at (1.3, 1.02), where the bonnet meets the windscreen. The end faces
  // are cut into triangles fanning out from the first point, so that point must see all the
  // others; the bottom rear corner does, but starting the list elsewhere could break the sides.
  car.body().prism({0, 0, 0},
                   {{-2.1f, 0.32f},
                    {2.1f, 0.32f},
                    {2.12f, 0.62f},
                    {1.9f, 0.9f},
                    {1.3f, 1.02f},
                    {0.55f, 1.92f},
                    {-2.05f, 1.95f},
                    {-2.1f, 1.9f}},
                   1.8f);
  // The windscreen and the front side windows stand proud of the body's sides and slope.
  car.glass().prism({0, 0, 0}, {{1.28f, 1.06f}, {0.2f, 1.06f}, {0.2f, 1.82f}, {0.63f, 1.84f}}, 1.82f);
  for (const float side : {-1.0f, 1.0f}) {
    // Bars 0.04 thick centred at 0.915 run from 0.895 to 0.935, covering the edge of the glass,
    // which ends at 0.91.
    car.body().beam({side * 0.915f, 1.03f, 1.28f}, {side * 0.915f, 1.87f, 0.6f}, {0.04f, 0.08f});
    car.body().beam({side * 0.915f, 1.05f, 0.2f}, {side * 0.915f, 1.85f, 0.2f}, {0.04f, 0.08f});
    car.trim(Black).plate({side * 0.905f, 0.62f, -0.1f}, {0.02f, 0.1f, 3.9f}, 0.0f);  // the rubbing strip
  }
  car.trim(Black).plate({0, 1.1f, -2.108f}, {0.02f, 1.5f, 0.01f}, 0.0f);  // where the back doors meet
  car.mirrors(0.96f, 1.15f, 1.2f);
  car.axle(1.42f, 0.93f, 0.33f, 0.22f);
  car.axle(-1.38f, 0.93f, 0.33f, 0.22f);
  car.bumper(1, 2.1f, 1.82f, 0.44f, true);
  car.bumper(-1, -2.1f, 1.82f, 0.44f, false);
  car.lampPair(Head, 0.62f, 0.72f, 2.06f, {0.32f, 0.12f, 0.08f});
  car.lampPair(Tail, 0.8f, 0.9f, -2.1f, {0.12f, 0.34f, 0.04f});
}

// The fire engine: 7.5 m, a crew cab in front of the lockers, the ladder on top.
void fireEngine(Car& car) {
  car.body().prism(
      {0, 0, 0}, {{1.9f, 0.55f}, {3.75f, 0.55f}, {3.78f, 1.2f}, {3.6f, 2.45f}, {3.4f, 2.55f}, {1.9f, 2.55f}},
      2.35f);
  car.glass().prism({0, 0, 0}, {{3.75f, 1.5f}, {2.5f, 1.5f}, {2.5f, 2.3f}, {3.63f, 2.35f}}, 2.37f);
  car.body().plate({0, 1.5f, -0.95f}, {2.35f, 1.9f, 5.6f}, 0.05f);
  // Its top, at 0.65, reaches 0.1 into the cab and the lockers, whose floors are at 0.55, and so
  // joins the two blocks.
  car.trim(Black).plate({0, 0.5f, 0}, {2.0f, 0.3f, 7.3f}, 0.0f);  // the chassis
  for (const float side : {-1.0f, 1.0f}) {
    // The shutters are 1.6 long at centres 1.8 apart, which leaves 0.2 of body colour between
    // them.
    for (const float z : {-2.85f, -1.05f, 0.75f})
      car.trim(Shutter).plate({side * 1.18f, 1.58f, z}, {0.02f, 1.3f, 1.6f}, 0.0f);
    car.trim(HiVis).plate({side * 1.185f, 0.72f, 0}, {0.02f, 0.16f, 7.48f}, 0.0f);
    car.trim(Reflective).plate({side * 1.182f, 2.34f, -0.95f}, {0.02f, 0.07f, 5.6f}, 0.0f);
    car.body().plate({side * 1.23f, 2.0f, 3.45f}, {0.06f, 0.32f, 0.14f}, 0.01f);  // mirrors
    // The ladder's rails.
    car.trim(Ladder).beam({side * 0.36f, 2.56f, -3.5f}, {side * 0.36f, 2.56f, 2.9f}, {0.07f, 0.1f});
  }
  // Eleven rungs, from -3.3 to 2.7. The limit of 2.8 falls well short of the next step at 3.3, so
  // rounding that builds up in z can't add or drop one. Their 0.72 spans the rails' centre lines
  // at 0.36 to either side.
  for (float z = -3.3f; z < 2.8f; z += 0.6f)
    car.trim(Ladder).plate({0, 2.56f, z}, {0.72f, 0.04f, 0.05f}, 0.0f);
  for (const float z : {-3.1f, 1.6f}) car.trim(Black).plate({0, 2.5f, z}, {0.9f, 0.08f, 0.2f}, 0.0f);
  car.trim(HiVis).plate({0, 0.72f, 3.79f}, {2.36f, 0.16f, 0.02f}, 0.0f);
  // Three axles give six wheel centres, so code that places turning wheels has to go through
  // wheelCentres and not count on four.
  car.axle(2.6f, 1.2f, 0.5f, 0.3f);
  car.axle(-1.7f, 1.2f, 0.5f, 0.3f);
  car.axle(-2.75f, 1.2f, 0.5f, 0.3f);
  // Placed directly, because bumper() would add a number plate and a grille of fixed size.
  car.trim(Bumper).plate({0, 0.55f, 3.74f}, {2.35f, 0.25f, 0.16f}, 0.04f);
  car.trim(Grille).plate({0, 1.05f, 3.77f}, {1.0f, 0.35f, 0.04f}, 0.0f);
  car.lampPair(Head, 0.85f, 0.95f, 3.77f, {0.3f, 0.16f, 0.06f});
  car.lampPair(Tail, 1.0f, 0.9f, -3.76f, {0.16f, 0.3f, 0.04f});
  car.lights(BeaconBlue).plate({-0.45f, 2.62f, 2.9f}, {0.7f, 0.14f, 0.26f}, 0.03f);
  car.lights(BeaconBlue).plate({0.45f, 2.62f, 2.9f}, {0.7f, 0.14f, 0.26f}, 0.03f);
}

// The ambulance: 5.6 m, a van's cab before a tall box with a cross on every side and on the roof.
void ambulance(Car& car) {
  // This outline dents where the bonnet meets the windscreen too, and again the first point sees
  // all the others.
  car.body().prism({0, 0, 0},
                   {{0.9f, 0.45f},
                    {2.8f, 0.45f},
                    {2.82f, 0.78f},
                    {2.55f, 1.05f},
                    {1.95f, 1.18f},
                    {1.35f, 2.0f},
                    {0.9f, 2.05f}},
                   2.0f);
  car.glass().prism({0, 0, 0}, {{1.935f, 1.22f}, {1.0f, 1.22f}, {1.0f, 1.93f}, {1.415f, 1.93f}}, 2.02f);
  car.body().plate({0, 1.5f, -0.95f}, {2.18f, 2.0f, 3.7f}, 0.06f);
  for (const float side : {-1.0f, 1.0f}) {
    car.trim(Red).plate({side * 1.095f, 1.08f, -0.95f}, {0.02f, 0.22f, 3.7f}, 0.0f);
    car.trim(Red).plate({side * 1.005f, 1.08f, 1.5f}, {0.02f, 0.22f, 1.2f}, 0.0f);
    car.trim(HiVis).plate({side * 1.093f, 2.25f, -0.95f}, {0.02f, 0.1f, 3.7f}, 0.0f);
    // Each cross is two overlapping bars of the same swatch, so their shared middle doesn't show.
    car.trim(Red).plate({side * 1.1f, 1.72f, -1.2f}, {0.02f, 0.5f, 0.16f}, 0.0f);
    car.trim(Red).plate({side * 1.1f, 1.72f, -1.2f}, {0.02f, 0.16f, 0.5f}, 0.0f);
    car.body().plate({side * 1.06f, 1.5f, 1.85f}, {0.06f, 0.28f, 0.12f}, 0.01f);  // mirrors
  }
  car.trim(Red).plate({0, 2.505f, -1.0f}, {0.8f, 0.02f, 0.26f}, 0.0f);
  car.trim(Red).plate({0, 2.505f, -1.0f}, {0.26f, 0.02f, 0.8f}, 0.0f);
  car.trim(Red).plate({0, 1.75f, -2.805f}, {0.45f, 0.14f, 0.02f}, 0.0f);
  car.trim(Red).plate({0, 1.75f, -2.805f}, {0.14f, 0.45f, 0.02f}, 0.0f);
  car.trim(Black).plate({0, 1.3f, -2.81f}, {0.02f, 1.5f, 0.01f}, 0.0f);
  car.axle(1.95f, 1.1f, 0.4f, 0.26f);
  car.axle(-1.8f, 1.1f, 0.4f, 0.26f);
  car.bumper(1, 2.8f, 2.0f, 0.5f, true);
  car.bumper(-1, -2.8f, 2.18f, 0.5f, false);
  car.lampPair(Head, 0.7f, 0.85f, 2.74f, {0.32f, 0.12f, 0.08f});
  car.lampPair(Tail, 0.95f, 1.0f, -2.8f, {0.14f, 0.34f, 0.04f});
  car.lights(BeaconRed).plate({-0.35f, 2.11f, 1.1f}, {0.6f, 0.12f, 0.24f}, 0.03f);
  car.lights(BeaconBlue).plate({0.35f, 2.11f, 1.1f}, {0.6f, 0.12f, 0.24f}, 0.03f);
  for (const float side : {-1.0f, 1.0f})
    car.lights(BeaconBlue).plate({side * 0.92f, 2.54f, 0.78f}, {0.2f, 0.12f, 0.14f}, 0.02f);
}

CarModel make(CarBody kind) {
  Car car;
  // There is no default: a new CarBody without a case here would come out as a car with empty
  // meshes and no wheel centres.
  switch (kind) {
    case CarBody::Saloon:
    case CarBody::Taxi:
    case CarBody::PoliceCar: saloon(car, kind); break;
    case CarBody::Hatchback: hatchback(car); break;
    case CarBody::Van: van(car); break;
    case CarBody::FireEngine: fireEngine(car); break;
    case CarBody::Ambulance: ambulance(car); break;
  }
  return car.build();
}

}  // namespace

const CarModel& carModel(CarBody kind) {
  // A std::map never moves its entries, so the references handed out stay good as more kinds are
  // added.
  static std::map<CarBody, CarModel> made;
  auto found = made.find(kind);
  if (found != made.end()) return found->second;
  CarModel model = make(kind);
  // Taxis and police cars are saloons: the same body and glass, so they are drawn with them.
  if (kind == CarBody::Taxi || kind == CarBody::PoliceCar) {
    // This call may add the saloon to the map, and goes no deeper because a saloon skips this
    // branch. Copying the pointers drops the meshes just built for this kind; the wheel centres
    // need no copying, since saloon() gives the same ones for all three.
    const CarModel& plain = carModel(CarBody::Saloon);
    model.body = plain.body;
    model.glass = plain.glass;
    model.wheels = plain.wheels;
    model.wheel = plain.wheel;
    // The police car keeps its own trim, which holds the livery.
    if (kind == CarBody::Taxi) model.trim = plain.trim;
  }
  return made.emplace(kind, std::move(model)).first->second;
}

const CarMaterials& carMaterials() {
  static const CarMaterials made = [] {
    CarMaterials m;
    m.glass = sky::Material::make({0.13f, 0.17f, 0.22f, 1});
    m.glass->shininess = 0.8f;
    // Slots with no colour of their own stay mid grey here, and white in the lamps' list below.
    std::vector<glm::vec3> trim(kSwatches, glm::vec3(0.5f));
    trim[Tyre] = {0.05f, 0.05f, 0.05f};
    trim[Hub] = {0.7f, 0.72f, 0.75f};
    trim[Bumper] = {0.16f, 0.16f, 0.17f};
    trim[Grille] = {0.06f, 0.06f, 0.07f};
    trim[Plate] = {0.92f, 0.9f, 0.82f};
    trim[Shutter] = {0.74f, 0.76f, 0.78f};
    trim[HiVis] = {0.85f, 0.95f, 0.2f};
    trim[Reflective] = {0.92f, 0.93f, 0.92f};
    trim[Red] = {0.78f, 0.08f, 0.06f};
    trim[PoliceBlue] = {0.1f, 0.22f, 0.68f};
    trim[Ladder] = {0.82f, 0.83f, 0.85f};
    trim[Black] = {0.04f, 0.04f, 0.05f};
    m.trim = sky::Material::make(glm::vec4(1), swatchTexture(trim));
    m.trim->shininess = 0.3f;
    std::vector<glm::vec3> lamps(kSwatches, glm::vec3(1.0f));
    lamps[Head] = {1.0f, 0.97f, 0.85f};
    lamps[Tail] = {0.9f, 0.06f, 0.04f};
    lamps[Amber] = {1.0f, 0.6f, 0.1f};
    lamps[BeaconRed] = {1.0f, 0.15f, 0.1f};
    lamps[BeaconBlue] = {0.2f, 0.45f, 1.0f};
    lamps[TaxiSign] = {1.0f, 0.9f, 0.45f};
    m.lights = sky::Material::make(glm::vec4(1), swatchTexture(lamps));
    m.lights->unlit = true;
    return m;
  }();
  return made;
}

const std::shared_ptr<sky::Material>& carPaint(glm::vec3 colour) {
  // Keyed on the exact float values, so shades that differ in the last digit get separate paints.
  // Each entry is kept until the program ends.
  static std::map<std::tuple<float, float, float>, std::shared_ptr<sky::Material>> made;
  // A colour not seen before gets a null pointer here, which the next lines fill, so callers never
  // receive an empty one.
  auto& paint = made[{colour.r, colour.g, colour.b}];
  if (!paint) {
    paint = sky::Material::make(glm::vec4(colour, 1));
    paint->shininess = 0.5f;
  }
  return paint;
}

const std::vector<glm::vec3>& streetCarColours() {
  static const std::vector<glm::vec3> colours = {
      {0.75f, 0.1f, 0.1f}, {0.1f, 0.3f, 0.7f}, {0.9f, 0.8f, 0.2f}, {0.85f, 0.85f, 0.88f}};
  return colours;
}

}  // namespace models
