// Hand-to-hand fights: when a blow lands and on whom, what a block and a kick
// do, how a fighter's death ends the level, and the opponents' turns.

#include <gtest/gtest.h>

#include <memory>

#include "enemies/enemy_died.h"
#include "hero/melee_character.h"
#include "hero/melee_opponent.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "state/object_names.h"
#include "tests/support/test_clock.h"

namespace skytest {
namespace {

// Kept at file level because the channel is given a plain function, which has no object to count
// in. The fixture sets it back to zero for each case.
int fighterDowns = 0;
void countFighterDown() { ++fighterDowns; }

class MeleeFight : public testing::Test {
 protected:
  // The channel is a static of EnemyDied and outlasts the fixture, so this add needs the remove in
  // the destructor; otherwise a later case would count each fall twice.
  MeleeFight() {
    engine.setPrefs(*prefs);
    fighterDowns = 0;
    EnemyDied::PlayerFighterDown.add<&countFighterDown>();
  }
  // The listener goes first, so nothing raised while the scene comes down is counted.
  ~MeleeFight() override {
    EnemyDied::PlayerFighterDown.remove<&countFighterDown>();
    engine.unloadScene();
    engine.frame(TestClock::kFrame);
  }
  void load(std::function<void(sky::Scene&)> build) {
    engine.registerScene("Park", std::move(build));
    engine.loadScene("Park");
  }
  // A fighter at `at` facing `heading`, with the death handler.
  static MeleeCharacter& fighter(sky::Scene& s, const char* name, glm::vec3 at, float heading, bool player) {
    sky::GameObject& o = s.create(name);
    o.transform().localPosition = at;
    auto& c = o.add<MeleeCharacter>();
    // The side decides who can be hurt: the punch case expects a blow to pass over a fighter of
    // the same side.
    c.playerSide = player;
    // Headings are in degrees: 0 looks along +z, and 180 looks back, so a fighter at z = 1 with
    // 180 faces one at the origin.
    c.face(heading);
    o.add<EnemyDied>();
    return c;
  }

  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  TestClock clock{engine};
};

// The player at the origin facing +z; opponents placed round it.
TEST_F(MeleeFight, APunchLandsWhenTheFistIsOutOnlyOnAnOpponentInReachAhead) {
  MeleeCharacter *player = nullptr, *ahead = nullptr, *behind = nullptr, *far = nullptr, *friendly = nullptr;
  load([&](sky::Scene& s) {
    player = &fighter(s, object_names::kPlayerMeleeCharacter, {0, 0, 0}, 0, true);
    ahead = &fighter(s, "Ahead", {0, 0, 1.0f}, 180, false);
    // Each of these three breaks one condition. Behind is 1 away, as near as Ahead, but at the
    // player's back; Far is straight ahead but 3 away; Friend is ahead and nearer still, about
    // 0.95, but on the player's side.
    behind = &fighter(s, "Behind", {0, 0, -1.0f}, 0, false);
    far = &fighter(s, "Far", {0, 0, 3.0f}, 180, false);
    friendly = &fighter(s, "Friend", {0.3f, 0, 0.9f}, 180, true);
  });
  player->punch();
  // Two steps of 0.15 s bracket the moment of contact: no damage at 0.15 s, the full punch by 0.3
  // s.
  clock.advance(0.15);
  EXPECT_FLOAT_EQ(ahead->health, 100) << "the fist is still on its way";
  clock.advance(0.15);
  EXPECT_FLOAT_EQ(ahead->health, 100 - player->punchDamage);
  EXPECT_EQ(ahead->move(), MeleeCharacter::Move::Hit);
  for (const MeleeCharacter* missed : {behind, far, friendly}) EXPECT_FLOAT_EQ(missed->health, 100);
}

TEST_F(MeleeFight, ABlockFacingTheBlowTakesAFifthAndAnUnblockedKickKnocksDown) {
  MeleeCharacter *player = nullptr, *opponent = nullptr;
  load([&](sky::Scene& s) {
    player = &fighter(s, object_names::kPlayerMeleeCharacter, {0, 0, 0}, 0, true);
    opponent = &fighter(s, "Opponent", {0, 0, 1.0f}, 180, false);
  });
  opponent->block(true);
  player->kick();
  // Long enough for the first kick to land and be over before the guard drops and the second is
  // thrown.
  clock.advance(0.8);
  EXPECT_FLOAT_EQ(opponent->health, 100 - player->kickDamage * MeleeCharacter::kBlockedShare);
  // The blocked kick costs health but leaves the move alone, whereas the unblocked punch in the
  // case above turns it into Hit.
  EXPECT_EQ(opponent->move(), MeleeCharacter::Move::Block) << "a block stands firm";
  opponent->block(false);
  player->kick();
  clock.advance(0.5);
  EXPECT_EQ(opponent->move(), MeleeCharacter::Move::KnockDown);
  // By now 2.5 s have passed since the second kick, and the knock-down has to have ended by
  // itself.
  clock.advance(2.0);
  EXPECT_EQ(opponent->move(), MeleeCharacter::Move::None) << "back on its feet";
}

TEST_F(MeleeFight, ThreeQuickPunchesEndInAKick) {
  MeleeCharacter* player = nullptr;
  load([&](sky::Scene& s) { player = &fighter(s, object_names::kPlayerMeleeCharacter, {0, 0, 0}, 0, true); });
  std::vector<MeleeCharacter::Move> blows;
  for (int n = 0; n < 3; ++n) {
    player->punch();
    // Read before the clock runs, while the blow is still the current move. The loop below then
    // waits just until the fighter is free, so the next punch follows at once and the third call
    // comes out as a kick.
    blows.push_back(player->move());
    while (player->busy()) clock.advance(TestClock::kFrame);
  }
  EXPECT_EQ(blows, (std::vector{MeleeCharacter::Move::Punch, MeleeCharacter::Move::Punch,
                                MeleeCharacter::Move::Kick}));
}

// The player's own fighter fails the level two seconds after it falls and
// goes; an opponent's fall fails nothing.
TEST_F(MeleeFight, ThePlayersFighterFallingFailsTheLevelTwoSecondsLater) {
  // Handles instead of raw pointers, because the player's object is destroyed during the case: a
  // handle then tests false, where a pointer would dangle.
  sky::Handle<sky::GameObject> player, opponent;
  load([&](sky::Scene& s) {
    player = &fighter(s, object_names::kPlayerMeleeCharacter, {0, 0, 0}, 0, true).gameObject();
    opponent = &fighter(s, "Opponent", {5, 0, 0}, 0, false).gameObject();
  });
  // Both fall at the same instant, so both delays end together and a count of one can be put down
  // to the player alone. 1000 is ten times the starting health of 100.
  opponent->get<MeleeCharacter>()->takeHit(1000, {5, 0, 1}, false);
  player->get<MeleeCharacter>()->takeHit(1000, {0, 0, 1}, false);
  player->get<MeleeCharacter>()->takeHit(1000, {0, 0, 1}, false);  // already down: ignored
  // Stops 0.1 s short of the delay; the next step ends 0.1 s past it.
  clock.advance(EnemyDied::kDeathDelay - 0.1);
  EXPECT_EQ(fighterDowns, 0);
  clock.advance(0.2);
  EXPECT_EQ(fighterDowns, 1);
  EXPECT_FALSE(player) << "the player's fighter is destroyed";
  // An assertion that ends the case, since the next line dereferences the handle.
  ASSERT_TRUE(opponent);
  EXPECT_FALSE(opponent->activeSelf()) << "an opponent is switched off";
}

// Two opponents at the player: only one ever throws blows at a time.
TEST_F(MeleeFight, OpponentsAttackInTurns) {
  MeleeCharacter* player = nullptr;
  std::vector<MeleeCharacter*> gang;
  load([&](sky::Scene& s) {
    player = &fighter(s, object_names::kPlayerMeleeCharacter, {0, 0, 0}, 0, true);
    // Enough health to outlast all 600 frames. A float of this size still moves in steps of
    // 0.0625, so the loss from a blow stays visible in the last check.
    player->health = 1e6f;
    for (const glm::vec3 at : {glm::vec3(3, 0, 0), glm::vec3(-3, 0, 0)}) {
      MeleeCharacter& o = fighter(s, "Opponent", at, 0, false);
      o.gameObject().add<MeleeOpponent>().target = player;
      gang.push_back(&o);
    }
  });
  int bothAtOnce = 0, blowsSeen = 0;
  for (int frame = 0; frame < 600; ++frame) {
    clock.advance(TestClock::kFrame);
    // Counts opponents in mid-blow on this frame, so a punch that lasts several frames adds to
    // blowsSeen several times. That total is a sign of activity, not a number of blows.
    int striking = 0;
    for (const MeleeCharacter* o : gang)
      if (o->move() == MeleeCharacter::Move::Punch || o->move() == MeleeCharacter::Move::Kick) ++striking;
    bothAtOnce += striking > 1;
    blowsSeen += striking;
  }
  EXPECT_EQ(bothAtOnce, 0);
  // Without this, two opponents that never attacked would pass the check on turns.
  EXPECT_GT(blowsSeen, 0);
  EXPECT_LT(player->health, 1e6f) << "the blows land";
}

}  // namespace
}  // namespace skytest
