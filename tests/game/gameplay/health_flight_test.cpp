// The gameplay manager's low-health warning, the robot's destruction, and the
// flight, pick-up and landing relays.

#include <gtest/gtest.h>

#include "content/robot/robot_paints.h"
#include "content/robot/robot_wreck.h"
#include "enemies/npc_attack.h"
#include "hero/rescue_triggers.h"
#include "hero/shake_camera.h"
#include "levels/objective_dialogue_handler.h"
#include "levels/pause_handler.h"
#include "platform/log.h"
#include "tests/game/gameplay/manager_fixture.h"

namespace skytest {
namespace {

class HealthTest : public ManagerFixture {
 protected:
  // The blink swaps the armour's texture, so comparing it with the burnt-out paint tells which
  // half of the blink is showing.
  bool dark() const { return robotArmour(*robot)->mainTexture() == robotPaints().burntOut; }
  bool beeping() const { return soundManager().warningBeep->isPlaying(); }
};

TEST_F(HealthTest, ALowHealthWarningBeepsForTenSecondsAndBlinksUntilCancelled) {
  start(1);
  GpUiManager::ShowWarning.raise();
  EXPECT_TRUE(GameConstants::isShowingWarning);
  EXPECT_TRUE(beeping());
  EXPECT_FALSE(dark());
  // The extra 0.05 s keeps every later check just past a change of paint. With a 1.5 s blink the
  // checks fall at 1.55, 3.05 and 4.55 s and find dark, normal, dark.
  advance(GamePlayManager::kWarningBlink + 0.05);
  EXPECT_TRUE(dark());
  // A second blinker beside the first would flip the paint twice as often and upset the
  // alternation checked below.
  GpUiManager::ShowWarning.raise();  // every low report says so again: one warning still
  advance(GamePlayManager::kWarningBlink);
  EXPECT_FALSE(dark());
  advance(GamePlayManager::kWarningBlink);
  EXPECT_TRUE(dark()) << "a 1.5 s blink";

  // Three blinks and 0.05 s have passed, so this brings the total to 0.05 s past the beep's ten
  // seconds. The repeated report at 1.55 s must not have started the ten seconds again, or the
  // beep would still be on.
  advance(GamePlayManager::kWarningBeep - 3 * GamePlayManager::kWarningBlink);
  EXPECT_FALSE(beeping()) << "the beep stops after 10 s";
  // Which paint shows at this moment does not matter. One more blink must change it, and that
  // proves the blinking outlasts the beep.
  const bool darkNow = dark();
  advance(GamePlayManager::kWarningBlink);
  EXPECT_NE(dark(), darkNow) << "the blinking goes on";

  GpUiManager::CancelWarning.raise();
  EXPECT_FALSE(GameConstants::isShowingWarning);
  EXPECT_FALSE(dark()) << "the normal paint at once";
  advance(2 * GamePlayManager::kWarningBlink);
  EXPECT_FALSE(dark());
}

TEST_F(HealthTest, TheWreckReplacesADestroyedRobotAndTheFailDialogComesSixSecondsLater) {
  start(1);
  // A place and a turn away from the origin, so a wreck left where it was made would fail the
  // checks.
  robot->transform().setPosition({7, 0, -3});
  robot->transform().setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
  const glm::vec3 at = robot->transform().position();
  const glm::quat facing = robot->transform().rotation();
  GpUiManager::OnRobotDied.raise();

  sky::GameObject* wreck = engine.scene()->find("RobotWreck");
  ASSERT_NE(wreck, nullptr);
  EXPECT_TRUE(wreck->activeInHierarchy());
  // The robot is switched off, not destroyed, which is why the case can still read it after the
  // wreck has come.
  EXPECT_FALSE(robot->activeSelf());
  EXPECT_EQ(wreck->transform().position(), at);
  EXPECT_EQ(wreck->transform().rotation(), facing);
  sky::GameObject* sparks = wreck->findChild(kWreckSparks);
  EXPECT_TRUE(sparks->activeInHierarchy());
  EXPECT_TRUE(soundManager().spark->isPlaying());
  {
    // Opened in a scope of its own, so that only what the fly press logs is caught. The press must
    // pass without a single line.
    sky::log::LogCapture capture;
    GpUiManager::OnFlyPressed.raise();
    EXPECT_TRUE(capture.lines().empty()) << "the wreck does not take off";
  }

  advance(GamePlayManager::kSparksTime + 0.05);
  EXPECT_FALSE(sparks->activeSelf());
  EXPECT_FALSE(soundManager().spark->isPlaying());
  // The sparks are over but the sequence is not: it still has the wait before the dialog to run.
  // Code that looks for the end of the death scene cannot go by the sparks.
  EXPECT_TRUE(manager->isSequenceRunning("ManageDeathScene"));
  advance(GamePlayManager::kFailDialogDelay);
  EXPECT_FALSE(manager->isSequenceRunning("ManageDeathScene")) << "the fail dialog was asked for";
}

TEST_F(HealthTest, EnemyFireCostsTheRobotHealthAndTheLastShotFailsTheLevelSixSecondsLater) {
  start(1);
  const float before = extension()->healthLeft;
  // Raised before ShowControls, so these 30 points must not count. The later sums start from the
  // untouched value: after the next shot exactly 12 are gone.
  NPCAttack::ConsumePlayerHealth.raise(30);
  EXPECT_FLOAT_EQ(extension()->healthLeft, before) << "no cost before the player has control";
  ObjectiveDialogueHandler::ShowControls.raise(*hud->objectiveDialogue);  // play begins
  NPCAttack::ConsumePlayerHealth.raise(12);
  EXPECT_FLOAT_EQ(extension()->healthLeft, before - 12);
  EXPECT_FLOAT_EQ(hud->healthBarFiller->fillAmount(), (before - 12) / extension()->totalHealth);

  // Only before - 12 points are left, so a shot of the full starting amount is more than enough to
  // destroy the robot.
  NPCAttack::ConsumePlayerHealth.raise(before);
  EXPECT_FALSE(robot->activeSelf()) << "the wreck took its place";
  // The fail dialog waits for the sparks and then for its own delay. The two checks fall 0.1 s
  // before and 0.1 s after the sum of both.
  advance(GamePlayManager::kSparksTime + GamePlayManager::kFailDialogDelay - 0.1);
  EXPECT_FALSE(GameConstants::levelFailed);
  advance(0.2);
  EXPECT_TRUE(GameConstants::levelFailed);
  EXPECT_TRUE(hud->levelFailDialogue->activeSelf());
  EXPECT_EQ(GameConstants::reasonOfFailure, 1);
}

using FlightTest = ManagerFixture;

TEST_F(FlightTest, TheHudHearsTheFlyingStateAtEveryChange) {
  start(3);
  advance(0.5);
  GpUiManager::OnFlyPressed.raise();
  // Compared with the hero's own state, not with true, because the robot may need some time after
  // the press before it counts as flying.
  EXPECT_EQ(hud->isFlying(), hero()->PlayerState()) << "told at once";
  ASSERT_TRUE(advanceUntil(3, [&] { return hero()->PlayerState(); }));
  advance(1);

  GpUiManager::OnFlyPressed.raise();
  EXPECT_EQ(hud->isFlying(), hero()->PlayerState());
  ASSERT_TRUE(advanceUntil(6, [&] { return !hero()->PlayerState(); }));
  // The landing ends on its own, without a press, so the HUD gets a moment to be told.
  advance(0.1);
  EXPECT_FALSE(hud->isFlying()) << "told when the flight has ended";
}

TEST_F(FlightTest, TheObjectiveAndPauseDialogsHandOverToTheControls) {
  start(3);
  advance(2.1);
  // Two channels with the same duty, each paired with the dialog it closes. Dialog and pause are
  // switched on by hand first, so that the raise alone can undo them.
  for (auto [channel, dialog] :
       {std::pair{&ObjectiveDialogueHandler::ShowControls, hud->objectiveDialogue.get()},
        {&PauseHandler::ShowGameControls, hud->pauseDialogue.get()}}) {
    dialog->setActive(true);
    hud->SetGamePaused(true);
    channel->raise(*dialog);
    EXPECT_FALSE(dialog->activeSelf()) << channel->name();
    EXPECT_FALSE(hud->isGamePaused()) << channel->name();
  }
}

TEST_F(FlightTest, APickUpSpotInFlightLandsTheRobotOnTheAnnouncedPosition) {
  start(3);
  advance(2.1);  // the pick-up position is announced
  hero()->StartFlying();
  advance(1);
  // Steering is set to values other than zero, so the zeros below prove that the spot took the
  // controls away.
  hero()->v = 1;
  hero()->h = 0.5f;
  PickUpHandler::OnPickingPosition.raise();
  EXPECT_EQ(hero()->h, 0);
  EXPECT_EQ(hero()->v, 0);
  EXPECT_TRUE(hud->inPickingPosition());
  EXPECT_TRUE(hud->rescueControls[0]->activeSelf()) << "the pick-up button";
  ASSERT_TRUE(levelHandler->state().pickUpPosition);
  const sky::Transform& spot = levelHandler->state().pickUpPosition->transform();
  // Compared exactly and with no frame in between: the robot is put on the spot within the call
  // and does not glide there.
  EXPECT_EQ(robot->transform().position(), spot.position());
  EXPECT_EQ(robot->transform().rotation(), spot.rotation());
  EXPECT_EQ(hud->isFlying(), hero()->PlayerState());
  EXPECT_TRUE(advanceUntil(5, [&] { return !hero()->PlayerState(); })) << "the landing was asked for";
}

TEST_F(FlightTest, ThePickUpMoveSwapsThePersonsAndGivesTheControlsBack) {
  start(3);
  sky::Scene& s = *engine.scene();
  sky::GameObject& lying = s.create("LyingPerson");
  sky::GameObject& inHand = s.create("PersonInHand");
  inHand.setActive(false);
  // Child 3 is level 3's container. Its swap is filled with two plain objects, one on and one off,
  // so that each must change to pass.
  PersonSwap& swap = levelHandler->gameObject().child(3)->get<LevelModel>()->persons;
  swap.lying = {&lying};
  swap.inHand = &inHand;
  advance(2.1);
  PickUpHandler::OnPickingPosition.raise();
  ASSERT_TRUE(hud->inPickingPosition());

  // The animation's two moments are raised by hand in their order: first the persons change
  // places, then the lift is over and the HUD leaves the pick-up state.
  HeroControllerExtension::SwitchPersons.raise();
  EXPECT_FALSE(lying.activeSelf());
  EXPECT_TRUE(inHand.activeSelf());
  HeroControllerExtension::HasPickedUpPerson.raise();
  EXPECT_FALSE(hud->inPickingPosition());
}

TEST_F(FlightTest, PickUpPressedAsTheButtonShowsLiftsThePersonOnceTheRobotStands) {
  start(3);
  advance(2.1);
  hero()->StartFlying();
  ASSERT_TRUE(advanceUntil(3, [&] { return hero()->PlayerState(); }));
  advance(1);
  PickUpHandler::OnPickingPosition.raise();
  // Guards the point of the case: if the robot already stood here, the presses below would not
  // have to wait for anything.
  ASSERT_TRUE(hero()->PlayerState()) << "still setting down";
  GpUiManager::OnPickUpPressed.raise();
  GpUiManager::OnPickUpPressed.raise();  // a second press while waiting changes nothing
  EXPECT_TRUE(advanceUntil(5, [&] { return !hud->inPickingPosition(); }));
  EXPECT_TRUE(advanceUntil(5, [&] { return hero()->isPersonInHand; }));
}

TEST_F(FlightTest, InAFightingLevelAPickUpSpotMovesTheFighter) {
  start(11);
  sky::GameObject& spot = point(*engine.scene(), "Spot", nullptr, {-8, 0, 14}, 120);
  // Announced by hand and at once, without the wait other cases need for the level's own position.
  LevelHandler::SetPickUpPosition.raise(spot.transform());
  // Kept to show that the robot stays put: in a fighting level the fighter is the one who moves.
  const glm::vec3 robotAt = robot->transform().position();
  PickUpHandler::OnPickingPosition.raise();
  EXPECT_EQ(fighter->transform().position(), spot.transform().position());
  EXPECT_EQ(robot->transform().position(), robotAt);
  EXPECT_TRUE(hud->inPickingPosition());
}

TEST_F(FlightTest, EachLandingRaisesDustThatSettlesHalfASecondAfterTheFirst) {
  start(3);
  sky::GameObject* dust = robot->findChild("LandingDust");
  ASSERT_NE(dust, nullptr);
  HeroControllerExtension::OnLandingEffect.raise();
  EXPECT_TRUE(dust->activeSelf());
  EXPECT_TRUE(camera->getInChildren<ShakeCamera>()->isShaking());
  advance(0.3);
  HeroControllerExtension::OnLandingEffect.raise();
  // Ends 0.05 s after the first landing's time is up, at 0.55 s for half a second of dust. A timer
  // started again by the second landing would keep the dust until 0.8 s.
  advance(GamePlayManager::kDustTime - 0.3 + 0.05);
  EXPECT_FALSE(dust->activeSelf()) << "the first landing's timer still ends it";
}

}  // namespace
}  // namespace skytest
