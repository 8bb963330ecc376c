/*
 * Builds the robot selection's screen and buy dialogs and ties them to the RobotSelectionHandler
 * that runs them. buildRobotSelection has the showroom make its statues first, since the
 * nameplates attach to them, then lays out a screen canvas and a dialog canvas under
 * menus.robotSelection. Each button is bound to a handler method, and the handler is given
 * pointers to the parts it works on, followed by the ratings, prices and statues. A robot is known
 * by its index throughout, so card, nameplate colour, statue and price must keep the same order.
 */
#include <array>
#include <cmath>
#include <string>

#include "content/hud/hud_icons.h"
#include "content/hud/hud_style.h"
#include "content/hud/ui_parts.h"
#include "content/menus/selection_parts.h"
#include "content/scenes/pointer_screen.h"
#include "menus/shown_together.h"
#include "platform/animation/animation.h"
#include "state/menu_names.h"

namespace {

using namespace ui_parts;
namespace names = menu_names;

// The five robots: names, ratings rising with the price, and prices (the first one is free).
struct RobotCard {
  const char* name;
  const char* line;
  // Shares of a full bar: the values in the table run from 0.30 to 0.96.
  float stamina, health, energy, power;
  int price;
};
// The handler's kRobots fixes the size. One card too many fails to compile, but one too few
// compiles and leaves a card with null texts and zero ratings.
constexpr std::array<RobotCard, RobotSelectionHandler::kRobots> kRobots{{
    {"VANGUARD", "The city's first guardian", 0.35f, 0.40f, 0.30f, 0.35f, 0},
    {"TIDEBREAKER", "Built for the long patrol", 0.55f, 0.50f, 0.45f, 0.50f, 500},
    {"WARDEN", "Heavy plate, steady hands", 0.65f, 0.70f, 0.60f, 0.62f, 1000},
    {"SOLARIS", "Runs hot, hits harder", 0.78f, 0.75f, 0.85f, 0.80f, 2000},
    {"NIGHTSHADE", "The best the workshop makes", 0.95f, 0.92f, 0.95f, 0.96f, 3500},
}};
// The paint's main colour, for the nameplates.
constexpr std::array<glm::vec4, RobotSelectionHandler::kRobots> kPaintColours{{
    {0.95f, 0.35f, 0.3f, 1},
    {0.4f, 0.62f, 1.0f, 1},
    {0.4f, 0.85f, 0.45f, 1},
    {1.0f, 0.84f, 0.25f, 1},
    {0.75f, 0.5f, 0.95f, 1},
}};

constexpr float kHighlightScale = RobotSelectionHandler::kHighlightScale;

// Makes the canvas a child of `parent`, so it shows and hides with the whole robot selection and
// needs no switching of its own.
sky::GameObject& canvasRoot(sky::Scene& scene, const char* name, sky::GameObject& parent, int sortOrder) {
  sky::GameObject& root = scene.create(name, &parent);
  addMenuCanvas(root, sortOrder);
  return root;
}

// A pulse of the button's size, for the walk-through's clip player.
std::shared_ptr<const sky::AnimationClip> pulse() {
  // Built on the first call and shared by every highlighted button; the clip is const, so no
  // button can change it for the others.
  static const auto clip = [] {
    auto c = std::make_shared<sky::AnimationClip>("Highlight", sky::WrapMode::Loop);
    // The keys hold whole scales, not factors on the resting one, so they start from
    // kHighlightScale. The first and last keys are equal, which lets the 0.8 second loop repeat
    // without a jump.
    c->scaleKey("", 0, glm::vec3(kHighlightScale), sky::Interpolation::Smooth)
        .scaleKey("", 0.4, glm::vec3(kHighlightScale * 1.12f), sky::Interpolation::Smooth)
        .scaleKey("", 0.8, glm::vec3(kHighlightScale), sky::Interpolation::Smooth);
    return c;
  }();
  return clip;
}

// A button the walk-through highlights: drawn at its resting scale, with its clip player. Its
// caption is made larger by as much, so that it reads the same size as its neighbours'.
sky::Button& highlighted(sky::Button& button) {
  button.gameObject().transform().localScale = glm::vec3(kHighlightScale);
  // The search has to include inactive objects: YES and OK sit in dialogs that are already
  // switched off when they come through here.
  if (sky::Text* caption = button.gameObject().getInChildren<sky::Text>(/*includeInactive=*/true)) {
    sky::Text::Settings text = caption->settings();
    // Dividing by the scale cancels it out. At a scale of 0.8, for example, a size of 24 becomes
    // 30, which is drawn as 24 again; rounding keeps the size a whole number.
    text.fontSize = int(std::lround(float(text.fontSize) / kHighlightScale));
    caption->setSettings(text);
  }
  // The pulse waits to be played; until then the button rests at the scale set above.
  button.gameObject().add<sky::Animation>({.playAutomatically = false}).addClip(pulse());
  return button;
}

// A round arrow button; `degrees` turns the upward arrow.
sky::Button& arrowButton(sky::Scene& scene, const char* name, sky::GameObject& parent, float x,
                         float degrees) {
  sky::GameObject& o =
      hud_style::roundButton(scene, name, parent, {0.5f, 0.5f}, {x, 20}, 84, hud_icons::arrow(), kSecondary);
  // The rotation goes on the icon alone, so the round button behind it stays as it is. A turn of
  // 90 points the arrow left and -90 points it right.
  if (auto* icon = o.findChild("Icon")) icon->get<sky::Image>()->setRotation(degrees);
  return o.add<sky::Button>(hud_style::buttonTints(o));
}

// Returns the shade, not the panel: the shade is the object to switch on and off, and it starts
// off. Buttons belong on the panel inside it, which panelOf finds. The message sits 20 above the
// middle to leave room for them.
sky::GameObject& dialogue(sky::Scene& scene, const char* name, sky::GameObject& root, const char* title,
                          glm::vec4 colour, const char* message) {
  sky::GameObject& shade = switchedOff(scene.create(name, &root));
  sky::GameObject& panel = hud_style::dialog(scene, shade, {640, 340}, title, colour);
  label(element(scene, "Message", panel, {0.5f, 0.5f}, {0, 20}, {560, 120}), message, kHeadingSize - 4,
        sky::TextAlignment::MiddleCentre);
  return shade;
}

// Looks the panel up by the name hud_style::dialog gives it. The callers dereference the result at
// once, so that name and this one must stay the same.
sky::GameObject* panelOf(sky::GameObject& shade) { return shade.findChild("Panel"); }

}  // namespace

namespace selection_parts {

// Meant to run once for a handler: the lists at the end are appended to, so a second run would
// double them. menus.robotSelection must be set, as it is dereferenced straight away.
void buildRobotSelection(sky::Scene& scene, const MenuObjects& menus, RobotSelectionHandler& h) {
  sky::GameObject& root = *menus.robotSelection;
  const std::vector<sky::GameObject*> statues = buildShowroom(scene, root);
  sky::GameObject& screen = canvasRoot(scene, "RobotSelectionScreen", root, menu_layers::kScreen);
  sky::GameObject& dialogs = canvasRoot(scene, "RobotSelectionDialogs", root, menu_layers::kDialog);

  // Along the top: back, the title, the coins and the video that pays more.
  sky::Button& back = textButton(scene, names::kRobotSelectionBackButton, screen, {0, 1}, {100, -48},
                                 {160, 56}, "BACK", kQuiet);
  back.onClick.add(h, &RobotSelectionHandler::BackClicked);
  // Each screen and dialog here names one button to pointerScreen, and it is the one that leaves
  // without spending coins: BACK, NO or OK.
  pointerScreen(screen, &back);
  // The title sits under the top banner (8 from the top, 58 tall), between the corners' controls.
  outlinedLabel(element(scene, "Title", screen, {0.5f, 1}, {0, -104}, {700, 60}), "CHOOSE YOUR ROBOT",
                kTitleSize, sky::TextAlignment::MiddleCentre);
  h.totalCoinsText = &coinCounter(scene, "CoinCounter", screen, {1, 1}, {-122, -48}, names::kTotalCoins);
  // The +100 is plain text, so it has to be kept in step with what the handler pays for a video.
  sky::Button& video = textButton(scene, names::kWatchVideoButton, screen, {1, 1}, {-144, -114}, {244, 48},
                                  "WATCH VIDEO +100", kGold);
  video.onClick.add(h, &RobotSelectionHandler::watchVideoToGetCoins);

  // Left: the robot's name and its four ratings.
  sky::GameObject& about = panel(scene, "RobotDetails", screen, {0, 0.5f}, {205, -20}, {360, 380},
                                 {kPanel.r, kPanel.g, kPanel.b, 0.82f});
  for (int i = 0; i < RobotSelectionHandler::kRobots; ++i) {
    // The plates lie on top of each other in the same panel, so they all start off and only the
    // shown robot's plate may be on.
    sky::GameObject& plate = switchedOff(stretched(scene, names::robotName(i).c_str(), about));
    outlinedLabel(element(scene, "Name", plate, {0.5f, 1}, {0, -44}, {340, 50}), kRobots[size_t(i)].name, 34,
                  sky::TextAlignment::MiddleCentre, kPaintColours[size_t(i)]);
    label(element(scene, "Line", plate, {0.5f, 1}, {0, -86}, {340, 28}), kRobots[size_t(i)].line,
          kCaptionSize, sky::TextAlignment::MiddleCentre)
        .setColour(kTextDim);
    // Makes the plate a companion of its statue, so choosing a robot needs no separate step for
    // its name. The statues are counted by the robot paints and the cards by kRobots, hence the
    // check before indexing.
    if (size_t(i) < statues.size()) statues[size_t(i)]->add<ShownTogether>().companions = {&plate};
  }
  const glm::vec2 barSize{310, 38};
  // The handler gets only the bar's fill, the part that changes with the robot. The four bars are
  // 54 apart and 38 tall, which leaves 16 between them.
  h.stamina = &hud_style::bar(scene, "Stamina", about, {0.5f, 1}, {0, -142}, barSize, kGood, "STAMINA",
                              hud_icons::jet())
                   .fill;
  h.health = &hud_style::bar(scene, "Health", about, {0.5f, 1}, {0, -196}, barSize, kBad, "HEALTH",
                             hud_icons::cross())
                  .fill;
  h.energy = &hud_style::bar(scene, "Energy", about, {0.5f, 1}, {0, -250}, barSize, kAccent, "ENERGY",
                             hud_icons::shield())
                  .fill;
  h.power = &hud_style::bar(scene, "Power", about, {0.5f, 1}, {0, -304}, barSize, kGold, "POWER",
                            hud_icons::rocket())
                 .fill;

  // Right: the price, the selected mark, and buy or select.
  sky::GameObject& deal = panel(scene, "RobotDeal", screen, {1, 0.5f}, {-200, -20}, {330, 320},
                                {kPanel.r, kPanel.g, kPanel.b, 0.82f}, kGold);
  label(element(scene, "PriceCaption", deal, {0.5f, 1}, {0, -36}, {320, 30}), "PRICE", kCaptionSize + 2,
        sky::TextAlignment::MiddleCentre)
      .setColour(kTextDim);
  element(scene, "Coin", deal, {0.5f, 1}, {-92, -88}, {52, 52})
      .add<sky::Image>(
          sky::Image::Settings{.colour = kGold, .raycastTarget = false, .texture = hud_icons::coin()});
  // Aligned left so that a longer price grows away from the coin beside it.
  sky::Text& price = outlinedLabel(element(scene, names::kRobotCost, deal, {0.5f, 1}, {30, -88}, {200, 60}),
                                   "0", 48, sky::TextAlignment::MiddleLeft, kGold);
  h.cost = &price;
  sky::GameObject& mark = switchedOff(panel(scene, names::kSelectedMark, deal, {0.5f, 1}, {0, -150},
                                            {220, 40}, {0.08f, 0.3f, 0.14f, 0.95f}, kGood, 18));
  label(stretched(scene, "Caption", mark), "IN USE", kBodySize - 2, sky::TextAlignment::MiddleCentre)
      .setColour(kGood);
  h.selectedImage = &mark;
  // BUY and SELECT share one spot at the foot of the panel, so only one of them should be shown at
  // a time. BUY is laid out larger, 320 by 100 against 272 by 80, because highlighted() then draws
  // it at a reduced scale.
  sky::Button& buy =
      highlighted(textButton(scene, names::kBuyButton, deal, {0.5f, 0}, {0, 70}, {320, 100}, "BUY", kGold));
  buy.onClick.add(h, &RobotSelectionHandler::BuyClicked);
  sky::Button& select =
      textButton(scene, names::kSelectButton, deal, {0.5f, 0}, {0, 70}, {272, 80}, "SELECT", kPrimary);
  select.onClick.add(h, &RobotSelectionHandler::SelectClicked);
  h.buyButton = &buy.gameObject();
  h.selectButton = &select.gameObject();

  // The arrows either side of the podium.
  sky::Button& left = arrowButton(scene, names::kLeftArrow, screen, -200, 90);
  // ArrowClicked needs to be told the direction, so a lambda supplies it: true for left, false for
  // right. The handle is tested on each click, so a click after the handler is gone does nothing.
  left.onClick.add([to = sky::Handle<RobotSelectionHandler>(h)] {
    if (to) to->ArrowClicked(true);
  });
  sky::Button& right = arrowButton(scene, names::kRightArrow, screen, 200, -90);
  right.onClick.add([to = sky::Handle<RobotSelectionHandler>(h)] {
    if (to) to->ArrowClicked(false);
  });
  h.leftArrow = &left.gameObject();
  h.rightArrow = &right.gameObject();
  h.backButton = screen.findChild(names::kRobotSelectionBackButton);
  h.watchVideoButton = &video.gameObject();

  // The buy dialogs.
  sky::GameObject& confirm = dialogue(scene, names::kConfirmationDialogue, dialogs, "BUY THIS ROBOT?", kGold,
                                      "Spend your coins on this robot? It stays yours for good.");
  // YES is highlighted and NO is not, so YES starts from a larger box, 260 by 88 against 210 by
  // 70.
  sky::Button& yes = highlighted(hud_style::dialogButton(scene, names::kYesButton, *panelOf(confirm),
                                                         {130, 70}, {260, 88}, "YES", kPrimary));
  yes.onClick.add(h, &RobotSelectionHandler::YesClicked);
  sky::Button& no = hud_style::dialogButton(scene, names::kNoButton, *panelOf(confirm), {-130, 70}, {210, 70},
                                            "NO", kQuiet);
  no.onClick.add(h, &RobotSelectionHandler::NoClicked);
  pointerScreen(confirm, &no);
  sky::GameObject& bought =
      dialogue(scene, names::kPurchaseSuccessfulDialogue, dialogs, "PURCHASE SUCCESSFUL", kGood,
               "The robot is yours. Select it and take it into the city!");
  sky::Button& ok = highlighted(hud_style::dialogButton(scene, names::kPurchaseOkButton, *panelOf(bought),
                                                        {0, 70}, {260, 88}, "OK", kPrimary));
  // Both OK buttons lead to the same method, and the argument tells it which dialog was answered:
  // false for a finished purchase, true for too few coins.
  ok.onClick.add([to = sky::Handle<RobotSelectionHandler>(h)] {
    if (to) to->OkButtonClicked(false);
  });
  pointerScreen(bought, &ok);
  sky::GameObject& poor = dialogue(scene, names::kNotEnoughCoinsDialogue, dialogs, "NOT ENOUGH COINS", kBad,
                                   "Finish missions or watch a video to earn more coins.");
  sky::Button& poorOk = hud_style::dialogButton(scene, names::kNotEnoughCoinsOkButton, *panelOf(poor),
                                                {0, 70}, {210, 70}, "OK", kPrimary);
  poorOk.onClick.add([to = sky::Handle<RobotSelectionHandler>(h)] {
    if (to) to->OkButtonClicked(true);
  });
  pointerScreen(poor, &poorOk);
  h.yesButton = &yes.gameObject();
  h.noButton = panelOf(confirm)->findChild(names::kNoButton);
  h.okButton = &ok.gameObject();
  h.confirmationDialogue = &confirm;
  h.purchaseSuccessfulDialogue = &bought;
  h.notEnoughCoinsDialogue = &poor;

  // The scene's settings: one entry per robot.
  for (const RobotCard& robot : kRobots) {
    // Pushed in card order, so entry i of each list belongs to robot i. WARDEN, at index 2, gets
    // stamina 0.65, health 0.70, energy 0.60, power 0.62 and price 1000.
    h.staminaDetails.push_back(robot.stamina);
    h.healthDetails.push_back(robot.health);
    h.energyDetails.push_back(robot.energy);
    h.powerDetails.push_back(robot.power);
    h.costDetails.push_back(robot.price);
  }
  // One entry per statue, which means per robot paint. The paints must match the cards in number
  // and order for an index to mean the same robot here and in the lists above.
  for (sky::GameObject* statue : statues) h.robotSprites.emplace_back(statue);
  // The handler also gets the level selection and the camera behind it, which both lie outside
  // this screen's own objects.
  h.levelSelection = menus.levelSelection;
  h.levelSelectionCam = menus.menuCamera;
}

}  // namespace selection_parts
