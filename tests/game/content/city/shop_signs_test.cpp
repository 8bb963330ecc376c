#include "content/city/shop_signs.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The sign above a shop front in the facade atlas, in pixels.
constexpr int kWidth = 116, kHeight = 16;

// Every name shows each of its letters whole, apart from its neighbours, with
// a clear edge round the sign: as many separate runs of inked columns as it
// has letters, and no ink on the sign's border.
TEST(ShopSigns, EveryNameFitsTheSignWithItsLettersApart) {
  ASSERT_FALSE(city::shopNames().empty());
  for (const std::string_view name : city::shopNames()) {
    SCOPED_TRACE(std::string(name));
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < kWidth; ++x) {
      bool inked = false;
      for (int y = 0; y < kHeight; ++y) {
        const bool ink = city::signInk(name, x, y, kWidth, kHeight);
        inked = inked || ink;
        if (ink) {
          EXPECT_TRUE(x > 0 && x < kWidth - 1 && y > 0 && y < kHeight - 1) << x << "," << y;
        }
      }
      if (inked && !inRun) ++runs;
      inRun = inked;
    }
    EXPECT_EQ(runs, int(name.size()));
  }
}

}  // namespace
