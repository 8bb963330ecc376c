#pragma once
// The parts of an armed criminal on one object: a kinematic rigid body (one
// body, so its death is counted), an upright capsule to be hit on, its gun
// (NPCAttack), its mind (EnemyAI) and its hit points (CharacterDamage), all
// with their defaults; tagged "Enemy" on the enemy layer. Scenes add its looks
// and tune its settings.
//
// The body is kinematic: a criminal is moved by code (its walker), is not
// knocked over by the robot landing beside it or by debris, still pushes loose
// bodies out of its way, and costs the simulation nothing while it stands.

#include <glm/glm.hpp>

#include "enemies/enemy_ai.h"
#include "platform/game_object.h"
#include "platform/scene.h"

struct ArmedCriminalSetup {
  glm::vec3 position{0.0f};
  float heading = 0;  // degrees about the vertical; 0 faces +z
  EnemyAI::Duty duty = EnemyAI::Duty::Idle;
};

inline constexpr float kCriminalHeight = 1.8f;
inline constexpr float kCriminalRadius = 0.35f;

sky::GameObject& makeArmedCriminal(sky::Scene& scene, const ArmedCriminalSetup& setup = {},
                                   sky::GameObject* parent = nullptr);
