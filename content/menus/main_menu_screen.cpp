/*
 * Builds the main menu: the circling camera behind it, the title, coin counter and buttons, and
 * the exit dialogue. buildMainMenu puts a MainMenuHandler on the menu's root, gives it the screens
 * it opens and then binds the buttons to its methods. Two openings are done by small callbacks
 * here instead: the level selection's background and the about screen. The handler must be added
 * before the exit dialogue and the buttons, because they bind to it.
 */
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/city/city_block.h"
#include "content/hud/hud_style.h"
#include "content/hud/ui_parts.h"
#include "content/menus/front_screens.h"
#include "content/menus/menu_screens.h"
#include "content/robot/player_camera.h"
#include "content/scenes/pointer_screen.h"
#include "menus/coin_balance.h"
#include "menus/main_menu_handler.h"
#include "menus/menu_backdrop.h"
#include "platform/render/camera.h"
#include "state/menu_names.h"
#include "world/circling_view.h"

namespace {

namespace names = menu_names;
using ui_parts::element;
using ui_parts::kAccent;
using ui_parts::kPrimary;
using ui_parts::kQuiet;

// The view behind the menus: high over the city, going once round it in three minutes.
constexpr float kViewRadiusOfCity = 0.95f;  // of the city's half width
constexpr float kViewHeight = 72;
constexpr float kViewLookHeight = 22;
constexpr float kViewDegreesPerSecond = 2;
constexpr float kViewStartDegrees = 35;
constexpr float kViewFieldOfView = 55;

// The circle's centre doubles as the raised look point at 22, so the height passed on is the
// remainder, 72 - 22 = 50. Changing kViewLookHeight alone therefore tilts the view without moving
// the camera up or down.
void buildMenuCamera(sky::GameObject& menuCamera) {
  auto& circle = menuCamera.add<CirclingView>();
  circle.centre = {0, kViewLookHeight, 0};
  circle.radius = cityHalfExtent({}) * kViewRadiusOfCity;
  circle.height = kViewHeight - kViewLookHeight;
  circle.degreesPerSecond = kViewDegreesPerSecond;
  circle.startDegrees = kViewStartDegrees;
  // Whatever lies beyond 900 is clipped, and the sky colour fills the space left.
  menuCamera.add<sky::Camera>(sky::Camera::Settings{
      .fieldOfView = kViewFieldOfView, .farClip = 900, .clearColour = glm::vec4(kCitySky, 1)});
}

// White, opaque at the bottom and clear at the top, for a shade that fades in.
ui_parts::Texture fadeUp() {
  // The static is filled once, on the first call, and later calls share the same texture.
  static const ui_parts::Texture texture = [] {
    constexpr int kHeight = 64;
    // Starting with every byte at 255 makes all pixels white and opaque, so the loop only has to
    // write the alpha, the fourth byte of each pixel.
    std::vector<uint8_t> rgba(size_t{kHeight} * 4, 255);
    for (int y = 0; y < kHeight; ++y) {
      const float t = static_cast<float>(y) / (kHeight - 1);  // 0 at the top row
      // Squaring keeps the upper half faint: row 32 has t of about 0.51 and gets alpha 66, where a
      // straight ramp would give about 130. Row 0 gets 0 and row 63 gets 255.
      rgba[static_cast<size_t>(y) * 4 + 3] = static_cast<uint8_t>(std::lround(255 * t * t));
    }
    // One pixel of width is enough, because the image is stretched across the band and changes
    // only from top to bottom.
    return std::make_shared<sky::UiTexture>(1, kHeight, std::move(rgba));
  }();
  return texture;
}

// The game's name in the loading cover's style, with a glow behind it, below the top banner.
void title(sky::Scene& scene, sky::GameObject& root) {
  // The glow reaches from 30 to 250 below the top edge, which takes in both the title (68 to 188)
  // and the subtitle (186 to 218).
  static const auto glow = ui_parts::roundedShadow();
  element(scene, "TitleGlow", root, {0.5f, 1}, {0, -140}, {820, 220})
      .add<sky::Image>(sky::Image::Settings{.colour = {0, 0.02f, 0.06f, 0.45f},
                                            .raycastTarget = false,
                                            .texture = glow,
                                            .sliceBorder = glm::vec4(ui_parts::kShadowBorder),
                                            .sliceScale = 4});
  ui_parts::outlinedLabel(element(scene, "Title", root, {0.5f, 1}, {0, -128}, {900, 120}), "SKYGUARD", 104,
                          sky::TextAlignment::MiddleCentre, kAccent);
  ui_parts::outlinedLabel(element(scene, "Subtitle", root, {0.5f, 1}, {0, -202}, {600, 32}),
                          "CITY DEFENCE UNIT", ui_parts::kCaptionSize + 5, sky::TextAlignment::MiddleCentre,
                          ui_parts::kTextDim);
}

// Both answers go to the main menu's handler, so this dialogue has no script of its own; the
// caller stores the returned root in that same handler.
sky::GameObject& exitDialogue(sky::Scene& scene, MainMenuHandler& menu) {
  sky::GameObject& root = menuRoot(scene, names::kExitDialogue, menu_layers::kDialog);
  sky::GameObject& panel =
      hud_style::dialog(scene, scene.create("Shade", &root), {560, 320}, "EXIT GAME?", ui_parts::kBad);
  ui_parts::label(element(scene, "Question", panel, {0.5f, 0.5f}, {0, 30}, {500, 40}),
                  "Leave the city unguarded?", ui_parts::kBodySize, sky::TextAlignment::MiddleCentre)
      .setColour(ui_parts::kTextDim);
  hud_style::dialogButton(scene, names::kExitYesButton, panel, {-120, 70}, {200, 68}, "YES", ui_parts::kBad)
      .onClick.add(menu, &MainMenuHandler::ExitYesPress);
  sky::Button& no =
      hud_style::dialogButton(scene, names::kExitNoButton, panel, {120, 70}, {200, 68}, "NO", kPrimary);
  no.onClick.add(menu, &MainMenuHandler::ExitNoPress);
  // NO is passed in the place where other screens pass BACK, so the harmless answer is the one
  // tied to leaving the dialogue.
  pointerScreen(root, &no);
  return root;
}

}  // namespace

// Takes the canvas settings shared by the interface and changes only the sort order, which decides
// what is drawn over what. The other menu builders call it too.
void addMenuCanvas(sky::GameObject& root, int sortOrder) {
  sky::Canvas::Settings canvas = ui_parts::canvasSettings();
  canvas.sortOrder = sortOrder;
  root.add<sky::Canvas>(canvas);
}

// The camera, the main menu and the level selection's background are dereferenced without a check,
// so they must be set before this is called.
void buildMainMenu(sky::Scene& scene, const MenuObjects& menus) {
  buildMenuCamera(*menus.menuCamera);
  // Both screens get a backdrop with the same environment and camera, so the city view belongs to
  // either of them.
  for (sky::GameObject* screen : {menus.mainMenu, menus.levelSelectionBackground}) {
    auto& backdrop = screen->add<MenuBackdrop>();
    backdrop.environment = menus.environment;
    backdrop.menuCamera = menus.menuCamera;
  }

  sky::GameObject& root = *menus.mainMenu;
  addMenuCanvas(root, menu_layers::kScreen);
  pointerScreen(root);  // its back key is the handler's: the exit dialogue
  auto& menu = root.add<MainMenuHandler>();
  menu.levelSelection = menus.levelSelection;
  menu.settingsDialogue = &buildSettingsScreen(scene);
  menu.rateUsDialogue = &buildRateUsDialogue(scene);
  menu.ExitDialogue = &exitDialogue(scene, menu);
  // The handler gets no pointer to this screen; the ABOUT button below opens it.
  sky::GameObject& about = buildAboutScreen(scene);

  // Shade fading in towards the bottom keeps the buttons readable over the city.
  sky::GameObject& band = scene.create("BottomShade", &root);
  // Anchored along the whole bottom edge, with a width delta of 0 to match the parent and a height
  // of 340. That covers PLAY, whose top is at 220 + 50 = 270, and the buttons under it.
  band.add<sky::RectTransform>(sky::RectTransform::Settings{
      .anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, 340}});
  band.add<sky::Image>(sky::Image::Settings{
      .colour = {0.0f, 0.02f, 0.05f, 0.7f}, .raycastTarget = false, .texture = fadeUp()});

  title(scene, root);
  root.add<CoinBalance>().text =
      &ui_parts::coinCounter(scene, "CoinCounter", root, {1, 1}, {-130, -50}, names::kMenuCoins);

  sky::Button& play = ui_parts::textButton(scene, names::kPlayButton, root, {0.5f, 0}, {0, 220}, {360, 100},
                                           "PLAY", kPrimary);
  // The level selection comes with its background, as when the router opens it.
  sky::Handle<sky::GameObject> background = menus.levelSelectionBackground;
  // The callback captures its own handle because it runs long after this function and its local
  // variables are gone.
  play.onClick.add([background] { sky::setActive(background, true); });
  play.onClick.add(menu, &MainMenuHandler::PlayButtonClicked);
  struct Choice {
    const char* name;
    const char* caption;
    glm::vec4 colour;
    void (MainMenuHandler::*press)();
  };
  // Four buttons in a row, each bound through its method pointer, so adding one means a new entry
  // here and a new starting x below.
  const Choice choices[] = {
      {names::kSettingsButton, "SETTINGS", kAccent, &MainMenuHandler::SettingsClicked},
      {names::kAboutButton, "ABOUT", kAccent, &MainMenuHandler::AboutUsClicked},
      {names::kMoreGamesButton, "MORE GAMES", ui_parts::kGold, &MainMenuHandler::MoreGames},
      {names::kRateButton, "RATE", ui_parts::kGold, &MainMenuHandler::RateUs},
  };
  // Centres fall at -360, -120, 120 and 360, symmetric about the middle. A step of 240 leaves 16
  // between buttons 224 wide.
  float x = -360;
  for (const Choice& c : choices) {
    sky::Button& button = ui_parts::textButton(scene, c.name, root, {0.5f, 0}, {x, 96}, {224, 64}, c.caption,
                                               c.colour, ui_parts::ButtonKind::Secondary);
    button.onClick.add(menu, c.press);
    // Comparing the method pointer singles out the ABOUT entry, which gets a second callback after
    // the handler's.
    if (c.press == &MainMenuHandler::AboutUsClicked) {
      // The about button's own operation only clicks; the screen opens beside it.
      sky::Handle<sky::GameObject> screen = &about;
      button.onClick.add([screen] { sky::setActive(screen, true); });
    }
    x += 240;
  }
  // Sits in the bottom left corner, spanning 12 to 52 in height, just below the row of choices
  // that starts at 96 - 32 = 64.
  ui_parts::textButton(scene, names::kPrivacyButton, root, {0, 0}, {100, 32}, {170, 40}, "PRIVACY", kQuiet,
                       ui_parts::ButtonKind::Secondary)
      .onClick.add(menu, &MainMenuHandler::PrivacyPolicy);
}
