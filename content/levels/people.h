#pragma once
// The people of the levels, readable at a glance from the air: the person
// to rescue in orange, criminals in black with red masks, officers in navy,
// firefighters in yellow, paramedics in white, civilians in their own colours.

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

}  // namespace level_parts
