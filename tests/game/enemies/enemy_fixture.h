#pragma once
// A street for armed criminals: a floor, a wall that blocks sight, the robot's
// stand-in (tagged "Player", with the robot's health on a
// HeroControllerExtension, a kinematic body and a capsule), the HUD for its
// shield, and one criminal at the origin facing +z towards the robot 20 m
// ahead. The robot's hits from enemy guns reach its health through a handler
// on ConsumePlayerHealth, as the gameplay manager's would.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/hud/hud_layout.h"
#include "enemies/armed_criminal.h"
#include "enemies/character_damage.h"
#include "enemies/enemy_ai.h"
#include "enemies/npc_attack.h"
#include "enemies/npc_registry.h"
#include "hero/hero_controller_extension.h"
#include "hud/gp_ui_manager.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "platform/subscriptions.h"
#include "platform/ui/text.h"
#include "state/game_constants.h"
#include "state/layers.h"
#include "state/tags.h"
#include "tests/support/test_clock.h"

namespace skytest {

class EnemyFixture : public testing::Test {
 protected:
  EnemyFixture() {
    GameConstants::reset();
    NpcRegistry::reset();
    engine.setPrefs(*prefs);
    engine.addService(world, sky::ServicePhase::Simulation);
    engine.registerScene("Street", [this](sky::Scene& s) { build(s); });
  }
  ~EnemyFixture() override {
    subscriptions.clear();
    engine.unloadScene();
    engine.frame(TestClock::kFrame);
    NpcRegistry::reset();
    GameConstants::reset();
  }

  // Extra parts of a case's scene, made after the street.
  virtual void addParts(sky::Scene&) {}

  void build(sky::Scene& s) {
    sky::GameObject& floor = s.create("Floor");
    floor.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = {200, 1, 200}, .center = {0, -0.5f, 0}});
    wall = &s.create("Wall");
    wall->transform().localPosition = {-10, 2, 10};  // off to the side until a case moves it
    wall->add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = {6, 4, 0.5f}});
    wall->setActive(false);

    robot = &s.create("Robot");
    robot->tag = tags::kPlayer;
    robot->layer = kRobotLayer;
    robot->transform().localPosition = {0, 0, 20};
    robot->add<sky::Rigidbody>({.useGravity = false, .isKinematic = true});
    robot->add<sky::CapsuleCollider>({.radius = 0.6f, .height = 2.4f, .center = {0, 1.2f, 0}});
    auto& health = robot->add<HeroControllerExtension>();
    health.healthLeft = health.totalHealth = 1000;
    health.miniGun = &s.create("MiniGun", robot);
    health.rocketLauncher = &s.create("RocketLauncher", robot);

    hud = &buildGameplayHud(s);
    hud->gameObject().setActive(true);
    criminal = &makeArmedCriminal(s);
    addParts(s);
  }

  void load() {
    engine.loadScene("Street");
    damage = criminal->get<CharacterDamage>();
    ai = criminal->get<EnemyAI>();
    gun = criminal->get<NPCAttack>();
    health = robot->get<HeroControllerExtension>();
  }
  // The gameplay manager's part: enemy shots lower the robot's health.
  void forwardShotsToTheRobot() {
    subscriptions.add<&EnemyFixture::onShot>(NPCAttack::ConsumePlayerHealth, this);
  }
  void countKills() { subscriptions.add<&EnemyFixture::onKill>(CharacterDamage::EnemyKilled, this); }
  void onShot(float amount) {
    shots.push_back(amount);
    health->ApplyDamage(amount);
  }
  void onKill() { ++kills; }

  // A hit from the robot's weapons, as they make it.
  void hit(float amount, sky::GameObject* target = nullptr) {
    CharacterDamage::applyTo(target ? *target : *criminal,
                             Hit{.damage = amount, .attacker = &robot->transform()});
  }
  void advance(double seconds) { clock.advance(seconds); }

  sky::PhysicsWorld world;
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  TestClock clock{engine};
  sky::Subscriptions subscriptions;
  sky::GameObject* robot = nullptr;
  sky::GameObject* wall = nullptr;
  sky::GameObject* criminal = nullptr;
  GpUiManager* hud = nullptr;
  CharacterDamage* damage = nullptr;
  EnemyAI* ai = nullptr;
  NPCAttack* gun = nullptr;
  HeroControllerExtension* health = nullptr;
  std::vector<float> shots;
  int kills = 0;
};

}  // namespace skytest
