// The saved controls read back: a damaged value reads as its default with one
// warning, and a key a binding takes is no longer a further key of another.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/scenes/input_bindings.h"
#include "menus/saved_controls.h"
#include "platform/log.h"
#include "state/controls_keys.h"
#include "state/input_names.h"

namespace skytest {
namespace {

namespace keys = controls_keys;
namespace in = input_names;

struct DamagedCase {
  const char* name;
  std::function<void(sky::Prefs&)> damage;
  const char* key;  // named in the warning
};

class DamagedControls : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedControls, ReadAsTheDefaultsWithOneWarning) {
  const DamagedCase& c = GetParam();
  auto prefs = sky::Prefs::inMemory();
  c.damage(*prefs);
  sky::log::LogCapture log;
  const sky::InputMap defaults = gameInputBindings();
  const sky::InputMap map = controlsInUse(*prefs, defaults);
  for (const ControlSlot& slot : controlSlots())
    EXPECT_EQ(boundTo(map, slot), boundTo(defaults, slot)) << slot.id;
  EXPECT_FLOAT_EQ(map.axis(in::kVerticalTouch)->padRate, defaults.axis(in::kVerticalTouch)->padRate);
  EXPECT_EQ(map.axis(in::kVerticalTouch)->invertPad, defaults.axis(in::kVerticalTouch)->invertPad);
  const LookSettings look = readLook(*prefs);
  EXPECT_FLOAT_EQ(look.mouse, 1);
  EXPECT_FLOAT_EQ(look.pad, 1);
  EXPECT_FLOAT_EQ(look.touch, 1);
  EXPECT_FALSE(look.invert);
  // One warning from the bindings; readLook above warns again for a look key.
  EXPECT_GE(log.count(c.key, sky::log::Level::Warn), 1);
  EXPECT_LE(log.count(c.key, sky::log::Level::Warn), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedControls,
    testing::Values(DamagedCase{"UnknownKey", [](sky::Prefs& p) { p.setString("Bind.Jump.key", "banana"); },
                                "Bind.Jump.key"},
                    DamagedCase{"PadButtonOnAKeySlot",
                                [](sky::Prefs& p) { p.setString("Bind.Fire.key", "left shoulder"); },
                                "Bind.Fire.key"},
                    DamagedCase{"TriggerForAStick",
                                [](sky::Prefs& p) { p.setString("Bind.Horizontal.pad", "left trigger"); },
                                "Bind.Horizontal.pad"},
                    DamagedCase{"KeyForAPadButton", [](sky::Prefs& p) { p.setString("Bind.Fly.pad", "w"); },
                                "Bind.Fly.pad"},
                    DamagedCase{"ScaleNotANumber",
                                [](sky::Prefs& p) { p.setFloat(keys::kLookPad, std::nanf("")); },
                                keys::kLookPad},
                    DamagedCase{"ScaleTooLarge", [](sky::Prefs& p) { p.setFloat(keys::kLookMouse, 40); },
                                keys::kLookMouse},
                    DamagedCase{"ScaleNegative", [](sky::Prefs& p) { p.setFloat(keys::kLookTouch, -1); },
                                keys::kLookTouch},
                    DamagedCase{"InvertNotAFlag", [](sky::Prefs& p) { p.setInt(keys::kInvertLook, 7); },
                                keys::kInvertLook}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SavedControls, AKeyTakenByABindingLeavesTheOtherBindingsFurtherKeys) {
  auto prefs = sky::Prefs::inMemory();
  prefs->setString("Bind.Jump.key", "left ctrl");  // Fire's second key
  prefs->setString("Bind.Shield.key", "up");       // an arrow of the movement keys
  const sky::InputMap map = controlsInUse(*prefs, gameInputBindings());
  EXPECT_EQ(map.button(in::kFire)->keys, std::vector<sky::Key>{sky::Key::F});
  EXPECT_EQ(map.button(in::kJump)->keys.front(), sky::Key::LeftCtrl);
  ASSERT_EQ(map.axis(in::kVertical)->keys.size(), 1u) << "the arrows went with their up arrow";
  EXPECT_EQ(map.axis(in::kHorizontal)->keys.size(), 2u) << "left and right keep their arrows";
  // Escape pauses in flight and backs out of dialogs: bindings of different groups share keys.
  EXPECT_EQ(map.button(in::kPause)->keys.back(), sky::Key::Escape);
}

}  // namespace
}  // namespace skytest
