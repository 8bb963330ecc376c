#pragma once
// The gameplay manager of the gameplay scene, wired to the parts the scene
// built elsewhere. It makes the switched-off "GamePlayManager" object (the
// router switches it on with a level), the robot's wreck with its sparks, and
// the landing dust; it paints the robot from the robot paints; and it hangs the
// HUD's aim markers on the robot's minigun.

#include "platform/game_object.h"
#include "platform/scene.h"

class GamePlayManager;
class GpUiManager;
class HiestHandler;
class LevelHandler;
class PersonSwitchingHandler;
class TriosLevelHandler;

struct GamePlayRefs {
  sky::GameObject* robot = nullptr;         // built by buildRobot (content/robot/robot_template.h)
  sky::GameObject* playerCamera = nullptr;  // built by buildPlayerCamera or buildCityCamera
  sky::GameObject* fighter = nullptr;
  sky::GameObject* thirdPersonCamera = nullptr;
  GpUiManager* hud = nullptr;
  LevelHandler* levelHandler = nullptr;
  PersonSwitchingHandler* personSwitching = nullptr;
  // The heists whose rescue opens after their shooting stage; empty for a heist the scene lacks.
  HiestHandler* policeHiest = nullptr;
  HiestHandler* museumHiest = nullptr;
  HiestHandler* streetTerrorHiest = nullptr;
  HiestHandler* roofTopHiest = nullptr;
  // The criminal trios; empty for a trio the scene lacks.
  TriosLevelHandler* criminalOnLoose = nullptr;
  TriosLevelHandler* warDogs = nullptr;
  TriosLevelHandler* killingSpree = nullptr;
  // The HUD's minigun markers: the crosshair when idle and when firing, the lock-on
  // scanner and the target-locked sign (the HUD lays them out).
  sky::GameObject* greenCrossHair = nullptr;
  sky::GameObject* redCrossHair = nullptr;
  sky::GameObject* scanner = nullptr;
  sky::GameObject* targetLocked = nullptr;
};

// A reference left empty in `refs` stays empty on the manager, and the scene's
// set-up check reports it.
GamePlayManager& buildGamePlayManager(sky::Scene& scene, const GamePlayRefs& refs);
