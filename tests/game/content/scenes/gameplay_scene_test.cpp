#include "content/scenes/gameplay_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "content/levels/level_table.h"
#include "gameplay/game_play_manager.h"
#include "hero/person_swap.h"
#include "hero/rescue_triggers.h"
#include "hud/gp_ui_manager.h"
#include "missions/hiest_handler.h"
#include "missions/trios_level_handler.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "shell/game_manager.h"
#include "state/hud_names.h"
#include "state/layers.h"
#include "state/tags.h"
#include "tests/game/gameplay_fixture.h"

namespace skytest {
namespace {

constexpr double kLevelOn = 9;  // the level handler switches the level object on

// The levels built with scenes of their own; `withRescue`: those of them with a
// person to lift.
std::vector<int> builtLevels(bool withRescue = false) {
  std::vector<int> built;
  for (size_t n = 0; n < levelTable().size(); ++n) {
    const LevelEntry& e = levelTable()[n];
    if (e.content && (!withRescue || e.rescue || e.dual)) built.push_back(static_cast<int>(n));
  }
  return built;
}

class GamePlayLevel : public GamePlayFixture {
 protected:
  void open(int level) {
    GameConstants::currentLevel = level;
    GameConstants::PlayLevel = true;
    load();
    levelObject = levels()->child(static_cast<size_t>(level));
  }
  sky::GameObject* levels() { return scene().find("Levels"); }
  // A part of the level being played, switched on or not.
  sky::GameObject& part(const char* name) {
    sky::GameObject* found = levelObject->findChild(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  int activeEnemies() {
    int n = 0;
    for (sky::GameObject* e : scene().findAllWithTag(tags::kEnemy))
      if (e->activeInHierarchy()) ++n;
    return n;
  }
  bool objectiveShown() { return scene().find(hud_names::kObjectiveDialogue) != nullptr; }
  const LevelModel& model(size_t level) { return *levels()->child(level)->get<LevelModel>(); }

  sky::Handle<sky::GameObject> levelObject;
};

TEST_F(GamePlayLevel, EverySceneReferenceIsSetInTheMenusAndInEachBuiltLevel) {
  load();
  EXPECT_EQ(scene().checkSetup(), 0);
  for (const int level : builtLevels()) {
    SCOPED_TRACE(level);
    open(level);
    EXPECT_EQ(scene().checkSetup(), 0);
  }
}

TEST_F(GamePlayLevel, TheContainerHoldsEveryLevelInOrder) {
  open(1);
  ASSERT_EQ(levels()->childCount(), levelTable().size());
  for (size_t n = 0; n < levelTable().size(); ++n) {
    const LevelModel* model = levels()->child(n)->get<LevelModel>();
    ASSERT_NE(model, nullptr) << n;
    EXPECT_EQ(model->objectiveText, levelTable()[n].objective) << n;
    EXPECT_EQ(model->countsInWaves, levelTable()[n].waves) << n;
  }
}

// Every row of the level table holds up in the scene built from it: the people
// its pick-up swaps are there (lying in a level, held hidden on the robot), its
// rescue stage is a heist the gameplay manager holds a handler for (its own,
// where the level builds its heist), its criminal trio is the one the manager
// holds for its kind, and its heist's tune plays a cut-scene track.
TEST_F(GamePlayLevel, EveryLevelsPeopleHeistAndTuneAreInTheScene) {
  open(1);
  const GameManager& router = *scene().find("GameManager")->get<GameManager>();
  const GamePlayManager& manager = *router.gpManager->get<GamePlayManager>();
  ASSERT_TRUE(SoundManager::instance);
  SoundManager& sound = *SoundManager::instance;
  auto cutScenesPlaying = [&] {
    int playing = 0;
    for (const SoundManager::Slot& slot : SoundManager::kSources)
      if (slot.field.starts_with("cutScene") && (sound.*slot.source)->isPlaying()) ++playing;
    return playing;
  };
  auto isUnder = [](const sky::GameObject* object, const sky::GameObject& root) {
    for (; object; object = object->parent())
      if (object == &root) return true;
    return false;
  };

  for (size_t n = 0; n < levelTable().size(); ++n) {
    SCOPED_TRACE(n);
    const LevelEntry& e = levelTable()[n];
    const PersonSwap& swap = model(n).persons;
    size_t named = 0;
    for (const char* name : e.people.lying) {
      if (!name) continue;
      ASSERT_LT(named, swap.lying.size());
      const sky::Handle<sky::GameObject>& lying = swap.lying[named++];
      ASSERT_TRUE(lying) << name;
      EXPECT_EQ(lying->name, name);
      EXPECT_TRUE(isUnder(lying.get(), *levels()));
    }
    EXPECT_EQ(swap.lying.size(), named);
    if (e.people.carried) {
      ASSERT_TRUE(swap.inHand) << e.people.carried;
      EXPECT_EQ(swap.inHand->name, e.people.carried);
      EXPECT_TRUE(isUnder(swap.inHand.get(), *router.character));
      EXPECT_FALSE(swap.inHand->activeSelf());
    } else {
      EXPECT_FALSE(swap.inHand);
    }
    EXPECT_EQ(swap.note, e.people.note ? e.people.note : "");

    EXPECT_EQ(model(n).rescueStage, e.rescueStage);
    if (e.rescueStage != HeistKind::None) {
      const sky::Handle<HiestHandler>* heist = manager.heistHandlerFor(e.rescueStage);
      ASSERT_NE(heist, nullptr);
      // The manager holds a heist of each kind built; a level of that kind opens its own.
      if (e.content) {
        ASSERT_TRUE(*heist);
        EXPECT_EQ((*heist)->gameObject().get<LevelModel>()->rescueStage, e.rescueStage);
        EXPECT_NE(levels()->child(n)->get<HiestHandler>(), nullptr);
      }
    }
    EXPECT_EQ(model(n).trio, e.trio);
    if (e.trio != TrioKind::None) {
      const sky::Handle<TriosLevelHandler>* trio = manager.trioHandlerFor(e.trio);
      ASSERT_NE(trio, nullptr);
      ASSERT_TRUE(*trio);
      EXPECT_EQ(&(*trio)->gameObject(), levels()->child(n));
    }
    if (const auto* heist = levels()->child(n)->get<HiestHandler>()) {
      EXPECT_TRUE(heist->cutSceneTune == e.cutSceneTune);
      EXPECT_EQ(heist->opening, e.heistOpening);
    }
    ASSERT_NE(e.cutSceneTune, nullptr);
    (sound.*e.cutSceneTune)(true);
    EXPECT_EQ(cutScenesPlaying(), 1);
    (sound.*e.cutSceneTune)(false);
    EXPECT_EQ(cutScenesPlaying(), 0);
  }
}

// Level 1: the camera on the ATM for 5 s, then the street until the heist hands over.
TEST_F(GamePlayLevel, TheAtmHeistOpensOnTheMachineThenTheStreetThenFiveGunmen) {
  open(1);
  advance(kLevelOn + 0.1);
  sky::GameObject& atmCamera = part("AtmCamera");
  sky::GameObject& streetCamera = part("StreetCamera");
  EXPECT_TRUE(atmCamera.activeInHierarchy());
  EXPECT_TRUE(streetCamera.activeInHierarchy());
  EXPECT_GT(atmCamera.get<sky::Camera>()->settings().depth,
            streetCamera.get<sky::Camera>()->settings().depth);
  EXPECT_EQ(activeEnemies(), 0);
  advance(5);
  EXPECT_FALSE(atmCamera.activeInHierarchy());
  EXPECT_TRUE(streetCamera.activeInHierarchy());
  EXPECT_FALSE(objectiveShown()) << "the ATM's own hand-over opens nothing";
  advance(2.5);
  EXPECT_FALSE(streetCamera.activeInHierarchy());
  EXPECT_EQ(activeEnemies(), levelTable()[1].criminals);
  EXPECT_TRUE(objectiveShown()) << "the heist opens the objective";
}

// Level 3: the crews and the spot on the roof appear once the opening is over.
TEST_F(GamePlayLevel, TheRooftopFireOpensThePickUpSpotOnTheRoofBesideTheMan) {
  open(3);
  advance(kLevelOn + 0.1);
  sky::GameObject& spot = part("PickUpSpot");
  EXPECT_FALSE(spot.activeInHierarchy());
  EXPECT_TRUE(part("ArrivingFireEngine").activeInHierarchy());
  advance(5);
  EXPECT_TRUE(spot.activeInHierarchy());
  EXPECT_TRUE(part("FireEngine").activeInHierarchy());
  EXPECT_FALSE(part("FireCamera").activeInHierarchy());
  EXPECT_FALSE(part("SafeSpot").activeInHierarchy());  // revealed by the pick-up

  const glm::vec3 at = spot.transform().position();
  EXPECT_GT(at.y, 25);  // on the roof
  const PersonSwap& swap = model(3).persons;
  ASSERT_EQ(swap.lying.size(), 1u);
  ASSERT_TRUE(swap.lying[0]);
  EXPECT_LT(glm::distance(swap.lying[0]->transform().position(), at), 2.0f);
  ASSERT_TRUE(swap.inHand);
  EXPECT_FALSE(swap.inHand->activeSelf());
}

// The heists with a rescue (the two police stations, the museum): an officer is
// shot 2.5 s in, four criminals take over, and the rescue waits for the last of them.
TEST_F(GamePlayLevel, EachHeistShootsItsOfficerAndKeepsThePickUpShutUntilAsked) {
  for (const int level : {8, 9, 10}) {
    SCOPED_TRACE(level);
    open(level);
    advance(kLevelOn + 0.1);
    auto* heist = levelObject->get<HiestHandler>();
    ASSERT_NE(heist, nullptr);
    EXPECT_TRUE(heist->isDualLevel);
    EXPECT_TRUE(heist->OfficerToDie->hasClip("GotShot"));
    advance(2.5);
    EXPECT_TRUE(heist->OfficerToDie->isPlaying("GotShot"));
    advance(4);
    EXPECT_EQ(activeEnemies(), levelTable()[level].criminals);
    const PersonSwap& swap = model(level).persons;
    ASSERT_EQ(swap.lying.size(), 1u);
    ASSERT_TRUE(swap.lying[0]);
    EXPECT_TRUE(swap.lying[0]->activeInHierarchy());
    sky::GameObject& spot = part("PickUpSpot");
    EXPECT_FALSE(spot.activeInHierarchy());
    // The wounded lies by the spot, ahead of the landed robot.
    EXPECT_LT(glm::distance(swap.lying[0]->transform().position(), spot.transform().position()), 2.0f);
    heist->ShowPickingPosition();
    EXPECT_TRUE(spot.activeInHierarchy());
  }
}

// What the rescue spots promise the trigger handlers and the player: a trigger
// to fly into, the beacon first and the ring the trigger hides second.
TEST_F(GamePlayLevel, RescueSpotsCarryTheirTriggerBeaconAndRing) {
  for (const int level : builtLevels(true)) {
    SCOPED_TRACE(level);
    open(level);
    sky::GameObject& pickUp = part("PickUpSpot");
    sky::GameObject& safe = part("SafeSpot");
    ASSERT_NE(pickUp.get<PickUpHandler>(), nullptr);
    // A trio's first victim goes to its drop spot, and its second pick-up leads to the safe spot.
    const bool trio = levelTable()[static_cast<size_t>(level)].trio != TrioKind::None;
    EXPECT_EQ(pickUp.get<PickUpHandler>()->finalSpot.get(), trio ? &part("DropSpot") : &safe);
    if (trio) {
      EXPECT_EQ(part("SecondPickUpSpot").get<PickUpHandler>()->finalSpot.get(), &safe);
    }
    EXPECT_EQ(pickUp.get<PickUpHandler>()->mapPoint.get(), pickUp.child(0));
    EXPECT_NE(safe.get<FinalSpotHandler>(), nullptr);
    for (sky::GameObject* spot : {&pickUp, &safe}) {
      ASSERT_NE(spot->get<sky::BoxCollider>(), nullptr);
      EXPECT_TRUE(spot->get<sky::BoxCollider>()->isTrigger());
      EXPECT_GE(spot->get<sky::BoxCollider>()->size().x, 4.0f);
      EXPECT_EQ(spot->child(0)->name, hud_names::kMapMarker);
      EXPECT_NE(spot->child(1)->get<sky::MeshRenderer>(), nullptr);
    }
    // The robot is placed where the definition says the pick-up is.
    const glm::vec3 defined = levelObject->get<LevelModel>()->pickingPosition->transform().position();
    EXPECT_LT(glm::distance(pickUp.transform().position(), defined), 0.01f);
  }
}

// The real gameplay scene with physics, to check what the robot meets.
class LevelGround : public testing::Test {
 protected:
  LevelGround() {
    GameConstants::reset();
    engine.setPrefs(*prefs);
    engine.addService(physics, sky::ServicePhase::Simulation);
    engine.addService(sounds, sky::ServicePhase::Simulation);
    registerScenes(engine);
  }
  ~LevelGround() override { GameConstants::reset(); }

  // Opens `level` and plays it to its rescue stage; the level object.
  sky::GameObject& openToTheRescue(int level) {
    GameConstants::currentLevel = level;
    GameConstants::PlayLevel = true;
    engine.loadScene("GamePlay");
    clock.advance(kLevelOn + 13);  // every opening is over
    sky::GameObject& object = *engine.scene()->find("Levels")->child(static_cast<size_t>(level));
    if (auto* heist = object.get<HiestHandler>()) heist->ShowPickingPosition();
    clock.frames(2);
    return object;
  }

  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::PhysicsWorld physics;
  sky::SoundLibrary sounds{gameSounds()};
  sky::Engine engine;
  TestClock clock{engine};
};

// Every spot of a rescue is an easy landing: open sky above and a flat, clear
// floor at least 6 m across round its beacon, with nothing solid in the way
// (the criminals of the yard are down by then).
TEST_F(LevelGround, RescueSpotsAreFlatClearLandings) {
  for (const int level : builtLevels(true)) {
    sky::GameObject& object = openToTheRescue(level);
    for (const char* name : {"PickUpSpot", "SafeSpot", "DropSpot", "SecondPickUpSpot"}) {
      SCOPED_TRACE(std::to_string(level) + " " + name);
      const sky::GameObject* spot = object.findChild(name);
      if (!spot) continue;  // a drop and a second pick-up only in the trios
      const glm::vec3 at = spot->transform().position();
      for (const float dx : {-3.0f, 0.0f, 3.0f})
        for (const float dz : {-3.0f, 0.0f, 3.0f}) {
          const glm::vec3 above = at + glm::vec3(dx, 60, dz);
          const auto hit =
              physics.raycast(above, {0, -1, 0}, 70, allLayersBut(kRobotLayer) & allLayersBut(kEnemyLayer));
          ASSERT_TRUE(hit.has_value()) << dx << "," << dz;
          EXPECT_NEAR(hit->point.y, at.y, 0.25f) << dx << "," << dz;
        }
    }
  }
}

// The street rescues end their openings with the person on the ground beside
// the pick-up spot, where the robot lands: the walker knocked down on the
// crossing, the patient by the ambulance, the man pushed off the roof fallen to
// the pavement.
TEST_F(LevelGround, EachStreetRescueLeavesItsPersonLyingBesideThePickUpSpot) {
  struct Case {
    int level;
    const char* camera;
  };
  for (const Case& c : {Case{5, "CrossingCamera"}, Case{6, "AmbulanceCamera"}, Case{7, "PushCamera"}}) {
    SCOPED_TRACE(c.level);
    sky::GameObject& object = openToTheRescue(c.level);
    EXPECT_FALSE(object.findChild(c.camera)->activeSelf());
    const sky::GameObject& spot = *object.findChild("PickUpSpot");
    ASSERT_TRUE(spot.activeSelf());
    const PersonSwap& swap = object.get<LevelModel>()->persons;
    ASSERT_EQ(swap.lying.size(), 1u);
    ASSERT_TRUE(swap.lying[0]);
    EXPECT_TRUE(swap.lying[0]->activeInHierarchy());
    const glm::vec3 person = swap.lying[0]->transform().position(), at = spot.transform().position();
    EXPECT_LT(glm::distance(glm::vec2(person.x, person.z), glm::vec2(at.x, at.z)), 3.5f);
    EXPECT_LT(person.y, 0.5f) << "on the ground";
  }
}

// The rescue of each built level runs through the scene's own wiring: the
// robot reaches the spot, the player presses pick-up, the person on the ground
// becomes the person in the robot's arms, and the safe spot ends the level.
TEST_F(LevelGround, TheRescueSwapsThePersonsAndTheSafeSpotCompletesTheLevel) {
  for (const int level : builtLevels(true)) {
    if (levelTable()[static_cast<size_t>(level)].trio != TrioKind::None) continue;  // two victims: played
    SCOPED_TRACE(level);
    sky::GameObject& object = openToTheRescue(level);
    sky::GameObject& robot = *engine.scene()->findWithTag(tags::kPlayer);
    const PersonSwap& swap = object.get<LevelModel>()->persons;
    ASSERT_EQ(swap.lying.size(), 1u);
    ASSERT_TRUE(swap.lying[0] && swap.inHand);
    sky::GameObject& pickUp = *object.findChild("PickUpSpot");
    sky::GameObject& safe = *object.findChild("SafeSpot");

    robot.transform().setPosition(pickUp.transform().position() + glm::vec3(0, 1, 0));
    clock.advance(0.5);
    ASSERT_TRUE(pickUp.get<PickUpHandler>()->once());
    EXPECT_TRUE(safe.activeSelf());
    ASSERT_TRUE(GpUiManager::instance);
    GpUiManager::instance->pickUpButtonPressed();
    ASSERT_TRUE(clock.advanceUntil(5, [&] { return swap.inHand->activeSelf(); }));
    EXPECT_FALSE(swap.lying[0]->activeSelf());

    clock.advance(3);
    EXPECT_TRUE(engine.scene()->find(hud_names::kFlyButton)) << "the controls are back";
    robot.transform().setPosition(safe.transform().position() + glm::vec3(0, 1, 0));
    clock.advance(0.5);
    EXPECT_TRUE(safe.get<FinalSpotHandler>()->once());
    EXPECT_TRUE(clock.advanceUntil(4, [] { return GameConstants::levelComplete; }));
  }
}

}  // namespace
}  // namespace skytest
