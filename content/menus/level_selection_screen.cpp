#include <string>

#include "content/hud/hud_icons.h"
#include "content/hud/ui_parts.h"
#include "content/menus/level_cards.h"
#include "content/menus/selection_parts.h"
#include "content/scenes/pointer_screen.h"
#include "hud/hold_button.h"
#include "menus/coin_balance.h"
#include "platform/ui/rect_transform.h"
#include "state/game_constants.h"
#include "state/level_numbers.h"
#include "state/menu_names.h"

namespace {

using namespace ui_parts;
namespace names = menu_names;

// The layout, canvas units.
// The panel sits below the top banner (8 from the top, 58 tall) with the banner's
// inset under it as well, in the shortest canvas (720 tall: 16:9 and wider).
constexpr glm::vec2 kPanelSize{1200, 638};
constexpr float kPanelY = -33;  // its centre below the screen's
constexpr glm::vec2 kSimpleCard{196, 200};
// Distance between card centres: 218 less the card's 196 leaves a gap of 22. The contracts' 182
// less 166 leaves 16, which makes room for more cards in a row.
constexpr float kSimpleStep = 218;
constexpr glm::vec2 kContractCard{166, 200};
constexpr float kContractStep = 182;
// The rows are 220 apart and the cards 200 high, so 20 is left between them.
constexpr float kFirstRowY = -264, kSecondRowY = -484;  // card centres below the panel's top
constexpr glm::vec2 kTab{260, 54};
constexpr float kTabY = -120;
constexpr glm::vec4 kSimpleColour = kAccent;
constexpr glm::vec4 kContractColour{1.0f, 0.58f, 0.2f, 1.0f};
constexpr glm::vec4 kLockShade{0.02f, 0.03f, 0.05f, 0.72f};
constexpr glm::vec4 kSteel{0.72f, 0.78f, 0.86f, 1.0f};

// A padlock drawn from a ring and a rounded body, with a keyhole.
sky::GameObject& padlock(sky::Scene& scene, sky::GameObject& parent, glm::vec2 anchor, glm::vec2 position) {
  // Static, so every padlock shares one shackle and one keyhole texture instead of drawing new
  // ones.
  static const Texture shackle = disc(64, 0.6f);
  static const Texture hole = disc(32, 0.0f);
  sky::GameObject& lock = element(scene, "Padlock", parent, anchor, position, {46, 54});
  element(scene, "Shackle", lock, {0.5f, 1}, {0, -15}, {32, 32})
      .add<sky::Image>(sky::Image::Settings{.colour = kSteel, .raycastTarget = false, .texture = shackle});
  element(scene, "LockBody", lock, {0.5f, 0}, {0, 16}, {46, 32})
      .add<sky::Image>(roundedImage(kGold, 6, true));
  element(scene, "Keyhole", lock, {0.5f, 0}, {0, 17}, {10, 10})
      .add<sky::Image>(
          sky::Image::Settings{.colour = {0.2f, 0.13f, 0.03f, 1}, .raycastTarget = false, .texture = hole});
  return lock;
}

// A tab at the top of the panel; `held` gets true when a finger goes down on it and false when it lifts.
HoldButton& tab(sky::Scene& scene, const char* name, sky::GameObject& panel, float x, const char* caption,
                glm::vec4 colour) {
  sky::GameObject& o = element(scene, name, panel, {0.5f, 1}, {x, kTabY}, kTab);
  o.add<sky::Image>(roundedImage(kPanel, 12, true));
  stretched(scene, "Frame", o).add<sky::Image>(roundedFrameImage(colour, 12));
  label(stretched(scene, "Caption", o), caption, kBodySize, sky::TextAlignment::MiddleCentre)
      .setColour(colour);
  return o.add<HoldButton>(buttonLook());
}

// The bright bar under the tab of the panel on show (a child of that panel, so it shows with it).
void tabUnderline(sky::Scene& scene, sky::GameObject& panelArea, float x, glm::vec4 colour) {
  // With the tab centred at -120 and 54 high, the bar's centre comes to -120 - 27 - 7 = -154, just
  // under the tab's lower edge at -147.
  element(scene, "TabUnderline", panelArea, {0.5f, 1}, {x, kTabY - kTab.y * 0.5f - 7}, {kTab.x - 40, 4})
      .add<sky::Image>(roundedImage(colour, 2));
}

struct CardLook {
  glm::vec2 size;
  glm::vec4 colour;
};

void lockOver(sky::Scene& scene, sky::GameObject& lock, glm::vec2 cardSize, int level,
              LevelSelectionScript& script, bool built);

// A card: the level's number large, its title and its kind; a tap is LevelCardClicked(level).
// A simple level's card has its lock as its first child. The card of a level still to come
// is dimmed, says COMING SOON and takes no tap.
sky::GameObject& card(sky::Scene& scene, sky::GameObject& parent, glm::vec2 at, const CardLook& look,
                      int level, const LevelCardText& text, LevelSelectionScript& script, bool lockable) {
  const bool built = levelIsBuilt(level);
  // Dimming scales red, green and blue but leaves alpha alone, so an unbuilt card turns darker and
  // not see-through.
  const float dim = built ? 1.0f : 0.45f;
  const glm::vec4 colour{look.colour.r * dim, look.colour.g * dim, look.colour.b * dim, look.colour.a};
  sky::GameObject& o = element(scene, names::levelCard(level).c_str(), parent, {0.5f, 1}, at, look.size);
  // The card's face is a deep shade of its own colour, taken after dimming: a red of 1.0 becomes
  // 0.18 on a built card and 0.081 on an unbuilt one.
  const glm::vec4 deep{colour.r * 0.18f, colour.g * 0.18f, colour.b * 0.18f, 0.96f};
  o.add<sky::Image>(roundedImage(deep, 14, true));
  // Must stay ahead of the other children, because the lock has to be the card's first child.
  if (lockable) lockOver(scene, scene.create(names::kLockIcon, &o), look.size, level, script, built);
  stretched(scene, "Glow", o, {6, look.size.y * 0.5f}, {6, 6})
      .add<sky::Image>(roundedImage({colour.r, colour.g, colour.b, 0.16f}, 10));
  stretched(scene, "Frame", o).add<sky::Image>(roundedFrameImage({colour.r, colour.g, colour.b, 0.9f}, 14));
  label(element(scene, "Caption", o, {0.5f, 1}, {0, -24}, {look.size.x, 24}),
        level > GameConstants::TotalLevels ? "CONTRACT" : "LEVEL", kCaptionSize,
        sky::TextAlignment::MiddleCentre)
      .setColour(kTextDim);
  outlinedLabel(element(scene, "Number", o, {0.5f, 1}, {0, -70}, {look.size.x, 60}),
                std::to_string(level).c_str(), 54, sky::TextAlignment::MiddleCentre, colour);
  // The width of 180 lies between the two card sizes: simple cards (196) get the larger title,
  // contracts (166) the smaller, so that it fits.
  label(element(scene, "Title", o, {0.5f, 1}, {0, -116}, {look.size.x - 12, 30}), text.title,
        look.size.x > 180 ? kCaptionSize + 1 : kCaptionSize - 2, sky::TextAlignment::MiddleCentre)
      .setColour(built ? kWhite : kTextDim);
  label(element(scene, "Kind", o, {0.5f, 1}, {0, -140}, {look.size.x - 16, 22}),
        built ? levelKindCaption(level) : "COMING SOON", 14, sky::TextAlignment::MiddleCentre)
      .setColour(built ? kTextDim : kGold);
  // Without a button the card takes no tap. Everything that makes a level playable has to come
  // after this line.
  if (!built) return o;
  auto& button = o.add<sky::Button>(buttonLook());
  sky::Handle<LevelSelectionScript> to(script);
  button.onClick.add([to, level] {
    if (to) to->LevelCardClicked(level);
  });
  return o;
}

// The lock on a simple level's card: a shade over the card that lets taps through to it, a
// padlock, and a button that plays the level once for a video.
void lockOver(sky::Scene& scene, sky::GameObject& lock, glm::vec2 cardSize, int level,
              LevelSelectionScript& script, bool built) {
  lock.add<sky::RectTransform>().stretch();
  lock.add<sky::Image>(sky::Image::Settings{.colour = kLockShade,
                                            .raycastTarget = false,
                                            .texture = rounded(),
                                            .sliceBorder = glm::vec4(kRoundedBorder),
                                            .sliceScale = 14 / kRoundedBorder});
  sky::GameObject& pad = padlock(scene, lock, {1, 1}, {-32, -36});
  sky::Handle<LevelSelectionScript> to(script);
  pad.add<sky::Button>(buttonLook()).onClick.add([to] {
    if (to) to->LockClicked();
  });
  if (!built) return;
  sky::Button& video = textButton(scene, names::watchVideoToPlay(level).c_str(), lock, {0.5f, 0}, {0, 30},
                                  {cardSize.x - 24, 40}, "WATCH TO PLAY", kGold);
  video.onClick.add([to, level] {
    if (to) to->watchVideoToPlay(level);
  });
}

}  // namespace

namespace selection_parts {

void buildLevelSelection(sky::Scene& scene, const MenuObjects& menus, LevelSelectionScript& script) {
  sky::GameObject& root = *menus.levelSelection;
  addMenuCanvas(root, menu_layers::kScreen);

  // The city shows through, darkened, round a translucent panel.
  stretched(scene, "Shade", root)
      .add<sky::Image>(sky::Image::Settings{.colour = {0, 0.02f, 0.05f, 0.35f}, .raycastTarget = false});
  sky::GameObject& panel = ui_parts::panel(scene, "Panel", root, {0.5f, 0.5f}, {0, kPanelY}, kPanelSize,
                                           {kPanel.r, kPanel.g, kPanel.b, 0.8f}, kFrame, 20);
  titleBand(scene, panel, "SELECT A MISSION", kWhite);
  sky::Handle<LevelSelectionScript> to(script);
  sky::Button& back = textButton(scene, names::kLevelSelectionBackButton, panel, {0, 1}, {92, -42}, {150, 50},
                                 "BACK", kQuiet);
  back.onClick.add([to] {
    if (to) to->backButtonPressed();
  });
  pointerScreen(root, &back);
  sky::Text& coins = coinCounter(scene, "CoinCounter", panel, {1, 1}, {-122, -42}, "LevelSelectionCoins");
  root.add<CoinBalance>().text = &coins;

  // The two panels of cards, the simple levels on show first.
  sky::GameObject& simple = stretched(scene, names::kSimpleLevels, panel);
  sky::GameObject& contracts = switchedOff(stretched(scene, names::kContractLevels, panel));
  tabUnderline(scene, simple, -150, kSimpleColour);
  tabUnderline(scene, contracts, 150, kContractColour);
  label(element(scene, "Hint", simple, {0.5f, 0}, {0, 24}, {1000, 26}),
        "Finish a level to open the next one, or play a locked level once for a video.", kCaptionSize,
        sky::TextAlignment::MiddleCentre)
      .setColour(kTextDim);
  label(element(scene, "Hint", contracts, {0.5f, 0}, {0, 24}, {1000, 26}),
        "Contracts never lock: take any that is ready, in any order.", kCaptionSize,
        sky::TextAlignment::MiddleCentre)
      .setColour(kTextDim);

  HoldButton& simpleTab = tab(scene, names::kSimpleLevelsButton, panel, -150, "SIMPLE LEVELS", kSimpleColour);
  simpleTab.onHold.add([to](bool down) {
    if (to && !down) to->BackToSimpleLevelsPressed();
  });
  HoldButton& contractsTab = tab(scene, names::kContractsButton, panel, 150, "CONTRACTS", kContractColour);
  sky::GameObject& tick =
      switchedOff(stretched(scene, "Pressed", contractsTab.gameObject(), glm::vec2(-4), glm::vec2(-4)));
  tick.add<sky::Image>(roundedImage({kContractColour.r, kContractColour.g, kContractColour.b, 0.35f}, 14));
  contractsTab.onHold.add([to](bool down) {
    if (!to) return;
    if (down)
      to->ContractsButtonDown();
    else
      to->ContractsButtonUp();
  });

  // The training (level 0) is always open, beside BACK on the simple levels' page.
  textButton(scene, names::kTrainingButton, simple, {0, 1}, {262, -42}, {170, 50}, "TRAINING", kGold,
             ButtonKind::Secondary)
      .onClick.add([to] {
        if (to) to->LevelCardClicked(kTrainingLevel);
      });

  // Child n of the cards is level n's card; the training has a slot of its own, never shown.
  sky::GameObject& cards = stretched(scene, "LevelCards", simple);
  sky::GameObject& training = switchedOff(scene.create("TrainingSlot", &cards));
  training.add<sky::RectTransform>();
  scene.create(names::kLockIcon, &training);

  const auto texts = levelCardTexts();
  const int perRow = GameConstants::TotalLevels / 2;
  for (int level = 1; level <= GameConstants::TotalLevels; ++level) {
    const int column = (level - 1) % perRow, row = (level - 1) / perRow;
    const glm::vec2 at{(float(column) - float(perRow - 1) * 0.5f) * kSimpleStep,
                       row == 0 ? kFirstRowY : kSecondRowY};
    card(scene, cards, at, {kSimpleCard, kSimpleColour}, level, texts[size_t(level - 1)], script, true);
  }
  const int contractCount = int(texts.size()) - GameConstants::TotalLevels;
  const int firstRow = (contractCount + 1) / 2;
  for (int i = 0; i < contractCount; ++i) {
    const int level = GameConstants::TotalLevels + 1 + i;
    const bool top = i < firstRow;
    const int inRow = top ? firstRow : contractCount - firstRow;
    const int column = top ? i : i - firstRow;
    const glm::vec2 at{(float(column) - float(inRow - 1) * 0.5f) * kContractStep,
                       top ? kFirstRowY : kSecondRowY};
    card(scene, contracts, at, {kContractCard, kContractColour}, level, texts[size_t(level - 1)], script,
         false);
  }

  script.levelCards = &cards;
  script.robotSelection = menus.robotSelection;
  script.simpleLevels = &simple;
  script.contractLevels = &contracts;
  script.tickImage = &tick;
}

}  // namespace selection_parts
