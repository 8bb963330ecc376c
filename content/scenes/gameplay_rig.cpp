/*
 * Creates the level's GamePlayManager and connects it to the objects the scene has already built,
 * passed in as GamePlayRefs. Most references are copied across as they come; the wreck and the
 * landing dust are built here, and the robot's weapons and armour are looked up on the robot.
 */
#include "content/scenes/gameplay_rig.h"

#include "content/robot/robot_jets.h"
#include "content/robot/robot_paints.h"
#include "content/robot/robot_wreck.h"
#include "gameplay/game_play_manager.h"
#include "hero/person_switching_handler.h"
#include "hud/gp_ui_manager.h"
#include "levels/level_handler.h"
#include "missions/hiest_handler.h"
#include "missions/trios_level_handler.h"
#include "weapons/launcher_mechanics_handler.h"
#include "weapons/mini_gun_fire_script_handler.h"

GamePlayManager& buildGamePlayManager(sky::Scene& scene, const GamePlayRefs& refs) {
  sky::GameObject& object = scene.create("GamePlayManager");
  object.setActive(false);  // the router switches it on with a level
  auto& manager = object.add<GamePlayManager>();

  manager.myPlayer = refs.robot;
  manager.playerCam = refs.playerCamera;
  manager.punchingCharacter = refs.fighter;
  manager.thirdPersonCamera = refs.thirdPersonCamera;
  manager.gpUiManager = refs.hud;
  manager.levelHandler = refs.levelHandler;
  manager.personSwitchingHandler = refs.personSwitching;
  manager.policeHiestHandler = refs.policeHiest;
  manager.museumHiestHandler = refs.museumHiest;
  manager.streetTerrorHiestHandler = refs.streetTerrorHiest;
  manager.roofTopHiestHandler = refs.roofTopHiest;
  manager.criminalOnLoose = refs.criminalOnLoose;
  manager.warDogs = refs.warDogs;
  manager.killingSpree = refs.killingSpree;

  manager.robotTextures = robotPaints().robots;
  manager.robotDeathTexture = robotPaints().burntOut;
  sky::GameObject& wreck = buildRobotWreck(scene);
  manager.robotDeathScene = &wreck;
  // The sparks are a child of the wreck, found by the name buildRobotWreck gives them, so both
  // sides must use kWreckSparks.
  manager.flareParticles = wreck.findChild(kWreckSparks);

  // A scene may come without a robot; the armour, dust and weapon fields then keep their defaults.
  if (refs.robot) {
    manager.robotMaterial = robotArmour(*refs.robot);
    manager.dustParticles = &buildLandingDust(scene, *refs.robot);
    // The robot's weapons start switched off, so the search has to include inactive children
    // (true) to find them.
    if (auto* gun = refs.robot->getInChildren<MiniGun_FireScript_Handler>(true)) {
      manager.miniGunFireHandler = gun;
      gun->greenCrossHair = refs.greenCrossHair;
      gun->redCrossHair = refs.redCrossHair;
      gun->scanner = refs.scanner;
      gun->targetLocked = refs.targetLocked;
    }
    manager.rocketLauncherHandler = refs.robot->getInChildren<LauncherMechanics_Handler>(true);
  }
  return manager;
}
