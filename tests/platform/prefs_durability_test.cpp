// The save store killed at random moments while it writes: every write it reported saved is on
// the disk afterwards and the file is never left damaged. SKYGUARD_KILL_ROUNDS sets how many
// kills a run makes (a few dozen by default; thousands for a long soak).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/prefs.h"
#include "tests/platform/prefs_fixture.h"

namespace skytest {
namespace {

using sky::Prefs;

int killRounds() {
  const char* text = std::getenv("SKYGUARD_KILL_ROUNDS");
  const int rounds = text ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 40;
}

// The child counts up from what the file holds and reports each value the store said it saved.
[[noreturn]] void countForever(const fs::path& file, int reportFd) {
  auto opened = Prefs::open(file);
  if (!opened.prefs || opened.status != Prefs::OpenStatus::Opened) _exit(3);
  Prefs& prefs = *opened.prefs;
  for (int n = prefs.getInt("counter", 0) + 1;; ++n) {
    if (!prefs.setInt("counter", n) || !prefs.setString("pilot", "ace " + std::to_string(n))) _exit(4);
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(5);
  }
}

TEST_F(PrefsTest, KillsAtRandomMomentsLoseNoSavedWriteAndDamageNothing) {
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> delayMicros(0, 60000);
  int counter = 0;  // what the file held after the last kill
  int pilotCount = 0;
  for (int round = 0; round < killRounds(); ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      countForever(db(), pipeFds[1]);
    }
    close(pipeFds[1]);
    usleep(static_cast<useconds_t>(delayMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
    int saved = 0;  // the highest count whose two writes the store reported saved
    for (int n = 0; read(pipeFds[0], &n, sizeof n) == sizeof n;) saved = std::max(saved, n);
    close(pipeFds[0]);

    auto opened = Prefs::open(db());
    ASSERT_EQ(opened.status, Status::Opened) << opened.message;
    // The write in flight at the kill may have landed or not; nothing before it may be lost.
    const int before = std::max(counter, saved);
    counter = opened.prefs->getInt("counter", 0);
    EXPECT_GE(counter, before);
    EXPECT_LE(counter, before + 1);
    // The pilot's count is written after the counter's, so it may trail it.
    const std::string pilot = opened.prefs->getString("pilot", "ace 0");
    ASSERT_EQ(pilot.rfind("ace ", 0), 0u) << pilot;
    const int pilotBefore = std::max(pilotCount, saved);
    pilotCount = std::stoi(pilot.substr(4));
    EXPECT_GE(pilotCount, pilotBefore);
    EXPECT_LE(pilotCount, counter);
  }
  EXPECT_TRUE(setAside().empty());
  EXPECT_FALSE(fs::exists(withSuffix(db(), ".before-replay")));
  EXPECT_GT(counter, 0) << "no write ever landed: the kills came too early to test anything";
}

}  // namespace
}  // namespace skytest
