#pragma once
// The gameplay HUD: the touch controls of each level kind, the level timer,
// stamina, health and shield bars, the kill counters, and the dialogs that open
// and close a level (objective, pause, level complete, level failed, tutorial
// end, the loading covers). Its buttons only raise channels; the gameplay
// manager listens and acts. The rules it shows are kept apart from it: the
// level clock, stamina, the shield's charge and the level's outcome (rules/).
// The clock and stamina move every frame between the moment the controls are
// shown and the moment they are hidden (or the pause dialog opens); they are
// set up from the scene's rates each time the HUD is switched on, so a rate
// never halves twice.

#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/instance.h"
#include "platform/sequence.h"
#include "platform/setup_check.h"
#include "platform/subscriptions.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "rules/level_clock.h"
#include "rules/level_outcome.h"
#include "rules/shield_charge.h"
#include "rules/stamina.h"

class GpUiManager : public sky::Component {
 public:
  using FlyPressed = sky::Channel<>;
  using FirePressed = sky::Channel<bool>;
  using EquipWeaponPressed = sky::Channel<>;
  using RocketFirePressed = sky::Channel<>;
  using PickUpPressed = sky::Channel<>;
  using JoyStickManager = sky::Channel<>;
  using StopFlying = sky::Channel<>;
  using LowHealthWarning = sky::Channel<>;
  using HealthMaintained = sky::Channel<>;
  using RobotDied = sky::Channel<>;
  static inline FlyPressed OnFlyPressed{"GpUiManager.OnFlyPressed"};
  static inline FirePressed OnFirePressed{"GpUiManager.OnFirePressed"};
  static inline EquipWeaponPressed OnEquipWeaponPressed{"GpUiManager.OnEquipWeaponPressed"};
  static inline RocketFirePressed OnRocketFirePressed{"GpUiManager.OnRocketFirePressed"};
  static inline PickUpPressed OnPickUpPressed{"GpUiManager.OnPickUpPressed"};
  static inline JoyStickManager DisableJoyStick{"GpUiManager.DisableJoyStick"};
  static inline StopFlying StopRobotFlying{"GpUiManager.StopRobotFlying"};
  static inline LowHealthWarning ShowWarning{"GpUiManager.ShowWarning"};
  static inline HealthMaintained CancelWarning{"GpUiManager.CancelWarning"};
  static inline RobotDied OnRobotDied{"GpUiManager.OnRobotDied"};

  static inline sky::Instance<GpUiManager> instance;  // the first of a load

  static constexpr float kLowHealth = 0.4f;  // at or below: the glow and the warning
  // The time scale while the pause dialog is open: not 0, so that physics, animation and
  // scaled waits crawl instead of stopping and nothing divides by a zero step.
  static constexpr double kPausedTimeScale = 0.00001;

  // Control groups. Slots the HUD addresses by index: common 0 the movement
  // stick, 1 and 2 hidden at a pick-up spot and in fighting levels, 4 hidden in
  // contract levels, 5 hidden in fighting levels; shooting 0 and 1 always hidden
  // again when shown, 2 hidden in contract levels; rescue 0 the pick-up button.
  using Objects = std::vector<sky::Handle<sky::GameObject>>;
  Objects commonControls;
  Objects shootingControls;
  Objects rescueControls;
  Objects thirdPersonControls;
  std::vector<sky::Handle<sky::Image>> images;  // drawn in fighting levels only
  sky::Handle<sky::GameObject> map;
  sky::Handle<sky::GameObject> left_gun, right_gun;
  sky::Handle<sky::Button> rocketLauncherButton;
  sky::Handle<sky::RectTransform> joystickBase, joyStickPosition;
  sky::Handle<sky::GameObject> shield, arm_shield, back_shield;
  sky::Handle<sky::GameObject> thirdPersonJoystick;

  // Bars and counters. The clock and stamina start from their bars' fill in the scene.
  sky::Handle<sky::Image> healthBarFiller, timerFiller, staminaFiller;
  sky::Handle<sky::Text> timerText;     // the time left, "1:40" (optional)
  float timeDecreaseAmount = 0.01f;     // share of the timer bar per second of play
  float staminaIncreaseAmount = 0.05f;  // share of the stamina bar regained per second on foot
  float staminaDecreaseAmount = 0.04f;  // share of the stamina bar spent per second in flight
  sky::Handle<sky::GameObject> GlowImage;
  sky::Handle<sky::GameObject> player;        // found again by the "Player" tag when gone
  sky::Handle<sky::Text> criminalCount;       // kills of shooting levels, "3/10"
  sky::Handle<sky::Text> criminalCountPunch;  // enemies left in fighting levels
  sky::Handle<sky::Image> shield_bar_image;
  sky::Handle<sky::GameObject> shield_button, robot_shield, Shield_particals;
  Objects shieldRaisedMarks;  // shown on the HUD while the shield is up (optional)

  // Dialogs and covers.
  sky::Handle<sky::GameObject> objectiveDialogue, levelCompleteDialogue, pauseDialogue, levelFailDialogue,
      tutorialEndDialogue;
  sky::Handle<sky::GameObject> realLoading, dummyLoading;
  sky::Handle<sky::GameObject> watchVideoToUnlock;
  Objects reasonsOfLevelFail;  // indexed by the failure reason: 0 time ran out, 1 robot destroyed
  sky::Handle<sky::GameObject> coinField, coinField2;
  sky::Handle<sky::Text> coinText, coinText2;

  // Called by the gameplay manager.
  void SetLevelType(int type);
  void ShowControls(sky::GameObject& dialogueReference);
  void HideControls();
  void ManagePickUp();
  void HasPickedUp();
  void setRocketLauncherButton(bool check);
  void SetFlying(bool check) { state_->isFlying = check; }
  void SetGamePaused(bool check) { state_->isGamePaused = check; }
  void UpdateHealthBar(float healthLeft);
  void UpdateEnemyBar(const std::string& enemiesKilledSoFar);
  void ShowObjectiveDialogue(const std::string& objectiveText);
  void ShowLevelCompleteDialogue();
  void TutuorialEnd();
  void ShowLevelFailDialogue();
  void ShowLoading();

  // Bound to the HUD's buttons.
  void flyButtonPressed();
  void fireButtonPressed(bool check);
  void equipWeaponButtonPressed();
  void rocketFireButtonPressed();
  void pickUpButtonPressed();
  void shield_button_function();
  // Opens the pause dialog; with the dialog already open it resumes instead.
  void ShowPauseDialogue();
  // The window lost focus: a level in play comes back in its pause dialog;
  // anything else (an opening scene, a dialog, an end screen) stays as it is.
  void PauseIfPlaying();
  // The level-fail screen's offer: unlock the next level for a rewarded video.
  void watchVideoToUnlockPressed();

  // One enemy shot taken by the raised shield (NPCAttack::ConsumeShieldCharge):
  // the shot that empties its charge drops the shield.
  void shield_health_function();
  float shieldStrength() const { return state_->shieldCharge.share(); }

  // The rules the HUD shows.
  const LevelClock& levelClock() const { return state_->clock; }
  const Stamina& stamina() const { return state_->stamina; }

  // The level the HUD was switched on for.
  int levelNumber() const { return state_->levelNumber; }
  bool isGamePaused() const { return state_->isGamePaused; }
  bool isFlying() const { return state_->isFlying; }
  bool inPickingPosition() const { return state_->inPickingPosition; }

  void handles(sky::HandleFields& fields) const override;
  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override { subscriptions_.clear(); }
  void onUpdate() override;

 private:
  struct State {
    int levelNumber = 0;
    bool isContractLevel = false;  // numbered above the simple levels: no clock
    bool isShootingLevel = false, isRescueLevel = false, isDualLevel = false, isFightingLevel = false;
    bool inPickingPosition = false;
    bool isGamePaused = true;
    bool isFlying = false;
    sky::Handle<sky::Animator> anim;
    LevelClock clock;
    Stamina stamina;
    ShieldCharge shieldCharge;
    LevelOutcome outcome;
    int timerShown = -1;  // the whole seconds timerText shows
  };

  void HealthLost();
  void ShowEnemiesLeft(int enemiesLeft);
  void updateTimer(float dt);
  void updateStamina(float dt);
  sky::Animator* shieldAnimator();
  void endOfLevelControls();
  void stopWarning();
  sky::Sequence ShowRealLoading();
  sky::Sequence ShowCoins(bool val);
  sky::Sequence ShowReason();
  sky::Sequence CallAd();

  sky::Fresh<State> state_;
  sky::Subscriptions subscriptions_;
};
