#pragma once
// The pieces the levels are staged with, each readable at a glance from the
// air: people (the person to rescue in orange, criminals in black with red
// masks, officers in navy, firefighters in yellow, paramedics in white,
// civilians in their own colours), vehicles (fire engine, ambulance, police
// car), the spots of a rescue with their beacon, fire and smoke, and the
// cut-scene cameras.

#include <memory>

#include <glm/glm.hpp>

#include "enemies/enemy_ai.h"
#include "platform/animation/animation_clip.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace level_parts {

enum class Look { Victim, Criminal, Officer, Firefighter, Paramedic, Civilian };
enum class Pose { Standing, Lying };

// A person on their feet (or lying on their back) at `at`, facing `yaw`
// degrees from +z towards +x. The figure's parts hang under a child named
// kFigure, pivoting at the feet, so a clip can knock the person over.
inline constexpr const char* kFigure = "Figure";
sky::GameObject& person(sky::Scene& scene, sky::GameObject& parent, const char* name, Look look, glm::vec3 at,
                        float yaw = 0, Pose pose = Pose::Standing);

// The person as the robot holds them: lying across its arms, under its torso.
// Switched off until the pick-up swaps it in.
sky::GameObject& personInHand(sky::Scene& scene, sky::GameObject& robot, const char* name, Look look);

// An armed criminal (enemies/armed_criminal.h) dressed as one, with its
// "hit" and "death" clips and a gun in its hands.
sky::GameObject& armedCriminal(sky::Scene& scene, sky::GameObject& parent, glm::vec3 at, float heading,
                               EnemyAI::Duty duty);

// The clip of someone shot: knocked backwards onto the ground ("GotShot").
std::shared_ptr<const sky::AnimationClip> gotShotClip();

enum class Vehicle { FireEngine, Ambulance, PoliceCar };
// A vehicle standing on the street, solid, its roof lights glowing.
sky::GameObject& vehicle(sky::Scene& scene, sky::GameObject& parent, const char* name, Vehicle kind,
                         glm::vec3 at, float yaw = 0);

enum class Spot { PickUp, Safe };
// A spot of a rescue: a trigger volume tall enough to fly into, its beacon
// (first child, named hud_names::kMapMarker) and the ring on the ground the
// trigger hides (second child). Carries no handler: the level adds it.
sky::GameObject& spot(sky::Scene& scene, sky::GameObject& parent, const char* name, Spot kind, glm::vec3 at);

// Flames and the smoke column over them.
sky::GameObject& fire(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                      float size = 1);

// A blast: a ball of fire and sparks while it is on (switched off until then).
sky::GameObject& explosion(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at);

// A camera that takes the frame while it is on (it draws over the player's
// camera), at `eye`, looking at `target`.
inline constexpr int kCutSceneDepth = 10;
sky::GameObject& cutSceneCamera(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 eye,
                                glm::vec3 target, int depth = kCutSceneDepth);

// A child object at a point, for the positions a definition names.
sky::GameObject& point(sky::Scene& scene, sky::GameObject& parent, const char* name, glm::vec3 at,
                       float yaw = 0);

// Switched off at once.
inline sky::GameObject& off(sky::GameObject& object) {
  object.setActive(false);
  return object;
}

// The rotation of a yaw in degrees from +z towards +x.
glm::quat yawRotation(float yaw);

}  // namespace level_parts
