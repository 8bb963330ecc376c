/*
 * Drives the robot battle through its opening cut-scene and through waves called by hand with
 * ManageEnemies(), checking how large the waves are and where they may stand. WaveListener records
 * each announced size as it is raised, and build() lays out numbered spawn points and wires the
 * handler. The handler's lastSpawnPosition list says which points the next wave avoids, and two
 * tests overwrite it between waves to fix what is forbidden.
 */
#include "missions/robot_battle_handler.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/log.h"
#include "platform/subscriptions.h"
#include "tests/game/missions/mission_fixture.h"

namespace skytest {
namespace {

constexpr const char* kRobotName = "Drone";

// Writes down each announced wave size and how many robots stood in the scene as it came.
class WaveListener : public sky::Component {
 public:
  std::vector<int> sizes, robotsWhenAnnounced;

 protected:
  void onEnable() override {
    subscriptions.add<&WaveListener::heard>(RobotBattleHandler::SetEnemiesToKill, this);
  }
  void onDisable() override { subscriptions.clear(); }

 private:
  void heard(int count) {
    sizes.push_back(count);
    // Counted during the announcement itself, so robots made after it are missing from the number.
    robotsWhenAnnounced.push_back(int(scene().findAll(kRobotName).size()));  // the template is off
  }
  sky::Subscriptions subscriptions;
};

class Battle : public MissionFixture {
 protected:
  // A battle with `points` spawn points on a line, its template a plain switched-off object.
  void build(int points, int minimum, int maximum, int firstAvoided = 0) {
    load([=, this](sky::Scene& s, sky::GameObject& level) {
      waves = &s.create("Waves").add<WaveListener>();
      auto& battle = level.add<RobotBattleHandler>();
      battle.enemyTemplate = &child(s, kRobotName, false);
      for (int i = 0; i < points; ++i) {
        // Point i stands at x = 10 i, which lets standingAt() turn a robot's place back into its
        // number.
        sky::GameObject& p = child(s, "SpawnPoint");
        p.transform().localPosition = {float(i) * 10, 20, 0};
        battle.spawnPositions.emplace_back(&p);
      }
      battle.minimumEnemiesToSpawn = minimum;
      battle.maximumEnemiesToSpawn = maximum;
      battle.lastSpawnPosition = {firstAvoided};
      battle.cutScene = cutScene = &child(s, "CutScene");
      battle.group2ActiveTime = 2;
      battle.cutSceneLength = 3;
      battle.group2Objects = {group2 = &child(s, "Swoopers", false)};
      battle.liveEnvironment = live = &child(s, "LiveCity");
      handler = &battle;
    });
  }
  // The spawn points the robots of the current wave stand at, by their x.
  std::vector<int> standingAt() const {
    std::vector<int> at;
    // Adding 0.5 before the cut to int rounds to the nearest point: x = 19.9 gives 1.99 + 0.5 =
    // 2.49, so 2.
    for (const auto& robot : handler->currentWave())
      at.push_back(int(robot->transform().position().x / 10 + 0.5f));
    return at;
  }

  sky::Handle<RobotBattleHandler> handler;
  sky::Handle<WaveListener> waves;
  sky::Handle<sky::GameObject> cutScene, group2, live;
};

TEST_F(Battle, TheOpeningHandsOverWithTheFirstWaveInPlace) {
  build(6, 2, 5, 3);
  start();
  advance(0.1);
  EXPECT_FALSE(live->activeSelf()) << "the live city waits for the cut-scene";
  EXPECT_EQ(playingTracks(), std::vector<std::string>{"cutScene3"});
  // At 2.1 s the second group is on, after group2ActiveTime = 2; cutSceneLength = 3 more seconds
  // put the hand-over at 5 s.
  advance(2);
  EXPECT_TRUE(group2->activeSelf());
  EXPECT_TRUE(waves->sizes.empty());
  advance(3.1);
  ASSERT_EQ(waves->sizes.size(), 1u);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"battle 5s"});
  EXPECT_FALSE(cutScene->activeSelf());
  EXPECT_TRUE(live->activeSelf());
  EXPECT_TRUE(playingTracks().empty());
  EXPECT_EQ(int(handler->currentWave().size()), waves->sizes[0]);
  for (const int at : standingAt()) EXPECT_NE(at, 3) << "the first wave keeps off the scene's point";
}

TEST_F(Battle, EachWaveIsAnnouncedBeforeItsRobotsExist) {
  build(6, 2, 5);
  start();
  for (int wave = 0; wave < 3; ++wave) handler->ManageEnemies();
  ASSERT_EQ(waves->robotsWhenAnnounced.size(), 3u);
  int standing = 0;
  for (size_t i = 0; i < 3; ++i) {
    // Nothing removes the robots of earlier waves here, so sizes of 2, 4 and 3 would give counts
    // of 0, 2 and 6.
    EXPECT_EQ(waves->robotsWhenAnnounced[i], standing) << "wave " << i;
    standing += waves->sizes[i];
  }
  EXPECT_EQ(int(handler->currentWave().size()), waves->sizes.back());
  for (const auto& robot : handler->currentWave()) {
    EXPECT_TRUE(robot->activeSelf());
    EXPECT_EQ(robot->parent(), nullptr) << "the robots stand at the top of the scene";
  }
}

struct SizeCase {
  int minimum, maximum;
  std::set<int> sizes;
};

class WaveSizes : public Battle, public testing::WithParamInterface<SizeCase> {};

TEST_P(WaveSizes, AreDrawnFromTheMinimumToBelowTheMaximum) {
  const SizeCase c = GetParam();
  build(8, c.minimum, c.maximum);
  start();
  // With so many draws, a size missing from the set means it cannot be drawn, barring a vanishing
  // chance.
  for (int wave = 0; wave < 300; ++wave) handler->ManageEnemies();
  EXPECT_EQ(std::set<int>(waves->sizes.begin(), waves->sizes.end()), c.sizes);
}

// The maximum itself is left out, except that equal bounds give that one size: 2 to 5 draws 2, 3
// or 4, while 3 to 3 still gives 3.
INSTANTIATE_TEST_SUITE_P(Bounds, WaveSizes,
                         testing::Values(SizeCase{2, 5, {2, 3, 4}}, SizeCase{3, 3, {3}},
                                         SizeCase{0, 1, {0}}));

TEST_F(Battle, AWaveKeepsOffEveryPointOfTheWaveBefore) {
  build(6, 3, 4);
  start();
  handler->ManageEnemies();  // a wave of three, so the next one compares three points
  std::set<int> drawn;
  for (int wave = 0; wave < 300; ++wave) {
    // Set afresh before each wave, with 4 in it twice, so that points 0, 2, 3 and 5 are the ones
    // left.
    handler->lastSpawnPosition = {1, 4, 4};
    handler->ManageEnemies();
    drawn.insert(handler->newPositions.begin(), handler->newPositions.end());
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 2, 3, 5}));
  EXPECT_EQ(std::vector<int>(handler->lastSpawnPosition.begin(), handler->lastSpawnPosition.begin() + 3),
            handler->newPositions)
      << "the wave just chosen is the one the next avoids";
}

TEST_F(Battle, AWaveOnEveryPointStillGetsANextWave) {
  sky::log::LogCapture log;
  // Sizes run from 2 to below 3, so each wave has two robots, as many as there are points. The
  // capture above must exist first, as the complaint comes while the scene loads.
  build(2, 2, 3);
  EXPECT_TRUE(log.contains("must hold more points than the largest wave")) << "the scene's fault is told";
  start();
  handler->lastSpawnPosition = {0, 1};
  handler->ManageEnemies();  // the first wave avoids only entry 0
  handler->lastSpawnPosition = {0, 1};
  // The wave before now held two robots, so both entries count and no point is left; the choice
  // falls back on the held points instead of failing.
  handler->ManageEnemies();
  EXPECT_EQ(waves->sizes.back(), 2);
  EXPECT_EQ(log.count("held every spawn point", sky::log::Level::Warn), 1) << "one line for the wave";
  for (const int at : handler->newPositions) EXPECT_TRUE(at == 0 || at == 1);
}

TEST_F(Battle, AnEmptyWaveAnnouncesZeroAndLeavesNothingToAvoid) {
  build(3, 0, 1);
  start();
  handler->ManageEnemies();
  EXPECT_EQ(waves->sizes, std::vector<int>{0});
  EXPECT_TRUE(handler->currentWave().empty());
}

}  // namespace
}  // namespace skytest
