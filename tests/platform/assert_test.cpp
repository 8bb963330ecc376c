/*
 * Checks that broken assertions end the process with a message that tells what went wrong. One
 * test drives SKY_ASSERT directly, and a parameterized one walks a table of engine misuses. Each
 * misuse is a small function that builds the objects it needs and runs in a death test's child
 * process, whose error output is matched against the expected text.
 */
#include "platform/assert.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"

namespace skytest {
namespace {

using namespace sky;

TEST(AssertDeathTest, AFailedAssertionLogsItsMessageAndConditionThenAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int two = 2;
  SKY_ASSERT(two == 2, "never fails");
  // The expected text is a regular expression, so the parentheses and plus signs of the printed
  // condition are escaped.
  EXPECT_DEATH(SKY_ASSERT(two + two == 5, "arithmetic broke"),
               "assertion failed: arithmetic broke \\(two \\+ two == 5\\)");
}

struct ReentrantFrame : Component {
  // The outer frame runs this update, which enters frame again before the outer call has returned.
  void onUpdate() override { engine().frame(0.02); }
};

struct EngineMisuse {
  const char* message;
  void (*misuse)();
};

class EngineMisuseDeathTest : public testing::TestWithParam<EngineMisuse> {};

TEST_P(EngineMisuseDeathTest, IsCaughtWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(GetParam().misuse(), GetParam().message);
}

const EngineMisuse kMisuses[] = {
    {"a service was added to the engine twice",
     [] {
       Engine engine;
       EngineService service;
       engine.addService(service, ServicePhase::Input);
       engine.addService(service, ServicePhase::Draw);
     }},
    {"Engine::frame was called from inside a frame",
     [] {
       Engine engine;
       engine.registerScene("Test", [](Scene& s) { s.create("a").add<ReentrantFrame>(); });
       engine.loadScene("Test");
       engine.frame(0.02);
     }},
    {"a component was used before it was added to an object",
     [] {
       Component loose;
       loose.gameObject();
     }},
    {"an object was given a parent in another scene",
     [] {
       Engine engine;
       Scene other(engine, "Other");
       engine.registerScene("Test", [](Scene& s) { s.create("a"); });
       engine.loadScene("Test");
       engine.scene()->find("a")->setParent(&other.create("elsewhere"));
     }},
};
// Looked up by position, so it must keep the order and length of kMisuses; a missing name would
// mean a read past the end.
const char* const kMisuseNames[] = {"ServiceAddedTwice", "FrameInsideAFrame", "ComponentWithoutObject",
                                    "ParentInAnotherScene"};

INSTANTIATE_TEST_SUITE_P(Engine, EngineMisuseDeathTest, testing::ValuesIn(kMisuses),
                         [](const testing::TestParamInfo<EngineMisuse>& info) {
                           return std::string(kMisuseNames[info.index]);
                         });

}  // namespace
}  // namespace skytest
