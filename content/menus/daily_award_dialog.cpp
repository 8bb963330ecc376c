// The daily award: its manager under the main menu, so the check runs when
// the menu opens and never in the middle of a level, and the dialog that pays
// it. The dialog dims the screen; its panel unrolls from a thin strip (the
// scroll sound), a cluster of coins pops up, then a "+50" seal is stamped beside
// them (the stamp sound), and CLAIM takes the coins.

#include <memory>

#include "content/hud/hud_icons.h"
#include "content/hud/hud_style.h"
#include "content/hud/ui_parts.h"
#include "content/menus/menu_screens.h"
#include "content/scenes/pointer_screen.h"
#include "menus/daily_award_handler.h"
#include "menus/daily_reward_manager.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"
#include "platform/log.h"
#include "state/menu_names.h"

namespace {

using ui_parts::element;
using ui_parts::kGold;
using ui_parts::stretched;

// Offsets are from the panel's middle. The 240 wide coin group at -120 spans -240 to 0 and the 180
// wide seal at 150 spans 60 to 240, so they stay apart and inside the panel's half width of 320.
// The seal's lower edge, 28 - 90 = -62, clears the message, whose top is at -100 + 17 = -83.
constexpr glm::vec2 kPanelSize{640, 480};
constexpr glm::vec2 kCoinsAt{-120, 28};
constexpr glm::vec2 kSealAt{150, 28};
constexpr float kSealSize = 180;
constexpr glm::vec4 kDeepGold{0.78f, 0.55f, 0.12f, 1};
constexpr glm::vec4 kSealFill{0.2f, 0.14f, 0.03f, 0.96f};

// The opening: the panel unrolls, the coins pop, the seal comes down hard.
constexpr double kUnrolled = 0.35;
// The coins start at 0.3, before the panel is fully open at 0.35, so the two moves overlap. They
// overshoot to 1.15 at 0.45 and are back at full size by 0.55.
constexpr double kCoinsFrom = 0.3, kCoinsPop = 0.45, kCoinsSettle = 0.55;
// The seal waits until the coins have settled at 0.55. It shrinks from 2.4 to 0.9 in 0.14 seconds,
// then eases back to 1 by 0.84.
constexpr double kSealFrom = 0.6, kSealLands = 0.74, kSealSettles = 0.84;
constexpr const char* kOpening = "Open";

// Builds the clip against object paths written as text, read from the object that carries the
// animation. Renaming "Shade", "Coins" or "Seal" where they are made below means changing the path
// here too, since the compiler can't connect them.
std::shared_ptr<sky::AnimationClip> openingClip() {
  using sky::Interpolation;
  auto clip = std::make_shared<sky::AnimationClip>(kOpening);
  const char* panel = "Shade/Panel";
  const char* coins = "Shade/Panel/Coins";
  const char* seal = "Shade/Panel/Seal";
  // Coins and seal are keyed to zero from time 0, so they stay hidden while the panel unrolls. The
  // seal's keys at 0.599 and 0.6 are a millisecond apart to make it appear at once at 2.4 times
  // its size instead of growing there slowly. The stamp event shares kSealLands with the 0.9 key,
  // so moving that constant keeps sound and impact together.
  clip->scaleKey(panel, 0, {0.94f, 0.04f, 1}, Interpolation::Smooth)
      .scaleKey(panel, kUnrolled, {1, 1, 1}, Interpolation::Smooth)
      .scaleKey(coins, 0, {0, 0, 1})
      .scaleKey(coins, kCoinsFrom, {0, 0, 1}, Interpolation::Smooth)
      .scaleKey(coins, kCoinsPop, {1.15f, 1.15f, 1}, Interpolation::Smooth)
      .scaleKey(coins, kCoinsSettle, {1, 1, 1}, Interpolation::Smooth)
      .scaleKey(seal, 0, {0, 0, 1})
      .scaleKey(seal, kSealFrom - 0.001, {0, 0, 1})
      .scaleKey(seal, kSealFrom, {2.4f, 2.4f, 1})
      .scaleKey(seal, kSealLands, {0.9f, 0.9f, 1}, Interpolation::Smooth)
      .scaleKey(seal, kSealSettles, {1, 1, 1}, Interpolation::Smooth)
      .event(0, "playScrollSound")
      .event(kSealLands, "playStampSound");
  return clip;
}

// A coin with a soft shadow under it.
void coin(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec2 at, float size,
          glm::vec4 colour) {
  // Made on the first call and shared by each coin after that.
  static const ui_parts::Texture shadow = ui_parts::disc(128, 0);
  sky::GameObject& o = element(scene, name, parent, {0.5f, 0.5f}, at, glm::vec2(size));
  // Both offsets follow the coin's size, -10.56 and 5.28 for the 132 coin but -7.36 and 3.68 for a
  // 92 one, so the shadow keeps its proportions.
  stretched(scene, "Shadow", o, {0, -size * 0.08f}, {0, size * 0.04f})
      .add<sky::Image>(
          sky::Image::Settings{.colour = ui_parts::kShadow, .raycastTarget = false, .texture = shadow});
  stretched(scene, "Face", o)
      .add<sky::Image>(
          sky::Image::Settings{.colour = colour, .raycastTarget = false, .texture = hud_icons::coin()});
}

// Three coins, the big one in front, on a warm glow.
void coins(sky::Scene& scene, sky::GameObject& panel) {
  // Glow and coins hang under this one group because the clip scales "Coins" as a whole; their
  // positions count from its middle.
  sky::GameObject& group = element(scene, "Coins", panel, {0.5f, 0.5f}, kCoinsAt, {240, 200});
  element(scene, "Glow", group, {0.5f, 0.5f}, {0, 0}, {280, 230})
      .add<sky::Image>(sky::Image::Settings{.colour = {kGold.r, kGold.g, kGold.b, 0.22f},
                                            .raycastTarget = false,
                                            .texture = ui_parts::roundedShadow(),
                                            .sliceBorder = glm::vec4(ui_parts::kShadowBorder),
                                            .sliceScale = 4});
  // The front coin is made last so that it covers the other two. The left one spans -108 to -16
  // and the front one -66 to 66, an overlap of 50 on each side.
  coin(scene, "CoinBackLeft", group, {-62, 22}, 92, kDeepGold);
  coin(scene, "CoinBackRight", group, {62, 22}, 92, kDeepGold);
  coin(scene, "CoinFront", group, {0, -14}, 132, kGold);
}

// The "+50" seal: a dark disc in a gold ring with a thin inner ring.
void seal(sky::Scene& scene, sky::GameObject& panel) {
  // Rings and labels are children of this disc, so the clip's scaling of "Seal" carries them all.
  sky::GameObject& o = element(scene, "Seal", panel, {0.5f, 0.5f}, kSealAt, glm::vec2(kSealSize));
  o.add<sky::Image>(
      sky::Image::Settings{.colour = kSealFill, .raycastTarget = false, .texture = ui_parts::disc(256, 0)});
  stretched(scene, "Ring", o)
      .add<sky::Image>(sky::Image::Settings{
          .colour = kGold, .raycastTarget = false, .texture = ui_parts::disc(256, 0.88f)});
  stretched(scene, "InnerRing", o)
      .add<sky::Image>(sky::Image::Settings{.colour = {kGold.r, kGold.g, kGold.b, 0.55f},
                                            .raycastTarget = false,
                                            .texture = ui_parts::disc(256, 0.76f, 0.8f)});
  // The amount is fixed text, not read from the code that pays the award, so a change to one needs
  // a change to the other.
  ui_parts::outlinedLabel(element(scene, "Reward", o, {0.5f, 0.5f}, {0, 12}, {kSealSize, 70}), "+50", 54,
                          sky::TextAlignment::MiddleCentre, kGold);
  ui_parts::label(element(scene, "Unit", o, {0.5f, 0.5f}, {0, -38}, {kSealSize, 30}), "COINS",
                  ui_parts::kCaptionSize, sky::TextAlignment::MiddleCentre)
      .setColour(ui_parts::kTextDim);
}

// Puts canvas, animation and handler on the root itself, then builds the visible parts below it.
// The handler has to exist before the CLAIM button, which binds to it.
void dialog(sky::Scene& scene, sky::GameObject& root) {
  addMenuCanvas(root, menu_layers::kDailyAward);
  // No button is passed here, unlike the menu screens that hand over their BACK or NO button.
  pointerScreen(root);
  // With automatic play off, the opening needs an explicit play under the clip's name, kOpening;
  // nothing in this function starts it.
  auto& opening = root.add<sky::Animation>(sky::Animation::Settings{.playAutomatically = false});
  opening.addClip(openingClip());
  auto& handler = root.add<DailyAwardHandler>();

  sky::GameObject& shade = scene.create("Shade", &root);
  sky::GameObject& panel = hud_style::dialog(scene, shade, kPanelSize, "DAILY REWARD", kGold);
  coins(scene, panel);
  seal(scene, panel);
  ui_parts::label(element(scene, "Message", panel, {0.5f, 0.5f}, {0, -100}, {600, 34}),
                  "Here are today's coins. See you tomorrow!", ui_parts::kCaptionSize + 3,
                  sky::TextAlignment::MiddleCentre)
      .setColour(ui_parts::kTextDim);
  hud_style::dialogButton(scene, menu_names::kClaimButton, panel, {0, 64}, {280, 74}, "CLAIM", kGold)
      .onClick.add(handler, &DailyAwardHandler::ClaimAwardClicked);
}

}  // namespace

// Both targets are checked before anything is made, so a missing one leaves neither a manager
// without its dialog nor a dialog without its manager. The failure is logged and the rest of the
// menu can still be built.
void buildDailyAward(sky::Scene& scene, const MenuObjects& menus) {
  if (!menus.mainMenu || !menus.dailyAwardDialogue) {
    sky::log::error("Daily award: the scene has no main menu or award dialog to build into; no daily award");
    return;
  }
  scene.create("DailyRewardManager", menus.mainMenu).add<DailyRewardManager>();
  dialog(scene, *menus.dailyAwardDialogue);
}
