// The fighting level lost: the player's fighter falls and, two seconds later,
// the level-failed dialog opens.

#include <gtest/gtest.h>

#include "enemies/enemy_died.h"
#include "hero/melee_character.h"
#include "state/object_names.h"
#include "tests/game/gameplay/manager_fixture.h"

namespace skytest {
namespace {

using FighterDown = ManagerFixture;

TEST_F(FighterDown, ThePlayersFighterFallingOpensTheLevelFailedDialogTwoSecondsLater) {
  start(11);
  sky::GameObject& own = engine.scene()->create(object_names::kPlayerMeleeCharacter);
  own.add<EnemyDied>();
  own.add<MeleeCharacter>().takeHit(1000, {0, 0, 1}, false);
  advance(EnemyDied::kDeathDelay - 0.1);
  EXPECT_FALSE(GameConstants::levelFailed);
  EXPECT_FALSE(hud->levelFailDialogue->activeSelf());
  advance(0.2);
  EXPECT_TRUE(GameConstants::levelFailed);
  EXPECT_TRUE(hud->levelFailDialogue->activeSelf());
}

}  // namespace
}  // namespace skytest
