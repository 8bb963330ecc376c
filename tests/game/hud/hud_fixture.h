#pragma once
// The real gameplay scene with a level opened by the router, the HUD switched
// on (the gameplay manager announces the level's kind to it), a finger and the
// game's key bindings; the HUD's and the dialogs' channels written into a journal.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/input_bindings.h"
#include "hud/gp_ui_manager.h"
#include "levels/level_end_handler.h"
#include "levels/objective_dialogue_handler.h"
#include "levels/pause_handler.h"
#include "platform/input/input.h"
#include "platform/ui/canvas_service.h"
#include "platform/ui/finger_cover.h"
#include "state/hud_names.h"
#include "tests/game/gameplay_fixture.h"

namespace skytest {

class HudFixture : public GamePlayFixture {
 protected:
  HudFixture() {
    journal_ = &journal;
    engine.addService(input, sky::ServicePhase::Input);
    engine.addService(canvases, sky::ServicePhase::Draw);
    canvases.setWindowSize(1280, 720);
    listen<&GpUiManager::OnFlyPressed, kFly>();
    listen<&GpUiManager::OnEquipWeaponPressed, kEquip>();
    listen<&GpUiManager::OnRocketFirePressed, kRocket>();
    listen<&GpUiManager::OnPickUpPressed, kPickUp>();
    listen<&GpUiManager::DisableJoyStick, kDisableJoyStick>();
    listen<&GpUiManager::StopRobotFlying, kStopFlying>();
    listen<&GpUiManager::ShowWarning, kShowWarning>();
    listen<&GpUiManager::CancelWarning, kCancelWarning>();
    listen<&GpUiManager::OnRobotDied, kRobotDied>();
    listen<&LevelEndHandler::OnNextPressed, kNext>();
    listen<&LevelEndHandler::OnRestartPressed, kEndRestart>();
    listen<&PauseHandler::OnRestartPressed, kPauseRestart>();
    GpUiManager::OnFirePressed.add<&fire>();
  }
  ~HudFixture() override {
    // The scene goes while the input and the canvases it uses are still here.
    engine.unloadScene();
    engine.frame(TestClock::kFrame);
    for (auto& remove : removals_) remove();
    GpUiManager::OnFirePressed.remove<&fire>();
    journal_ = nullptr;
  }

  // Opens `level` through the router and waits until its loading cover is gone.
  GpUiManager& play(int level) {
    GameConstants::PlayLevel = true;
    GameConstants::currentLevel = level;
    load();
    clock.advance(kCoverSeconds);  // the loading cover is gone by the time a level's objective comes
    hud = GpUiManager::instance.get();
    EXPECT_NE(hud, nullptr);
    return *hud;
  }
  // The objective dialog, then its OK: the controls of the level's kind.
  void start(const char* objective = "Bring down the robbers") {
    hud->ShowObjectiveDialogue(objective);
    clock.advance(sky::kUnbiddenSettleSeconds);  // it takes taps once its first moment is over
    tap(hud_names::kOkButton);
    clock.frames(2);  // laid out, and the stick knows where it is
  }
  // A finger on a named element as the player sees it (laid out in the last frame).
  void tap(const char* name) {
    clock.frames(1);
    ASSERT_TRUE(isOn(name)) << name << " is not on screen";
    skytest::tap(engine, canvases, name);
  }
  // Presses and releases a named input button (a key) over two frames.
  void press(const char* binding) {
    input.pressButton(binding);
    clock.frames(1);
    input.releaseButton(binding);
    clock.frames(1);
  }
  std::vector<std::string> take() { return std::exchange(journal, {}); }

  static constexpr double kCoverSeconds = 6.1;

 public:
  // What the journal says for each channel raised.
  static constexpr char kFly[] = "fly", kEquip[] = "equip", kRocket[] = "rocket", kPickUp[] = "pickUp",
                        kDisableJoyStick[] = "disableJoyStick", kStopFlying[] = "stopFlying",
                        kShowWarning[] = "showWarning", kCancelWarning[] = "cancelWarning",
                        kRobotDied[] = "robotDied", kNext[] = "next", kEndRestart[] = "endRestart",
                        kPauseRestart[] = "pauseRestart";

 protected:
  sky::Input input{gameInputBindings()};
  sky::CanvasService canvases{engine};
  GpUiManager* hud = nullptr;
  std::vector<std::string> journal;

 private:
  template <const char* Name>
  static void note() {
    if (journal_) journal_->push_back(Name);
  }
  static void fire(bool check) {
    if (journal_) journal_->push_back(check ? "fire on" : "fire off");
  }
  template <auto ChannelPtr, const char* Name>
  void listen() {
    ChannelPtr->template add<&note<Name>>();
    removals_.push_back([] { ChannelPtr->template remove<&note<Name>>(); });
  }

  static inline std::vector<std::string>* journal_ = nullptr;
  std::vector<std::function<void()>> removals_;
};

}  // namespace skytest
