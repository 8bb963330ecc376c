// Cost of the minigun per frame: a frame of the city with the gun firing at a
// locked criminal down a street, beside the same frame with the gun switched
// off, and the gun's one line test on its own.

#include <benchmark/benchmark.h>

#include <memory>

#include "content/city/city_block.h"
#include "hero/shake_camera.h"
#include "platform/animation/animation.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "state/layers.h"
#include "state/tags.h"
#include "weapons/mini_gun_fire_script_handler.h"
#include "weapons/shell_remover_handler.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Street {
  sky::PhysicsWorld world;
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  MiniGun_FireScript_Handler* gun = nullptr;
  glm::vec3 from{0.0f}, to{0.0f};

  explicit Street(bool gunOn) {
    engine.setPrefs(*prefs);
    engine.addService(world, sky::ServicePhase::Simulation);
    engine.registerScene("Street", [this, gunOn](sky::Scene& s) {
      buildCityBlock(s);
      // The robot hovers 12 m over a street and looks down it at a criminal 60 m away.
      sky::GameObject& lens = s.create("Lens");
      auto& shake = lens.add<ShakeCamera>();
      lens.transform().localPosition = from = {0, 12, -30};
      to = glm::vec3(0, 1, 30);
      lens.transform().localRotation = glm::quatLookAtLH(glm::normalize(to - from), glm::vec3(0, 1, 0));
      sky::GameObject& aim = s.create("AimPoint");
      aim.transform().localPosition = from + glm::normalize(to - from) * 150.0f;

      sky::GameObject& shell = s.create("EmptyShell");
      shell.setActive(false);
      shell.layer = kRobotLayer;
      shell.add<sky::Rigidbody>({.mass = 0.02f});
      shell.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = glm::vec3(0.05f)});
      shell.add<ShellRemover_Handler>();

      sky::GameObject& gunObject = s.create("MiniGun");
      gunObject.transform().localPosition = from + glm::vec3(0.5f, -1.5f, 0);
      gun = &gunObject.add<MiniGun_FireScript_Handler>();
      gun->startPosition = &lens;
      gun->aimPoint = &aim;
      gun->emptyshells = &shell;
      gun->emptyShellSpawn_location = &gunObject;
      gun->cam = &shake;
      sky::GameObject& barrel = s.create("Barrel", &gunObject);
      auto spin = std::make_shared<sky::AnimationClip>("Spin", sky::WrapMode::Loop);
      spin->rotationKey("", 0, glm::quat(1, 0, 0, 0))
          .rotationKey("", 0.25, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
      barrel.add<sky::Animation>({.playAutomatically = false}).addClip(spin);
      gun->gun_object = &barrel;
      gunObject.setActive(gunOn);

      sky::GameObject& criminal = s.create("Criminal");
      criminal.tag = tags::kEnemy;
      criminal.layer = kEnemyLayer;
      criminal.transform().localPosition = to;
      criminal.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = {0.8f, 1.8f, 0.8f}});
    });
    engine.loadScene("Street");
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);  // locked on and firing, shells falling
  }
};

void frames(benchmark::State& state, bool gunOn) {
  Street street(gunOn);
  if (gunOn && !street.gun->firing()) state.SkipWithError("the gun is not firing");
  for (auto _ : state) street.engine.frame(kFrame);
}

void BM_StreetFrameGunOff(benchmark::State& state) { frames(state, false); }
void BM_StreetFrameGunFiring(benchmark::State& state) { frames(state, true); }

// The gun's line test alone, down the same street.
void BM_MinigunLineTest(benchmark::State& state) {
  Street street(false);
  const uint32_t mask = allLayersBut(kRobotLayer);
  for (auto _ : state) benchmark::DoNotOptimize(street.world.linecast(street.from, street.to, mask));
}

BENCHMARK(BM_StreetFrameGunOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreetFrameGunFiring)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MinigunLineTest)->Unit(benchmark::kMicrosecond);

}  // namespace
