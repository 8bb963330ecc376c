// One copy of the game per save, whatever happens to the file: a save replaced, deleted or moved
// while the game runs, and two copies started at once on a damaged save.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/prefs.h"
#include "tests/platform/prefs_fixture.h"

namespace skytest {
namespace {

using sky::Prefs;

// What a win does to the purse: read it, add, write it back.
bool earn(Prefs& prefs, int coins) { return prefs.setInt("coins", prefs.getInt("coins", 0) + coins); }

// --- The save changes under a running copy ----------------------------------------------------

struct ChangeCase {
  const char* name;
  std::function<void(const fs::path& save)> change;  // done to the file while a copy runs
  int robotAfter;                                    // what the running copy reads for "robot" after
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// A save of the same coins, written elsewhere and put in place in one step, as a restore does.
void replaceWith(const fs::path& save, const char* pilot) {
  const fs::path other = withSuffix(save, ".restored");
  {
    auto prefs = Prefs::open(other).prefs;
    ASSERT_TRUE(prefs);
    ASSERT_TRUE(prefs->setInt("coins", 500));
    if (pilot) {
      ASSERT_TRUE(prefs->setString("pilot", pilot));
    }
  }
  fs::rename(other, save);
}

const ChangeCase kChanges[] = {
    {"Deleted", [](const fs::path& save) { fs::remove(save); }, 2},
    {"MovedAway", [](const fs::path& save) { fs::rename(save, withSuffix(save, ".backup")); }, 2},
    {"ReplacedByACopy",
     [](const fs::path& save) {
       fs::copy_file(save, withSuffix(save, ".copy"));
       fs::rename(withSuffix(save, ".copy"), save);
     },
     2},
    {"ReplacedByAnotherSave", [](const fs::path& save) { replaceWith(save, "ace"); }, -1},
};

class PrefsChangedUnderTest : public PrefsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PrefsChangedUnderTest, TheRunningCopyLocksTheNewFileAndNoCoinIsLost) {
  const ChangeCase& c = GetParam();
  auto a = openExpecting(Status::Opened);
  ASSERT_TRUE(a);
  ASSERT_TRUE(a->setInt("coins", 500));
  ASSERT_TRUE(a->setInt("robot", 2));
  c.change(db());

  ASSERT_TRUE(earn(*a, 50)) << "the running copy saves to the file now at the path";
  EXPECT_EQ(a->getInt("robot", -1), c.robotAfter) << "a save put in its place is read, not overwritten";
  if (c.robotAfter < 0) {
    EXPECT_EQ(a->getString("pilot", ""), "ace");
  }
  {
    auto b = Prefs::open(db());
    EXPECT_EQ(b.status, Status::Locked) << "a second copy must not open the file the first one uses";
    if (b.prefs) earn(*b.prefs, 50);
  }
  ASSERT_TRUE(earn(*a, 50));
  a.reset();

  auto b = openExpecting(Status::Opened);
  ASSERT_TRUE(b);
  ASSERT_TRUE(earn(*b, 50));
  b.reset();
  auto after = openExpecting(Status::Opened);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->getInt("coins", 0), 650);
  EXPECT_EQ(after->getInt("robot", -1), c.robotAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsChangedUnderTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, ASaveAnotherCopyTookOverIsLeftAloneUntilThatCopyQuits) {
  auto a = openExpecting(Status::Opened);
  ASSERT_TRUE(a);
  ASSERT_TRUE(a->setInt("coins", 500));
  replaceWith(db(), nullptr);
  auto b = openExpecting(Status::Opened);
  ASSERT_TRUE(b);
  ASSERT_TRUE(earn(*b, 50));

  EXPECT_FALSE(a->setInt("robot", 3)) << "the new file is the other copy's while it runs";
  ASSERT_TRUE(earn(*b, 50));
  b.reset();
  EXPECT_TRUE(a->flush());
  EXPECT_EQ(a->getInt("coins", 0), 600) << "the other copy's coins are read once it has quit";
  a.reset();
  auto after = openExpecting(Status::Opened);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->getInt("coins", 0), 600);
  EXPECT_EQ(after->getInt("robot", 0), 3);
}

// --- Copies started at the same moment ---------------------------------------------------------

constexpr int kPairs = 100;

// A pipe the parent writes one byte to per child it lets go.
struct Gate {
  int fds[2] = {-1, -1};
  Gate() { EXPECT_EQ(pipe(fds), 0); }
  ~Gate() {
    close(fds[0]);
    close(fds[1]);
  }
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;
  void release(int children) const {
    for (int i = 0; i < children; ++i) EXPECT_EQ(write(fds[1], "x", 1), 1);
  }
  void wait() const {
    char byte = 0;
    if (read(fds[0], &byte, 1) != 1) _exit(5);
  }
};

// A copy of the game in a child process: it opens the save once `go` lets it, reports how the open
// went, plays (reporting one byte), and holds the store until `done` lets it quit. A copy that
// was refused quits at once, as the game does.
class Copy {
 public:
  Copy(const fs::path& save, const Gate& go, const Gate& done, const std::function<char(Prefs&)>& play,
       useconds_t delay = 0) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_ = fork();
    if (pid_ == 0) {
      alarm(20);  // a hang fails the test instead of stalling it
      close(fds[0]);
      // The refusals and lost changes a copy logs are the parent's to judge, from what it reports.
      sky::log::setUncapturedErrorHandler({});
      const int quiet = ::open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      go.wait();
      usleep(delay);
      auto opened = Prefs::open(save);
      const char status = static_cast<char>(opened.status);
      if (write(fds[1], &status, 1) != 1) _exit(6);
      if (opened.prefs) {
        const char played = play(*opened.prefs);
        if (write(fds[1], &played, 1) != 1) _exit(6);
        done.wait();
      }
      opened.prefs.reset();
      _exit(0);
    }
    close(fds[1]);
    report_ = fds[0];
  }
  ~Copy() {
    int code = -1;
    EXPECT_EQ(waitpid(pid_, &code, 0), pid_);
    EXPECT_TRUE(WIFEXITED(code) && WEXITSTATUS(code) == 0) << "child status " << code;
    close(report_);
  }
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;

  Status status() const { return static_cast<Status>(next()); }
  char played() const { return next(); }

 private:
  char next() const {
    char byte = -1;
    EXPECT_EQ(read(report_, &byte, 1), 1);
    return byte;
  }
  pid_t pid_ = -1;
  int report_ = -1;
};

struct DamagedCase {
  const char* name;
  std::string journal;  // left beside the save by a crash; empty for none
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

const DamagedCase kDamaged[] = {
    {"DamagedSave", ""},
    // A journal SQLite leaves alone (it starts with a zero byte): it must go aside with its file.
    {"DamagedSaveWithALeftoverJournal", garbage(4095).insert(0, 1, '\0')},
};

class PrefsTwoCopiesTest : public PrefsTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(PrefsTwoCopiesTest, OfTwoStartedTogetherOneRunsAndTheOtherIsRefused) {
  const std::string& journal = GetParam().journal;
  int doubles = 0;
  for (int pair = 0; pair < kPairs; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    const std::string damaged = garbage(8192);
    writeBytes(db(), damaged);
    if (!journal.empty()) writeBytes(withSuffix(db(), "-journal"), journal);
    Status first = Status::Locked;
    {
      const Gate go;
      const Gate done;
      const Copy a(db(), go, done, [](Prefs& p) { return static_cast<char>(p.setInt("coins", 700)); });
      // The second starts up to a few milliseconds later, so that across the pairs it meets every
      // moment of the first one's start: its lock, its check, its moving the damaged file aside.
      const Copy b(
          db(), go, done, [](Prefs& p) { return static_cast<char>(p.setInt("coins", 100)); },
          static_cast<useconds_t>(pair * 40));
      go.release(2);
      first = a.status();
      const Status second = b.status();
      const int running = (first != Status::Locked) + (second != Status::Locked);
      doubles += running > 1;
      EXPECT_EQ(running, 1) << "statuses " << static_cast<int>(first) << " and " << static_cast<int>(second);
      done.release(2);
    }
    const auto aside = setAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), damaged);
    if (!journal.empty()) {
      EXPECT_EQ(readBytes(withSuffix(aside[0], "-journal")), journal);
    }
    EXPECT_FALSE(fs::exists(withSuffix(db(), "-journal")));
    EXPECT_FALSE(fs::exists(withSuffix(db(), ".before-replay")));
    auto after = openExpecting(Status::Opened);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->getInt("coins", 0), first != Status::Locked ? 700 : 100)
        << "only the copy that ran wrote";
    after.reset();
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path() != db()) fs::remove(entry.path());
    }
  }
  EXPECT_EQ(doubles, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsTwoCopiesTest, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, ACopyStartedAsTheSaveIsReplacedNeverSharesItWithTheRunningOne) {
  int doubles = 0;
  for (int pair = 0; pair < kPairs; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    fs::remove(db());
    const Gate go;
    const Gate replaced;
    const Gate done;
    // The running copy earns twice once its save has been replaced: does it then hold the file?
    const Copy a(db(), go, done, [&](Prefs& p) {
      p.setInt("coins", 500);
      replaced.wait();
      earn(p, 50);
      earn(p, 50);
      return static_cast<char>(p.allSaved());
    });
    go.release(1);
    ASSERT_EQ(a.status(), Status::Opened);
    replaceWith(db(), nullptr);
    const Copy b(db(), replaced, done, [](Prefs& p) { return static_cast<char>(earn(p, 50)); });
    replaced.release(2);
    const bool aHolds = a.played() != 0;
    const Status second = b.status();
    doubles += aHolds && second != Status::Locked;
    EXPECT_FALSE(aHolds && second != Status::Locked) << "both copies use the new file";
    done.release(2);
  }
  EXPECT_EQ(doubles, 0);
}

}  // namespace
}  // namespace skytest
