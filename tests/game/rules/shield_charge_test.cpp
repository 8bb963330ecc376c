/*
 * Drains one full shield shot by shot and checks that the tenth shot reports it empty, that the
 * share then reads exactly zero, and that a further shot changes nothing.
 */
#include "rules/shield_charge.h"

#include <gtest/gtest.h>

namespace skytest {
namespace {

TEST(ShieldCharge, AFullShieldTakesTenShotsAndTheTenthEmptiesIt) {
  ShieldCharge charge;
  for (int shot = 1; shot < 10; ++shot) EXPECT_FALSE(charge.takeShot()) << "shot " << shot;
  EXPECT_NEAR(charge.share(), 0.1f, 1e-6);
  EXPECT_LT(charge.share(), 0.1f) << "single precision leaves a hair under a tenth";
  EXPECT_TRUE(charge.takeShot());
  EXPECT_EQ(charge.share(), 0.0f);
  EXPECT_TRUE(charge.takeShot()) << "an empty shield stays empty";
  EXPECT_EQ(charge.share(), 0.0f);
}

}  // namespace
}  // namespace skytest
