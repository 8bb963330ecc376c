#pragma once
// Sits on the level container. When switched on it picks the definition of
// the level to play and announces it on a fixed timeline:
//   2 s   the level kind(s); the pick-up position and the kill target, except in
//         levels whose kills come in waves (their scenario announces each wave)
//   9 s   the weapons (shooting, dual); the level object is switched on
//   11 s  the start position
// What it learned of the level is its state: a copy of the handler starts blank.

#include <string>

#include "levels/level_kind.h"
#include "levels/level_model.h"
#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"
#include "platform/instance.h"
#include "platform/sequence.h"
#include "platform/transform.h"

class LevelHandler : public sky::Component {
 public:
  using LevelType = sky::Channel<int>;  // a LevelKind's number
  using PickingUpPosition = sky::Channel<sky::Transform&>;
  using EnemiesToKill = sky::Channel<int>;
  using RobotWeapons = sky::Channel<>;
  using StartPosition = sky::Channel<sky::Transform&>;
  using LevelObjectiveText = sky::Channel<const std::string&>;

  static inline LevelType SetLevelType{"LevelHandler.SetLevelType"};
  static inline PickingUpPosition SetPickUpPosition{"LevelHandler.SetPickUpPosition"};
  static inline EnemiesToKill SetEnemiesToKill{"LevelHandler.SetEnemiesToKill"};
  static inline RobotWeapons ShowWeaponary{"LevelHandler.ShowWeaponary"};
  static inline StartPosition SetStartPosition{"LevelHandler.SetStartPosition"};
  static inline LevelObjectiveText SetLevelObjectiveText{"LevelHandler.SetLevelObjectiveText"};

  static inline sky::Instance<LevelHandler> instance;  // the first of a load

  // The level being played, as read from its definition when the handler was switched on.
  struct State {
    sky::Handle<LevelModel> levelModel;
    int currentLevel = 0;
    bool isShootingLevel = false;
    bool isRescueLevel = false;
    bool isDualLevel = false;
    bool isFightingLevel = false;
    bool countsInWaves = false;
    std::string objectiveText;
    sky::Handle<sky::GameObject> startPosition;
    sky::Handle<sky::GameObject> pickUpPosition;
    int criminalsToKill = 0;
  };
  const State& state() const { return *state_; }

  // The level kinds, in the order they are announced: kind, name, and the flag
  // that marks the kind in a definition and in the handler's state.
  struct KindFlag {
    LevelKind kind;
    const char* name;
    bool LevelModel::*defined;
    bool State::*held;
  };
  // The name of the kind a SetLevelType number stands for ("shooting"), or "unknown".
  static const char* kindName(int code);

  // The definition of level `level` in `container`: its child at that index.
  static LevelModel* definitionOf(const sky::GameObject& container, int level);

  void SetObjectiveText();

 protected:
  void onCreate() override { instance.claim(*this); }
  void onEnable() override;

 private:
  sky::Sequence AddDelay();
  sky::Sequence StartGamePlay();
  sky::Sequence SetGame();
  sky::Sequence spawn();
  void announcePickUp();

  sky::Fresh<State> state_;
};
