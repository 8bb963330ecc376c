/*
 * Builds a level in code and steps it by a test clock, so that a case can raise a channel and read
 * the outcome from the manager, the HUD or the robot. The constructor only connects the services
 * and registers the scenes; start() loads the level, which runs build() and fills the raw pointers
 * at the end of the class. Those point into the scene, so they are null before start() and out of
 * date once another scene is loaded. What a level number means is settled in define(), and the
 * cases' targets, waves and rescue stages rest on it.
 */
#pragma once
// A level as the router opens it, around the real robot and the real gameplay
// manager built by the scene's rig: a ground, the sound manager, the level
// container with the definitions the cases need, the HUD, the person swap, the
// heists whose rescue a dual level opens, a fighter and its camera. start(N)
// loads it for level N and switches the manager on after the level handler and
// the HUD, as the router does.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/sound_manager.h"
#include "content/hud/hud_layout.h"
#include "content/robot/player_camera.h"
#include "content/robot/robot_shield.h"
#include "content/robot/robot_template.h"
#include "content/scenes/gameplay_rig.h"
#include "content/scenes/input_bindings.h"
#include "content/sounds/game_sounds.h"
#include "content/sounds/sound_rig.h"
#include "gameplay/game_play_manager.h"
#include "hero/hero_controller_extension.h"
#include "hero/hero_ctrl.h"
#include "hero/person_switching_handler.h"
#include "hud/gp_ui_manager.h"
#include "levels/level_handler.h"
#include "levels/level_model.h"
#include "missions/hiest_handler.h"
#include "platform/animation/animation.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs.h"
#include "platform/ui/text.h"
#include "state/game_constants.h"
#include "state/tags.h"
#include "tests/support/test_clock.h"

namespace skytest {

class ManagerFixture : public testing::Test {
 protected:
  static constexpr int kTarget = 4;  // criminals of the shooting and dual levels but level 1
  static constexpr int kLevel1Target = 5;
  static constexpr int kCoinsPerWave = 20;  // level 17's

  ManagerFixture() {
    // These values are shared by the whole program and outlive a case, so they are reset here and
    // again at the end. Otherwise a level completed in one case would still be complete in the
    // next.
    GameConstants::reset();
    engine.setPrefs(*prefs);
    engine.addService(input, sky::ServicePhase::Input);
    engine.addService(world, sky::ServicePhase::Simulation);
    engine.addService(sounds, sky::ServicePhase::Simulation);
    // Only registered here: build() runs when start() loads the scene, and by then every member of
    // the fixture exists.
    engine.registerScene("Level", [this](sky::Scene& s) { build(s); });
    // An empty scene is enough, since the cases check only that the game arrives there, by its
    // name.
    engine.registerScene("Loading", [](sky::Scene&) {});
  }
  ~ManagerFixture() override {
    // The scene goes first, while the engine and its services still stand, and the frame after it
    // lets the removal finish. The time scale is set back because a case may stop in the middle of
    // a slow-motion finish.
    engine.unloadScene();
    engine.frame(TestClock::kFrame);
    engine.setTimeScale(1);
    GameConstants::reset();
  }

  void start(int level) {
    // Set before the load, so that everything in the scene finds the right level from its first
    // moment.
    GameConstants::currentLevel = level;
    engine.loadScene("Level");
    // Checked before the HUD and the manager are switched on, so a missing reference is reported
    // as such and not as some later failure.
    EXPECT_EQ(engine.scene()->checkSetup(), 0) << "the rig sets every reference of the manager";
    hud->gameObject().setActive(true);
    manager->gameObject().setActive(true);
  }

  // Which kind a level of this fixture is.
  static void define(LevelModel& model, int level) {
    switch (level) {
      case 1:
        model.isShootingLevel = true;
        model.criminalCount = kLevel1Target;
        break;
      // Level 7 shares this block but has no rescue stage below, which makes it the dual level
      // whose last kill opens nothing.
      case 7:
      case 8:
      case 9:
      case 10:
      case 12:
      case 13:
        model.isDualLevel = true;
        model.criminalCount = kTarget;
        break;
      case 11:
        model.isFightingLevel = true;
        model.enemiesCount = 1;
        break;
      case 17:
        // No criminal count is given here: a case with waves announces each target itself. The
        // wave's pay is set so that it can be checked in coins.
        model.isShootingLevel = true;
        model.countsInWaves = true;
        model.coinsPerWave = kCoinsPerWave;
        model.battle = BattleKind::RobotBattle;
        break;
      // Takes every number not named above, such as 3, which the flight cases use because it
      // announces no kill target.
      default: model.isRescueLevel = true; break;
    }
    switch (level) {  // the heists whose pick-up stage the last kill opens
      // Levels 8 and 9 share one kind of heist. A case that must tell the two stations apart gives
      // the level a HiestHandler of its own.
      case 8:
      case 9: model.rescueStage = HeistKind::Police; break;
      case 10: model.rescueStage = HeistKind::Museum; break;
      case 12: model.rescueStage = HeistKind::StreetTerror; break;
      case 13: model.rescueStage = HeistKind::RoofTop; break;
      default: break;
    }
    model.objectiveText = "Objective of level " + std::to_string(level);
  }

  // Makes a bare marker with a place and a heading; turn is in degrees about the vertical axis.
  // Both are local to the parent if there is one.
  sky::GameObject& point(sky::Scene& s, const char* name, sky::GameObject* parent, glm::vec3 at,
                         float turn = 0) {
    sky::GameObject& p = s.create(name, parent);
    p.transform().localPosition = at;
    p.transform().localRotation = glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0));
    return p;
  }

  HiestHandler* heist(sky::Scene& s, const char* name) {
    sky::GameObject& object = s.create(name);
    // Switched off before the handler is added, so that the heist does not start when it is made.
    object.setActive(false);
    auto& handler = object.add<HiestHandler>();
    handler.isDualLevel = true;
    // Made beside the heist and not under it, so the spot can be seen once it is switched on, even
    // while the heist's own object is off.
    handler.pickingPosition = &s.create(std::string(name) + "PickUp");
    handler.pickingPosition->setActive(false);
    // Its staging is never played here: stand-ins, switched off with it.
    for (auto* part : {&handler.cutSceneCam, &handler.dummyCriminals, &handler.realCriminals,
                       &handler.dummyOfficers, &handler.realOfficers})
      *part = &s.create("Staging", &object);
    handler.OfficerToDie = &s.create("Officer", &object).add<sky::Animation>();
    return &handler;
  }

  // The order follows what each part needs: the robot takes the camera, the HUD takes the robot
  // and its shield, and the manager comes last because it refers to all of them.
  void build(sky::Scene& s) {
    buildSoundManager(s);
    sky::GameObject& ground = s.create("Ground");
    ground.add<sky::BoxCollider>(sky::BoxCollider::Settings{.size = {400, 1, 400}, .center = {0, -0.5f, 0}});

    sky::GameObject& levels = s.create("Levels");
    levelHandler = &levels.add<LevelHandler>();
    // Starts at 0 so that the child's index equals the level number. Cases rely on this when they
    // call child(3) or child(9), so nothing else may be put under "Levels" before these.
    for (int n = 0; n <= 17; ++n) {
      sky::GameObject& level = s.create("Level" + std::to_string(n), &levels);
      level.setActive(false);
      auto& model = level.add<LevelModel>();
      define(model, n);
      model.startPosition = &point(s, "StartPosition", &level, {5, 0, 5}, 90);
      model.pickingPosition = &point(s, "PickUpPosition", &level, {30, 0, 40}, 45);
    }

    camera = &buildPlayerCamera(s);
    robot = &buildRobot(s, *camera);
    // The shield's parts belong to the robot but are worked by the HUD, so they are looked up
    // between building the two.
    const RobotShieldParts shield = robotShieldParts(*robot);
    hud = &buildGameplayHud(s, {.player = robot,
                                .shield = shield.shield,
                                .arm_shield = shield.arm_shield,
                                .back_shield = shield.back_shield,
                                .robot_shield = shield.robot_shield,
                                .shieldParticles = shield.shieldParticles});
    // The sights are part of the HUD, and the manager needs them too, so they are fetched here and
    // handed on below.
    const MinigunSights sights = minigunSights(*hud);
    fighter = &s.create("Fighter");
    // The fighter carries the player's tag but is switched off, as is its camera; a fighting level
    // is expected to bring them in.
    fighter->tag = tags::kPlayer;
    fighter->setActive(false);
    fighterCamera = &s.create("ThirdPersonCamera");
    fighterCamera->setActive(false);
    persons = &s.create("PersonSwitching").add<PersonSwitchingHandler>();
    police = heist(s, "PoliceHeist");
    museum = heist(s, "MuseumHeist");
    streetTerror = heist(s, "StreetTerrorHeist");
    roofTop = heist(s, "RoofTopHeist");

    manager = &buildGamePlayManager(s, {.robot = robot,
                                        .playerCamera = camera,
                                        .fighter = fighter,
                                        .thirdPersonCamera = fighterCamera,
                                        .hud = hud,
                                        .levelHandler = levelHandler,
                                        .personSwitching = persons,
                                        .policeHiest = police,
                                        .museumHiest = museum,
                                        .streetTerrorHiest = streetTerror,
                                        .roofTopHiest = roofTop,
                                        .greenCrossHair = sights.greenCrossHair.get(),
                                        .redCrossHair = sights.redCrossHair.get(),
                                        .scanner = sights.scanner.get(),
                                        .targetLocked = sights.targetLocked.get()});
  }

  HeroCtrl* hero() const { return robot->get<HeroCtrl>(); }
  HeroControllerExtension* extension() const { return robot->get<HeroControllerExtension>(); }
  SoundManager& soundManager() const { return *SoundManager::instance; }
  void advance(double seconds) { clock.advance(seconds); }
  template <class Done>
  bool advanceUntil(double seconds, Done done) {
    // The time is a limit and not a wait. The result says whether the condition came true, so a
    // case should assert it before going on.
    return clock.advanceUntil(seconds, done);
  }

  // The services and the prefs are declared before the engine that refers to them. Members are
  // destroyed in reverse order, so the engine goes first and never outlives what it uses.
  sky::PhysicsWorld world;
  sky::Input input{gameInputBindings()};
  sky::SoundLibrary sounds{gameSounds()};
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  TestClock clock{engine};

  LevelHandler* levelHandler = nullptr;
  GpUiManager* hud = nullptr;
  sky::GameObject* camera = nullptr;
  sky::GameObject* robot = nullptr;
  sky::GameObject* fighter = nullptr;
  sky::GameObject* fighterCamera = nullptr;
  PersonSwitchingHandler* persons = nullptr;
  HiestHandler *police = nullptr, *museum = nullptr, *streetTerror = nullptr, *roofTop = nullptr;
  GamePlayManager* manager = nullptr;
};

}  // namespace skytest
