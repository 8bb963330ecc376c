// The autopilot gets past an advert as a player does: it waits while the
// advert shows and taps its close button once there is one.

#include <gtest/gtest.h>

#include "ads/ad_requests.h"
#include "platform/log.h"
#include "state/menu_names.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

namespace names = menu_names;

class AdvertPlay : public PlayFixture {
 protected:
  bool shown(const char* name) { return screen().isShown(name); }
};

TEST_F(AdvertPlay, ThePilotWaitsOutAVideoThenClosesIt) {
  sky::log::LogCapture lines;
  open("GamePlay");
  clock.waitReal(3.2);
  startPilot();
  ASSERT_TRUE(requestAd(scene(), AdRequest::RewardedVideo));
  clock.frames(1);
  ASSERT_TRUE(shown(names::kAdvert));
  clock.waitReal(4.5);
  EXPECT_TRUE(shown(names::kAdvert)) << "no close button before the countdown ends";
  clock.waitReal(1);
  EXPECT_FALSE(shown(names::kAdvert)) << log();
  EXPECT_EQ(lines.count("Video closedTrue"), 1);
}

TEST_F(AdvertPlay, ThePilotClosesAnInterstitialOnceItsCloseButtonShows) {
  open("GamePlay");
  clock.waitReal(2.2);
  startPilot();
  ASSERT_TRUE(requestAd(scene(), AdRequest::Interstitial));
  clock.frames(1);
  ASSERT_TRUE(shown(names::kAdvert));
  clock.waitReal(0.8);
  EXPECT_TRUE(shown(names::kAdvert));
  clock.waitReal(0.4);
  EXPECT_FALSE(shown(names::kAdvert)) << log();
}

}  // namespace
}  // namespace skytest
