// Test entry point shared by every test binary.
//  - Channels are static, so a test that leaves a subscriber behind would leak
//    it into the next test: after each test, every channel must hold as many
//    handlers as before it.
//  - An Error line in the log is a fault unless the test expected it: one
//    written while no sky::log::LogCapture is alive fails the running test. A
//    test that provokes an error captures the log and checks the line.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "platform/channel.h"
#include "platform/log.h"

namespace {

std::map<const sky::ChannelBase*, std::size_t> channelCounts() {
  std::map<const sky::ChannelBase*, std::size_t> counts;
  for (const sky::ChannelBase* c : sky::ChannelBase::all()) counts[c] = c->handlerCount();
  return counts;
}

class ChannelLeakCheck : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { before_ = channelCounts(); }
  void OnTestEnd(const testing::TestInfo& test) override {
    for (const auto& [channel, count] : channelCounts()) {
      const std::size_t was = before_.count(channel) ? before_[channel] : 0;
      if (count == was) continue;
      std::fprintf(stderr, "LEAK: %s.%s left channel %s with %zu handlers (had %zu before the test)\n",
                   test.test_suite_name(), test.name(), channel->name().c_str(), count, was);
      leaked = true;
    }
  }

 public:
  bool leaked = false;

 private:
  std::map<const sky::ChannelBase*, std::size_t> before_;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  sky::log::setConsoleLevel(sky::log::Level::Warn);
  auto* leakCheck = new ChannelLeakCheck;  // the listener list owns it
  testing::UnitTest::GetInstance()->listeners().Append(leakCheck);
  sky::log::setUncapturedErrorHandler(
      [](std::string_view line) { ADD_FAILURE() << "unexpected error in the log: " << line; });
  const int result = RUN_ALL_TESTS();
  sky::log::setUncapturedErrorHandler({});  // static teardown is no test's business
  return leakCheck->leaked ? 1 : result;
}
