// A jet's trail pulsing: from its scene length down in steps, then swinging
// between the short and the long end.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/render/trail_renderer.h"
#include "tests/support/test_clock.h"
#include "weapons/trail_effect_manager.h"

namespace skytest {
namespace {

// The first step falls on the first frame, so the fifth, from 0.1 down to 0.05, comes at 0.4 s.
// From then on each end of the swing is held for two steps.
TEST(TrailPulse, FromPointThreeItReachesPointZeroFiveAfterPointFourSecondsThenAlternates) {
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  engine.setPrefs(*prefs);
  sky::TrailRenderer* trail = nullptr;
  engine.registerScene("Sky", [&](sky::Scene& s) {
    sky::GameObject& jet = s.create("Jet");
    trail = &jet.add<sky::TrailRenderer>(sky::TrailRenderer::Settings{.time = 0.3f});
    jet.add<TrailEffectManager>();
  });
  engine.loadScene("Sky");
  TestClock clock{engine};

  // The length just after each step, one every 0.1 s from the first frame on.
  const std::vector<float> expected{0.25f, 0.2f, 0.15f, 0.1f, 0.05f, 0.05f, 0.1f, 0.1f, 0.05f, 0.05f, 0.1f};
  std::vector<float> seen;
  std::vector<double> changedAt;
  // The scene length, read before any frame has run, so that the first step down to 0.25 counts as
  // a change.
  float last = trail->settings().time;
  // Eleven samples at 0.05, 0.15 and so on put the last at 1.05 s; the frame that reaches that
  // time still takes it before the loop ends.
  while (engine.time().time < 1.05) {
    clock.frames(1);
    const float now = trail->settings().time;
    if (now != last) changedAt.push_back(engine.time().time);
    last = now;
    // Sampled half-way between steps.
    if (seen.size() < expected.size() && engine.time().time >= 0.05 + 0.1 * double(seen.size()))
      seen.push_back(now);
  }
  // Stops the test here if samples are lacking, since the loop below reads seen by the indices of
  // expected.
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "step " << i;
  // Held values make no entry, so gaps of 0.2 s are normal; only shorter ones than a step fail.
  for (size_t i = 1; i < changedAt.size(); ++i)
    EXPECT_GE(changedAt[i] - changedAt[i - 1], 0.1 - 1e-6) << "at most one change each 0.1 s";
}

TEST(TrailPulse, AJetTrailSwitchedOffAndOnAgainGoesOnPulsing) {
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  engine.setPrefs(*prefs);
  sky::GameObject* jet = nullptr;
  engine.registerScene("Sky", [&](sky::Scene& s) {
    jet = &s.create("Jet");
    jet->add<sky::TrailRenderer>(sky::TrailRenderer::Settings{.time = 0.3f});
    jet->add<TrailEffectManager>();
  });
  engine.loadScene("Sky");
  TestClock clock{engine};
  // Past the 0.4 s descent, so the trail is already swinging when it is switched off.
  clock.advance(0.5);
  jet->setActive(false);  // landed
  clock.advance(1);
  jet->setActive(true);
  // Read after switching on, so a length set by the switch itself would not pass for a pulse.
  const float before = jet->get<sky::TrailRenderer>()->settings().time;
  clock.advance(0.35);
  EXPECT_NE(jet->get<sky::TrailRenderer>()->settings().time, before) << "still pulsing after the take-off";
}

}  // namespace
}  // namespace skytest
