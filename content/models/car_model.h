#pragma once
// The city's cars and the emergency vehicles as models, standing on their
// origin with their nose towards +Z: a body with bonnet and boot, a glass
// cabin between pillars, four wheels with tyres and hubs, bumpers, grille and
// number plates, head and tail lights that glow. Each model's meshes: the
// body, drawn in a paint (carPaint); the glass; the trim (bumpers, liveries,
// ladders) and the wheels, painted from swatches; and the lights, unlit.
// Meshes are made once per kind and shared, so a street of cars costs a few
// calls.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace models {

enum class CarBody { Saloon, Hatchback, Van, Taxi, PoliceCar, FireEngine, Ambulance };

struct CarModel {
  std::shared_ptr<sky::Mesh> body, glass, trim, lights;
  // Drawn with the trim: every wheel in place (a parked car), and one wheel
  // round its own centre, its axle along X, for a car whose wheels turn.
  std::shared_ptr<sky::Mesh> wheels, wheel;
  std::vector<glm::vec3> wheelCentres;  // where each turning wheel goes, on the car's origin
};

const CarModel& carModel(CarBody kind);

struct CarMaterials {
  std::shared_ptr<sky::Material> glass;   // tinted, with a sharp highlight
  std::shared_ptr<sky::Material> trim;    // the trim's swatches
  std::shared_ptr<sky::Material> lights;  // the lights' swatches, unlit
};
const CarMaterials& carMaterials();

// A car paint with a painted-metal highlight, made once per colour.
const std::shared_ptr<sky::Material>& carPaint(glm::vec3 colour);

// The street's car colours (red, blue, yellow, white) and the taxis' yellow.
const std::vector<glm::vec3>& streetCarColours();
inline constexpr glm::vec3 kTaxiYellow{0.95f, 0.75f, 0.08f};

}  // namespace models
