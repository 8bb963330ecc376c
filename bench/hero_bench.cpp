// Cost of the robot's whole frame: one physics step (the controller's step and
// the physics world's), the animator, and the follow camera, on the ground and
// in flight, over the sandbox's city block.

#include <benchmark/benchmark.h>

#include <memory>

#include "content/city/city_block.h"
#include "content/robot/player_camera.h"
#include "content/robot/robot_template.h"
#include "content/scenes/input_bindings.h"
#include "hero/hero_ctrl.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs.h"
#include "state/input_names.h"
#include "state/tags.h"

namespace {

void BM_HeroFrame(benchmark::State& state) {
  const bool flying = state.range(0) == 1;
  sky::Input input{gameInputBindings()};
  sky::PhysicsWorld physics;
  auto prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  engine.setPrefs(*prefs);
  engine.addService(input, sky::ServicePhase::Input);
  engine.addService(physics, sky::ServicePhase::Simulation);
  engine.registerScene("Hero", [](sky::Scene& s) {
    buildCityBlock(s);
    sky::GameObject& camera = buildPlayerCamera(s);
    buildRobot(s, camera, {.position = {22, 0, -22}});
  });
  engine.loadScene("Hero");
  HeroCtrl& hero = *engine.scene()->findWithTag(tags::kPlayer)->get<HeroCtrl>();
  for (int i = 0; i < 30; ++i) engine.frame(sky::Time::fixedDeltaTime);
  if (flying) {
    hero.StartFlying();
    for (int i = 0; i < 60; ++i) engine.frame(sky::Time::fixedDeltaTime);
  }
  input.setAxis(input_names::kVertical, 0.5f);                   // walking, or flying along the street
  for (auto _ : state) engine.frame(sky::Time::fixedDeltaTime);  // exactly one physics step a frame
  state.SetLabel(hero.PlayerState() ? "flying" : "on the ground");
}
BENCHMARK(BM_HeroFrame)->ArgName("flying")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
