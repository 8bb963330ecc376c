// The timers that take bodies off the street: the melee death handler and the
// two six-second removers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "enemies/destroy_man.h"
#include "enemies/destroy_man_script.h"
#include "enemies/enemy_died.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "state/object_names.h"
#include "tests/support/test_clock.h"

namespace skytest {
namespace {

// A bare engine with in-memory preferences; a test describes its scene in the callback it hands to
// load().
class CleanUp : public testing::Test {
 protected:
  CleanUp() { engine.setPrefs(*prefs); }
  ~CleanUp() override {
    engine.unloadScene();
    // One more frame after the unload lets work left for the next frame finish while the engine
    // and preferences still exist.
    engine.frame(TestClock::kFrame);
  }
  // The callback runs before this returns, so locals it captures by reference are set by then.
  sky::Scene& load(std::function<void(sky::Scene&)> build) {
    engine.registerScene("Yard", std::move(build));
    engine.loadScene("Yard");
    return *engine.scene();
  }

  // Declared before the engine and therefore destroyed after it, since the engine is given a
  // reference to it.
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  TestClock clock{engine};
};

struct FallenCase {
  std::string name;
  const char* objectName;
  bool destroyed;  // otherwise switched off
};

class Fallen : public CleanUp, public testing::WithParamInterface<FallenCase> {};

TEST_P(Fallen, TwoSecondsAfterFallingTheActionsRunAndTheFighterGoes) {
  const FallenCase& c = GetParam();
  EnemyDied* died = nullptr;
  int actions = 0;
  sky::Scene& scene = load([&](sky::Scene& s) {
    died = &s.create(c.objectName).add<EnemyDied>();
    died->OnDead.add([&] { ++actions; });
  });
  // Called directly, without a fight: it only starts the delay, and neither the actions nor the
  // removal may happen at once.
  died->OnDeadHandle(died->gameObject());
  clock.advance(EnemyDied::kDeathDelay - 0.1);
  EXPECT_EQ(actions, 0);
  EXPECT_NE(scene.find(c.objectName), nullptr);
  clock.advance(0.2);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(scene.find(c.objectName), nullptr);
  // find() returns null in both cases; the object count tells a destroyed fighter (0) from one
  // merely switched off (1).
  EXPECT_EQ(scene.objectCount(), c.destroyed ? 0u : 1u);
}

// The cases differ only in the object's name, which decides between destroying and switching off.
INSTANTIATE_TEST_SUITE_P(Cases, Fallen,
                         testing::Values(FallenCase{"ThePlayersOwnFighter",
                                                    object_names::kPlayerMeleeCharacter, true},
                                         FallenCase{"AnOpponent", "Opponent", false}),
                         [](const testing::TestParamInfo<FallenCase>& info) { return info.param.name; });

TEST_F(CleanUp, RemoversSwitchTheirObjectOffAfterSixSecondsAndTheScriptLeavesItsParentWhereItStood) {
  sky::GameObject* body = nullptr;
  sky::GameObject* part = nullptr;
  sky::GameObject* car = nullptr;
  load([&](sky::Scene& s) {
    body = &s.create("Body");
    body->add<DestroyMan>();
    car = &s.create("Car");
    car->transform().localPosition = {10, 0, 0};
    part = &s.create("Door", car);
    part->transform().localPosition = {1, 0.5f, 0};
    part->add<DestroyManScript>();
  });
  // One delay times both removers, checked a tenth of a second before and after it.
  clock.advance(DestroyMan::kDelay - 0.1);
  EXPECT_TRUE(body->activeSelf());
  EXPECT_TRUE(part->activeSelf());
  clock.advance(0.2);
  EXPECT_FALSE(body->activeSelf());
  EXPECT_FALSE(part->activeSelf());
  EXPECT_EQ(part->parent(), nullptr);
  // The car at (10, 0, 0) plus the door's offset of (1, 0.5, 0) gives (11, 0.5, 0): leaving the
  // parent keeps the world position.
  EXPECT_EQ(part->transform().position(), glm::vec3(11, 0.5f, 0));
  EXPECT_TRUE(car->activeSelf());
}

}  // namespace
}  // namespace skytest
