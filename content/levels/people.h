#pragma once
// The people of the levels, readable at a glance from the air and in the
// street: the person to rescue in high-visibility orange, criminals in black
// hoodies and red balaclavas with a gun in hand, officers in light-blue shirts
// and navy peaked caps, firefighters in yellow coats with reflective bands and
// red helmets, paramedics in green with a reflective band, civilians in
// colours of their own.

#include <memory>

#include <glm/glm.hpp>

#include "content/models/person_model.h"
#include "enemies/enemy_ai.h"
#include "platform/animation/animation_clip.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace level_parts {

enum class Look { Victim, Criminal, Officer, Firefighter, Paramedic, Civilian };
enum class Pose { Standing, Lying };

// What a look wears. Civilians come in kCivilianOutfits outfits (`variant`
// wraps round); every other look has one.
inline constexpr int kCivilianOutfits = 6;
const models::Outfit& outfitOf(Look look, int variant = 0);

// A person on their feet (or lying on their back) at `at`, facing `yaw`
// degrees from +z towards +x. The figure hangs under a child named kFigure,
// pivoting at the feet, so a clip can knock the person over; under it the
// body ("Person"), the head and the limbs hang from their joints ("Head",
// "ArmL"/"ArmR" with "ForearmL"/"ForearmR", "LegL"/"LegR" with
// "ShinL"/"ShinR"). Standing, a StrideCycle swings the limbs as whatever
// moves the person carries them along. Everyone of a look (a civilian: of an
// outfit, picked by where they stand) shares the meshes and one material, so
// a crowd costs a draw call per piece of the figure for each outfit.
inline constexpr const char* kFigure = "Figure";
sky::GameObject& person(sky::Scene& scene, sky::GameObject& parent, const char* name, Look look, glm::vec3 at,
                        float yaw = 0, Pose pose = Pose::Standing);

// The person as the robot holds them: lying across its arms, under its torso,
// bent at the hips and knees with the head, arms and shins hanging. Switched
// off until the pick-up swaps it in.
sky::GameObject& personInHand(sky::Scene& scene, sky::GameObject& robot, const char* name, Look look);

// An armed criminal (enemies/armed_criminal.h) dressed as one, with its
// "hit" and "death" clips.
sky::GameObject& armedCriminal(sky::Scene& scene, sky::GameObject& parent, glm::vec3 at, float heading,
                               EnemyAI::Duty duty);

// The clip of someone shot: knocked backwards onto the ground ("GotShot").
std::shared_ptr<const sky::AnimationClip> gotShotClip();

}  // namespace level_parts
