#pragma once
// The hub of a running level. It listens to the channels of the level handler,
// the dialogs, the HUD, the robot, the rescue spots, the weapons, the enemies
// and the mission scenarios, and turns each event into calls on the robot, the
// HUD, the weapons, the level handler and the mission handlers. The one rule it
// owns is the kill counter: the kills of the current stage against its target.
//
// The handlers live in four files: the wiring and the start of a level
// (game_play_manager.cpp), health, warning and death (game_play_health.cpp),
// weapons, kills and leaving a level (game_play_combat.cpp), and flight,
// rescue and landing (game_play_flight.cpp).
//
// Every reference is checked when the scene is built; one that goes missing
// while the level runs (the heist handler a level does not carry, a hit on an
// object without hit points) is skipped with one log line.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/level_kind.h"
#include "missions/battle_kind.h"
#include "missions/heist_kind.h"
#include "missions/trio_kind.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/sequence.h"
#include "platform/setup_check.h"
#include "platform/subscriptions.h"
#include "platform/transform.h"

class GpUiManager;
class HeroCamera;
class HeroControllerExtension;
class HeroCtrl;
class HiestHandler;
class HomingMissile_Launcher;
class LauncherMechanics_Handler;
class LevelHandler;
class LevelModel;
class MiniGun_FireScript_Handler;
class PersonSwitchingHandler;
class RobotBattleHandler;
class ShakeCamera;
class TriosLevelHandler;

class GamePlayManager : public sky::Component {
 public:
  static constexpr double kSlowMotion = 0.3;
  static constexpr double kSlowMotionFinish = 1.3;  // game seconds from the last kill to the dialog
  static constexpr double kFirstEnemyBar = 10;      // the kill counter's first showing
  static constexpr float kHealthPerWaveKill = 10;
  static constexpr int kMinMinigunDamage = 3, kMaxMinigunDamage = 7;  // both included
  static constexpr float kRocketDamage = 200;
  static constexpr double kWarningBlink = 0.75;  // each half of the low-health blink
  static constexpr double kWarningBeep = 10;     // the beep's longest run per warning
  static constexpr double kSparksTime = 4, kFailDialogDelay = 2;
  static constexpr double kEquipPulse = 0.1;
  static constexpr float kLandingShake = 0.2f;
  static constexpr double kDustTime = 0.5;

  // The scene's parts.
  sky::Handle<sky::GameObject> myPlayer;           // the flying robot
  sky::Handle<sky::GameObject> punchingCharacter;  // the fighter; found by the "Player" tag when gone
  sky::Handle<sky::GameObject> playerCam;          // the robot's camera rig (its lens shakes)
  sky::Handle<sky::GameObject> thirdPersonCamera;  // the fighter's camera
  sky::Handle<sky::GameObject> dustParticles;      // shown for a moment on landing
  sky::Handle<MiniGun_FireScript_Handler> miniGunFireHandler;
  sky::Handle<LauncherMechanics_Handler> rocketLauncherHandler;  // empty: the rocket button only logs
  sky::Handle<GpUiManager> gpUiManager;
  sky::Handle<PersonSwitchingHandler> personSwitchingHandler;
  sky::Handle<LevelHandler> levelHandler;
  // The robot's paint: its armour material shows robotTextures[currentRobot],
  // or robotDeathTexture when burnt out (and in the dark half of the low-health blink).
  std::vector<std::shared_ptr<sky::Texture>> robotTextures;
  std::shared_ptr<sky::Material> robotMaterial;
  std::shared_ptr<sky::Texture> robotDeathTexture;
  sky::Handle<sky::GameObject> robotDeathScene;  // the wreck that replaces a destroyed robot
  sky::Handle<sky::GameObject> flareParticles;   // the wreck's sparks
  // The heists whose rescue stage opens when the shooting stage is won, one per HeistKind.
  sky::Handle<HiestHandler> policeHiestHandler, museumHiestHandler, streetTerrorHiestHandler,
      roofTopHiestHandler;
  // The robot battles whose next wave comes when a wave is down: levels 17, 18, 19, and the rest.
  sky::Handle<RobotBattleHandler> robotBattleHandler, prisonEscapeHandler, gangChaosHandler,
      scientificExperimentHandler;
  // The criminal trios, one per TrioKind: a drop hands over to the level's trio, and its last kill
  // opens the trio's second rescue.
  sky::Handle<TriosLevelHandler> criminalOnLoose, warDogs, killingSpree;

  // The start of a level.
  void SetLevelType(int type);  // a LevelKind's number, as the level handler announces it
  void SetPickUpPosition(sky::Transform& position);
  void ShowWeaponary();
  void SetStartPosition(sky::Transform& position);
  void ShowLevelObjective();
  void TutuorialEnd();  // the tutorial reports its end
  void SetLevelObjectiveText(const std::string& text);
  void ShowControls(sky::GameObject& dialogueReference);

  // Health, warning and death.
  void ConsumePlayerHealth(float damage);
  void NormalizedHealthLeft(float healthLeft);
  void ShowWarning();
  void CancelWarning();
  void OnRobotDied();

  // Weapons, kills, the end of a level.
  void OnFirePressed(bool check);
  void OnRocketFirePressed();
  void OnEquipWeaponPressed();
  void SetYAxis(int minY, int maxY);
  void GunBulletsFired(sky::GameObject& enemy);
  void SetRocketButton(bool check);
  void RocketFired(sky::GameObject& enemy, HomingMissile_Launcher& referenceObject);
  void RocketHitArea(sky::GameObject& volume);  // an enemy's rocket volume, on the enemy or below it
  void SetEnemiesToKill(int enemyCount);
  void EnemyKilled();
  void LevelCompleteHandler();
  void OnNextPressed();
  void OnRestartPressed();

  // Flight, rescue, landing.
  void OnFlyPressed();
  void StopRobotFlying();
  void RobotFlyingStopped();
  void DisableJoyStick();
  void OnPickUpPressed();
  void OnPickingPosition();
  void OnSetPosition();
  void HasPickedUpPerson();
  void SwitchPersons();
  void OnDropingPosition();
  void OnExitPickingPosition();  // a trio's fade is dark: the carried victim is set down
  void OnLandingEffect();

  // What the manager has learned of the level.
  int totalEnemiesToKill() const { return state_->totalEnemiesToKill; }
  int enemiesKilledSoFar() const { return state_->enemiesKilledSoFar; }
  std::optional<LevelKind> currentLevelType() const { return state_->currentLevelType; }
  HeroCtrl* playerController() const;
  // The handler this manager holds for a kind of heist; null for HeistKind::None.
  const sky::Handle<HiestHandler>* heistHandlerFor(HeistKind kind) const;
  // The handler this manager holds for a robot battle; null for BattleKind::None.
  const sky::Handle<RobotBattleHandler>* battleHandlerFor(BattleKind kind) const;
  // The handler this manager holds for a criminal trio; null for TrioKind::None.
  const sky::Handle<TriosLevelHandler>* trioHandlerFor(TrioKind kind) const;

  // The damage of one minigun hit: a whole number from 3 to 7, from the engine's seeded generator.
  float drawMinigunDamage();

  void handles(sky::HandleFields& fields) const override;
  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override { subscriptions_.clear(); }
  void onStart() override;

 private:
  void subscribe();
  const LevelHandler* currentLevelHandler() const;
  const LevelModel* currentLevelModel() const;
  bool isFightingLevel() const;
  bool countsInWaves() const;
  sky::GameObject* activeCharacter() const;
  void reportFlyingState();
  void paintRobot(const std::shared_ptr<sky::Texture>& texture);
  std::shared_ptr<sky::Texture> normalTexture() const;
  void leaveLevel();
  void finishStage();
  void countWaveKill();
  TriosLevelHandler* currentTrio() const;

  sky::Sequence UpdateEnemyBar(double wait);
  sky::Sequence DisplayWarning();
  sky::Sequence OffBeepSound();
  sky::Sequence ManageDeathScene();
  sky::Sequence equipWeaponHandler();
  sky::Sequence HideParticles();
  sky::Sequence pickUpOnceLanded();
  sky::Sequence completeAfter(double seconds);
  sky::Sequence loadLoadingScene();

  struct State {
    sky::Handle<HeroCtrl> playerController;
    sky::Handle<HeroControllerExtension> playerControllerExtension;
    sky::Handle<HeroCamera> playerCamera;
    sky::Handle<ShakeCamera> camObj;
    sky::Handle<sky::GameObject> pickingUpPosition;  // the object whose transform was announced
    int totalEnemiesToKill = 0;
    int enemiesKilledSoFar = 0;
    std::optional<LevelKind> currentLevelType;  // the last kind announced
  };
  sky::Fresh<State> state_;
  sky::Subscriptions subscriptions_;
};
