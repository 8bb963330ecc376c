/*
 * Runs events whose listeners add or clear listeners in mid-run, and records the calls in order to
 * show which ones the current run still reaches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui_event.h"

namespace skytest {
namespace {

using namespace sky;

// A click that closes a menu often rewires that menu's buttons from inside the click.
TEST(UiEvent, ListenersChangedDuringARunTakeEffectAfterIt) {
  UiEvent<int> event;
  std::vector<std::string> heard;
  event.add([&](int v) {
    heard.push_back("first " + std::to_string(v));
    event.add([&](int w) { heard.push_back("added " + std::to_string(w)); });
  });
  event.add([&](int v) { heard.push_back("second " + std::to_string(v)); });
  event.invoke(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1"}));
  // Two originals plus the one added during the run: it is registered, though it was not called.
  EXPECT_EQ(event.size(), 3u);

  heard.clear();
  UiEvent<> closing;
  closing.add([&] {
    heard.push_back("close");
    closing.clear();
    closing.add([&] { heard.push_back("reopened"); });
  });
  closing.add([&] { heard.push_back("never"); });
  closing.invoke();
  // Clearing silences the listener still waiting in this run, while the one added afterwards waits
  // for the next.
  EXPECT_EQ(heard, (std::vector<std::string>{"close"}));
  closing.invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"close", "reopened"}));
}

}  // namespace
}  // namespace skytest
