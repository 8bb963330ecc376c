/*
 * Builds the gameplay HUD under one inactive canvas object and hands GpUiManager the references it
 * works with. buildGameplayHud creates the widgets with the hud_style helpers, connects buttons to
 * the manager or to the fighter in play, sorts the controls into four groups by kind of level and
 * switches those groups off before it adds the dialogs. Position inside a group carries meaning:
 * minigunSights later finds the minigun's marks by their index in shootingControls. Textures kept
 * in function statics are made on first use and shared by any HUD built afterwards.
 */
#include "content/hud/hud_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/city/city_map.h"
#include "content/hud/hud_dialogs.h"
#include "content/hud/hud_icons.h"
#include "content/hud/hud_style.h"
#include "content/hud/ui_parts.h"
#include "hero/melee_character.h"
#include "hud/hold_button.h"
#include "hud/hud_damage_mark.h"
#include "hud/hud_minimap.h"
#include "hud/hud_no_target.h"
#include "hud/key_hint.h"
#include "hud/key_press.h"
#include "hud/rocket_cool_down_ring.h"
#include "menus/saved_controls.h"
#include "platform/input/joystick.h"
#include "platform/input/joystick_view.h"
#include "platform/input/look_pad.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "state/hud_names.h"
#include "state/input_names.h"
#include "state/object_names.h"

namespace {

namespace names = hud_names;
namespace icons = hud_icons;
using namespace hud_style;
using ui_parts::element;
using ui_parts::label;
using ui_parts::stretched;

// Anchors are fractions of the parent with y pointing up, so offsets from the top or right edges
// are negative and those from the bottom left are positive.
constexpr glm::vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0},
    kCentre{0.5f, 0.5f};
// Shared by the robot's stick, the fighter's stick and the invisible JoystickAnchor, so moving it
// keeps the three together.
constexpr glm::vec2 kStickAt{190, 190};
constexpr float kStickSize = 240;
// Sizes of the two dot pools that mapPanel creates up front and hands over hidden.
constexpr int kMapDots = 8;
constexpr int kMapEnemyDots = 12;

// What presses the button on the keyboard or pad, small under its bottom edge.
void keyHint(sky::GameObject& button, const char* binding) {
  sky::Scene& scene = button.scene();
  // The label starts empty and is handed to KeyHint along with the binding. It is a child of the
  // button, so it is hidden whenever the button is. Its centre lies 12 below the button's bottom
  // edge and it is 26 tall, so it reaches from 1 above that edge to 25 below.
  auto& hint = button.add<KeyHint>();
  hint.binding = binding;
  hint.text = &ui_parts::outlinedLabel(element(scene, "KeyHint", button, {0.5f, 0}, {0, -12}, {120, 26}), "",
                                       ui_parts::kCaptionSize, sky::TextAlignment::MiddleCentre);
}

// Turns a finished round button into one that answers both a click and a key. Call it after
// roundButton, because buttonTints looks up the PressedRing child that roundButton creates.
sky::Button& clickButton(sky::GameObject& o, const char* binding) {
  auto& button = o.add<sky::Button>(buttonTints(o));
  o.add<KeyPress>().binding = binding;
  keyHint(o, binding);
  return button;
}

sky::GameObject& stick(sky::Scene& scene, const char* name, sky::GameObject& root) {
  // The qualification is needed: this function's own name hides hud_style::stick, which draws the
  // base and the knob.
  sky::GameObject& o = hud_style::stick(scene, name, root, kStickAt, kStickSize);
  // Both sticks of the HUD feed these same two axes, so whatever reads movement need not know
  // which one is shown.
  o.add<sky::Joystick>({.horizontalAxis = input_names::kHorizontal, .verticalAxis = input_names::kVertical});
  o.add<sky::JoystickView>();
  return o;
}

// The minigun's marks at the screen centre.
void sights(sky::Scene& scene, sky::GameObject& root, sky::GameObject*& locked, sky::GameObject*& scanner,
            sky::GameObject*& crosshair) {
  static const auto scanRing = ui_parts::disc(128, 0.94f);
  // Green while the gun looks for a target, red while it fires: the minigun shows one of the two.
  crosshair = &element(scene, names::kCrosshair, root, kCentre, {0, 0}, {64, 64});
  // The order matters: Idle becomes child 0 and Firing child 1, and minigunSights picks them by
  // those indices. Anything else under the crosshair has to be added after this loop, as NoTarget
  // is.
  for (const auto& [name, colour] :
       {std::pair{"Idle", kCrosshairIdle}, std::pair{"Firing", kCrosshairFiring}}) {
    sky::GameObject& mark = scene.create(name, crosshair);
    mark.add<sky::RectTransform>().stretch();
    mark.add<sky::Image>(
        sky::Image::Settings{.colour = colour, .raycastTarget = false, .texture = icons::crosshair()});
  }
  // Starts with the idle mark showing and the firing one hidden.
  crosshair->child(1)->setActive(false);
  // The mark is centred 22 below the crosshair's bottom edge and is 30 tall, which leaves a gap of
  // 7.
  sky::GameObject& noTarget = element(scene, "NoTarget", *crosshair, {0.5f, 0}, {0, -22}, {220, 30});
  crosshair->add<HudNoTarget>().mark = &noTarget;
  ui_parts::outlinedLabel(noTarget, "NO TARGET", ui_parts::kCaptionSize + 3, sky::TextAlignment::MiddleCentre,
                          kCrosshairIdle);

  scanner = &element(scene, names::kScanner, root, kCentre, {0, 0}, {220, 220});
  scanner->add<sky::Image>(sky::Image::Settings{
      .colour = {kAccent.r, kAccent.g, kAccent.b, 0.7f}, .raycastTarget = false, .texture = scanRing});
  ui_parts::outlinedLabel(element(scene, "Caption", *scanner, {0.5f, 0}, {0, -20}, {240, 30}), "SCANNING",
                          ui_parts::kCaptionSize + 3, sky::TextAlignment::MiddleCentre, kAccent);

  locked = &element(scene, names::kTargetLocked, root, kCentre, {0, 0}, {140, 140});
  locked->add<sky::Image>(
      sky::Image::Settings{.colour = kBad, .raycastTarget = false, .texture = icons::brackets()});
  // Beside the brackets on the right: the robot stands left of the crosshair.
  ui_parts::outlinedLabel(element(scene, "Caption", *locked, {1, 0.5f}, {162, 0}, {300, 34}), "TARGET LOCKED",
                          ui_parts::kBodySize, sky::TextAlignment::MiddleLeft, kBad);
}

// An arrow near the screen's edge pointing to whoever just shot the robot.
void damageMark(sky::Scene& scene, sky::GameObject& root, sky::GameObject* player) {
  // The holder covers the whole canvas and the mark is anchored at its centre, so the mark's
  // offset is measured from the middle of the screen.
  sky::GameObject& holder = stretched(scene, "DamageDirection", root);
  auto& direction = holder.add<HudDamageMark>();
  direction.player = player;
  direction.radius = 230;
  direction.mark =
      &element(scene, "DamageMark", holder, kCentre, {0, 0}, {72, 72})
           .add<sky::Image>(sky::Image::Settings{
               .colour = {kBad.r, kBad.g, kBad.b, 0.9f}, .raycastTarget = false, .texture = icons::arrow()});
}

// The city's streets seen from above, north up: faint blocks, brighter streets,
// nothing outside the city. kStreetsMetres across, centred on the city.
constexpr float kStreetsMetres = 1024;
// Paints the street picture texel by texel. 1024 metres over 512 texels makes 2 metres a texel, so
// a street narrower than that could fall between samples.
ui_parts::Texture streetPicture() {
  constexpr int side = 512;
  // The outermost streets run along the city's edge, so half a street's width is added beyond the
  // last block. Streets are drawn at multiples of kPitch from the centre, which puts one on that
  // edge when kBlocks is even.
  const float half = city_map::kBlocks * city_map::kPitch * 0.5f + city_map::kStreetWidth * 0.5f;
  // Starts as opaque white; the loop rewrites the alpha byte and leaves the colour white, so the
  // Image's colour tints the whole picture.
  std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4, 255);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Samples the texel's centre: x = 0 gives 1 - 512 = -511 metres and x = 511 gives +511.
      const float wx = (x + 0.5f) / side * kStreetsMetres - kStreetsMetres * 0.5f;
      // Rows run the other way from z: y = 0 is +511 metres, which puts north in the first row.
      const float wz = kStreetsMetres * 0.5f - (y + 0.5f) / side * kStreetsMetres;
      float alpha = 0;
      if (std::fabs(wx) < half && std::fabs(wz) < half) {
        // Streets run along the crossings' lines, a pitch apart.
        auto offStreet = [](float w) {
          // Distance to the nearest street line, on either side. At 1.75 pitches the remainder is
          // 0.75, so the next line, 0.25 pitches away, is the nearer one. fabs comes first because
          // fmod keeps the sign of its argument.
          const float t = std::fmod(std::fabs(w), city_map::kPitch);
          return std::min(t, city_map::kPitch - t);
        };
        // A point is on a street if it is near a line in either direction, so the smaller distance
        // decides.
        const float d = std::min(offStreet(wx), offStreet(wz));
        alpha = d < city_map::kStreetWidth * 0.5f ? 0.6f : 0.16f;
      }
      // Byte 3 of the texel is its alpha. The cast truncates: 0.6 becomes 153 for streets and 0.16
      // becomes 40 for blocks.
      rgba[(static_cast<size_t>(y) * side + x) * 4 + 3] = static_cast<uint8_t>(alpha * 255);
    }
  return std::make_shared<sky::UiTexture>(side, side, std::move(rgba));
}

// North up, the robot in the middle turned the way it faces, the streets
// under it and a dot for each spot to reach.
sky::GameObject& mapPanel(sky::Scene& scene, sky::GameObject& root, sky::GameObject* player) {
  // Painting takes 512 x 512 samples, so it is done once, when the first map is built.
  static const auto streets = streetPicture();
  static const auto dot = icons::markerDot();
  // Centred at 100 and 160 wide, so its left edge is at 20, in line with the bars above it. Its
  // top is at -135, below the shield bar, which ends at -116.
  sky::GameObject& map = framed(scene, names::kMap, root, kTopLeft, {100, -215}, {160, 160}, kFrame, 12,
                                {0.02f, 0.04f, 0.07f, 0.72f});
  auto& minimap = map.add<HudMinimap>();
  minimap.player = player;
  minimap.metresAcross = 240;  // a few blocks each way: the streets read at this size
  minimap.streets =
      &stretched(scene, "Streets", map, glm::vec2(6), glm::vec2(6))
           .add<sky::Image>(sky::Image::Settings{
               .colour = {0.65f, 0.8f, 0.95f, 0.9f}, .raycastTarget = false, .texture = streets});
  // World bounds of the street picture. They come from the same constant that streetPicture
  // samples with, and must change with it or the streets would no longer lie under the dots.
  minimap.streetsMin = glm::vec2(-kStreetsMetres * 0.5f);
  minimap.streetsMax = glm::vec2(kStreetsMetres * 0.5f);
  // The dots are created once, hidden, and the minimap keeps their transforms. At most kMapDots
  // spots can therefore have a dot of their own.
  for (int i = 0; i < kMapDots; ++i) {
    sky::GameObject& d = element(scene, "MapDot", map, kCentre, {0, 0}, {16, 16});
    d.add<sky::Image>(sky::Image::Settings{.colour = kGold, .raycastTarget = false, .texture = dot});
    d.setActive(false);
    minimap.dots.emplace_back(d.get<sky::RectTransform>());
  }
  // Red, smaller: the criminals the player has had in sight.
  for (int i = 0; i < kMapEnemyDots; ++i) {
    sky::GameObject& d = element(scene, "MapEnemy", map, kCentre, {0, 0}, {11, 11});
    d.add<sky::Image>(sky::Image::Settings{.colour = kBad, .raycastTarget = false, .texture = dot});
    d.setActive(false);
    minimap.enemyDots.emplace_back(d.get<sky::RectTransform>());
  }
  minimap.robotArrow = &element(scene, "MapRobot", map, kCentre, {0, 0}, {24, 24})
                            .add<sky::Image>(sky::Image::Settings{
                                .colour = kGood, .raycastTarget = false, .texture = icons::arrow()});
  ui_parts::outlinedLabel(element(scene, "MapNorth", map, {0.5f, 1}, {0, -15}, {40, 24}), "N",
                          ui_parts::kCaptionSize, sky::TextAlignment::MiddleCentre, kAccent);
  return map;
}

// A bright ring round the rocket button sweeping round while the launcher reloads.
void rocketCoolDownRing(sky::Scene& scene, sky::GameObject& rocket, sky::Button& button) {
  static const auto ring = ui_parts::disc(128, 0.8f, 0.98f);
  // Negative insets push the ring outward: 8 on each side makes it 136 across on the 120 rocket
  // button.
  sky::GameObject& o =
      ui_parts::stretched(scene, names::kRocketCoolDown, rocket, glm::vec2(-8), glm::vec2(-8));
  auto& fill = o.add<sky::Image>(sky::Image::Settings{.colour = {1.0f, 0.85f, 0.35f, 0.95f},
                                                      .raycastTarget = false,
                                                      .texture = ring,
                                                      .fillMethod = sky::UiFillMethod::Radial360,
                                                      .fillOrigin = sky::UiFillOrigin::Top,
                                                      .fillAmount = 0});
  // The ring starts hidden and empty. The component that drives it is added to the rocket button,
  // not to this hidden object.
  o.setActive(false);
  auto& view = rocket.add<RocketCoolDownRing>();
  view.button = &button;
  view.ring = &fill;
}

}  // namespace

// Assembles the HUD and returns its manager, which lives on the root object. The parts in robot
// may be null and are passed on unchecked. The button callbacks hold on to ui and scene, so both
// must outlive the buttons.
GpUiManager& buildGameplayHud(sky::Scene& scene, const HudRobotParts& robot) {
  sky::GameObject& root = scene.create("GpUiManager");
  // Switched off before the first component is added, so the HUD is put together while inactive.
  root.setActive(false);
  root.add<sky::Canvas>(ui_parts::canvasSettings());
  auto& ui = root.add<GpUiManager>();
  // Sits beside the manager on the root because levelEndHandlerOf looks for it on that same
  // object.
  auto& levelEnd = root.add<LevelEndHandler>();

  ui.player = robot.player;
  ui.shield = robot.shield;
  ui.arm_shield = robot.arm_shield;
  ui.back_shield = robot.back_shield;
  ui.robot_shield = robot.robot_shield;
  ui.Shield_particals = robot.shieldParticles;
  ui.left_gun = robot.left_gun;
  ui.right_gun = robot.right_gun;

  // Everywhere the other controls are not, a drag turns the view.
  sky::GameObject& look = stretched(scene, names::kLookPad, root);
  // Fully transparent, but unlike the decorative images it does not turn raycastTarget off: it is
  // the surface that catches the drag.
  look.add<sky::Image>({.colour = {0, 0, 0, 0}});
  // The saved look settings are read here, once, as the HUD is built.
  look.add<sky::LookPad>(lookPadSettings(
      readLook(scene.engine().prefs()),
      {.horizontalAxis = input_names::kHorizontalTouch, .verticalAxis = input_names::kVerticalTouch}));

  sky::GameObject& glow = stretched(scene, names::kLowHealthGlow, root);
  // Covers the whole screen, so it must not be a raycast target or it would take the touches meant
  // for the controls.
  glow.add<sky::Image>(sky::Image::Settings{
      .colour = {0.9f, 0.05f, 0.05f, 0.8f}, .raycastTarget = false, .texture = icons::vignette()});
  glow.setActive(false);
  ui.GlowImage = &glow;

  // Left unset here; sights assigns the three of them before shootingControls uses them.
  sky::GameObject *locked, *scanner, *crosshair;
  sights(scene, root, locked, scanner, crosshair);
  damageMark(scene, root, robot.player);

  // Bars, top left and top centre.
  const Bar health =
      bar(scene, names::kHealthBar, root, kTopLeft, {200, -34}, {360, 30}, kGood, "HEALTH", icons::cross());
  // The manager gets the fill image to drive, while the frame goes into commonControls so that the
  // whole bar can be switched.
  ui.healthBarFiller = &health.fill;
  // The bars line up on the left: 200 - 360 / 2 = 20 for health and 180 - 320 / 2 = 20 for this
  // one.
  const Bar stamina =
      bar(scene, names::kStaminaBar, root, kTopLeft, {180, -72}, {320, 24}, kAccent, "JET", icons::jet());
  ui.staminaFiller = &stamina.fill;
  // Groups the shield's bar, button and screen glow under one parent, so that a single slot of
  // commonControls switches them together.
  sky::GameObject& shieldControls = scene.create("ShieldControls", &root);
  ui.shield_bar_image = &bar(scene, names::kShieldBar, shieldControls, kTopLeft, {160, -104}, {280, 24},
                             {0.6f, 0.85f, 1, 1}, "SHIELD", icons::shield())
                             .fill;
  const Bar timer =
      bar(scene, names::kTimerBar, root, kTop, {0, -34}, {300, 30}, kGold, "TIME", icons::clock());
  ui.timerFiller = &timer.fill;
  ui.timerText = &ui_parts::outlinedLabel(stretched(scene, names::kTimerText, timer.frame, {0, 0}, {14, 0}),
                                          "", ui_parts::kBodySize - 2, sky::TextAlignment::MiddleRight);
  sky::GameObject& map = mapPanel(scene, root, robot.player);
  // The map is in none of the four control groups, so it is switched off here and reached through
  // ui.map.
  map.setActive(false);
  ui.map = &map;

  // The kill counter, top right, beside the pause button.
  sky::GameObject& counter = framed(scene, "CriminalCountPanel", root, kTopRight, {-215, -45}, {190, 60});
  element(scene, "Icon", counter, {0, 0.5f}, {32, 0}, {40, 40})
      .add<sky::Image>(
          sky::Image::Settings{.colour = kBad, .raycastTarget = false, .texture = icons::crosshair()});
  // The left inset of 60 clears the icon, which is centred at 32 and ends at 52.
  ui.criminalCount = &label(stretched(scene, names::kCriminalCount, counter, {60, 0}, {10, 0}), "0/0",
                            ui_parts::kNumberSize + 2, sky::TextAlignment::MiddleCentre);
  sky::GameObject& pauseButton = roundButton(scene, names::kPauseButton, root, kTopRight, {-55, -45}, 74,
                                             icons::pause(), {0.35f, 0.4f, 0.5f, 1});
  clickButton(pauseButton, input_names::kPause).onClick.add(ui, &GpUiManager::ShowPauseDialogue);

  // Movement, bottom left; the stick goes back to its anchor at a pick-up spot.
  sky::GameObject& joystick = stick(scene, names::kJoystick, root);
  ui.joystickBase = joystick.get<sky::RectTransform>();
  // Has no image: it just records the stick's starting place and size, so that the stick can be
  // put back after being moved.
  ui.joyStickPosition = element(scene, "JoystickAnchor", root, kBottomLeft, kStickAt, glm::vec2(kStickSize))
                            .get<sky::RectTransform>();

  // Buttons, bottom right.
  sky::GameObject& fire =
      roundButton(scene, names::kFireButton, root, kBottomRight, {-150, 165}, 170, icons::crosshair(), kBad);
  // Firing needs the press and the release, so this is a HoldButton, and the key binding and hint
  // that clickButton would add are added by hand.
  auto& fireButton = fire.add<HoldButton>(buttonTints(fire));
  fire.add<KeyPress>().binding = input_names::kFire;
  keyHint(fire, input_names::kFire);
  fireButton.onHold.add(ui, &GpUiManager::fireButtonPressed);

  sky::GameObject& rocket = roundButton(scene, names::kRocketButton, root, kBottomRight, {-335, 105}, 120,
                                        icons::rocket(), {0.95f, 0.55f, 0.15f, 1});
  // The Button has to exist before rocketCoolDownRing, which stores a pointer to it.
  auto& rocketButton = clickButton(rocket, input_names::kRocket);
  rocketButton.onClick.add(ui, &GpUiManager::rocketFireButtonPressed);
  ui.rocketLauncherButton = &rocketButton;
  rocketCoolDownRing(scene, rocket, rocketButton);

  sky::GameObject& fly = roundButton(scene, names::kFlyButton, root, kBottomRight, {-150, 345}, 120,
                                     icons::jet(), {0.2f, 0.55f, 0.95f, 1});
  clickButton(fly, input_names::kFly).onClick.add(ui, &GpUiManager::flyButtonPressed);

  sky::GameObject& shieldButton = roundButton(scene, names::kShieldButton, shieldControls, kBottomRight,
                                              {-320, 280}, 110, icons::shield(), {0.25f, 0.75f, 0.9f, 1});
  clickButton(shieldButton, input_names::kShield).onClick.add(ui, &GpUiManager::shield_button_function);
  ui.shield_button = &shieldButton;
  // While the shield is up: a bright ring round its button and a blue tinge at the screen's edges.
  static const auto halo = ui_parts::disc(128, 0.8f);
  sky::GameObject& raisedRing = stretched(scene, "ShieldUp", shieldButton, glm::vec2(-10), glm::vec2(-10));
  raisedRing.add<sky::Image>(
      sky::Image::Settings{.colour = {0.55f, 0.95f, 1, 0.95f}, .raycastTarget = false, .texture = halo});
  sky::GameObject& raisedGlow = stretched(scene, "ShieldGlow", shieldControls);
  raisedGlow.add<sky::Image>(sky::Image::Settings{
      .colour = {0.3f, 0.8f, 1, 0.35f}, .raycastTarget = false, .texture = icons::vignette()});
  // Both marks start hidden and go into one list, so the manager can show and hide them together.
  for (sky::GameObject* mark : {&raisedRing, &raisedGlow}) {
    mark->setActive(false);
    ui.shieldRaisedMarks.emplace_back(mark);
  }

  sky::GameObject& equip = roundButton(scene, names::kEquipWeaponButton, root, kBottomRight, {-470, 240}, 96,
                                       icons::weapon(), {0.55f, 0.4f, 0.85f, 1});
  // A plain Button without KeyPress or a hint: this control has no key.
  equip.add<sky::Button>(buttonTints(equip)).onClick.add(ui, &GpUiManager::equipWeaponButtonPressed);

  sky::GameObject& pickUp =
      roundButton(scene, names::kPickUpButton, root, kBottomRight, {-520, 110}, 140, icons::hand(), kGood);
  clickButton(pickUp, input_names::kPickUp).onClick.add(ui, &GpUiManager::pickUpButtonPressed);

  // The fighter's controls: its own stick, a punch, a kick and a held guard, and the count of
  // enemies left.
  sky::GameObject& fighterStick = stick(scene, names::kThirdPersonJoystick, root);
  // They act on whichever fighter is in play when pressed.
  auto fighter = [&scene]() -> MeleeCharacter* {
    // Looked up at the press, not when the HUD is built, so a fighter created or replaced later is
    // still found. Without a fighter the result is null and the callers do nothing. The callbacks
    // copy this lambda, since the local one is gone once the function returns.
    sky::GameObject* own = scene.find(object_names::kPlayerMeleeCharacter);
    return own ? own->get<MeleeCharacter>() : nullptr;
  };
  // Same place, size and key as the fire button, and the kick likewise mirrors the rocket button.
  // They belong to different groups, so a level can show one set without the other.
  sky::GameObject& punch =
      roundButton(scene, names::kPunchButton, root, kBottomRight, {-150, 165}, 170, icons::hand(), kBad);
  clickButton(punch, input_names::kFire).onClick.add([fighter] {
    if (MeleeCharacter* f = fighter()) f->punch();
  });
  sky::GameObject& kick = roundButton(scene, names::kKickButton, root, kBottomRight, {-335, 105}, 120,
                                      icons::arrow(), {0.95f, 0.55f, 0.15f, 1});
  clickButton(kick, input_names::kRocket).onClick.add([fighter] {
    if (MeleeCharacter* f = fighter()) f->kick();
  });
  sky::GameObject& guard = roundButton(scene, names::kBlockButton, root, kBottomRight, {-160, 350}, 110,
                                       icons::shield(), {0.3f, 0.55f, 0.95f, 1});
  // The callback gets true on the press and false on the release, so the guard lasts as long as
  // the button is held.
  guard.add<HoldButton>(buttonTints(guard)).onHold.add([fighter](bool down) {
    if (MeleeCharacter* f = fighter()) f->block(down);
  });
  guard.add<KeyPress>().binding = input_names::kShield;
  ui.thirdPersonJoystick = &fighterStick;
  sky::GameObject& punchPanel =
      framed(scene, "CriminalCountPunchPanel", root, kTopRight, {-215, -45}, {190, 60});
  // Relies on the panel having a child named Body with an Image, as framed does too.
  auto& punchBody = *punchPanel.findChild("Body")->get<sky::Image>();
  punchBody.setEnabled(false);  // drawn in fighting levels only
  ui.images = {&punchBody};
  ui.criminalCountPunch = &label(stretched(scene, names::kCriminalCountPunch, punchPanel), "",
                                 ui_parts::kNumberSize + 2, sky::TextAlignment::MiddleCentre);

  // The order in these lists is a contract with the code that indexes them: minigunSights reads
  // slots 0, 1 and 6 of shootingControls. Add new controls at the end.
  ui.commonControls = {&joystick,       &fly,  &stamina.frame, &pauseButton, &timer.frame,
                       &shieldControls, &look, &health.frame};
  ui.shootingControls = {locked, scanner, &equip, &fire, &rocket, &counter, crosshair};
  ui.rescueControls = {&pickUp};
  ui.thirdPersonControls = {&fighterStick, &punch, &kick, &guard, &punchPanel};

  // Leaves every grouped control off, so that a level can switch on just the groups it needs.
  for (auto* group : {&ui.commonControls, &ui.shootingControls, &ui.rescueControls, &ui.thirdPersonControls})
    for (auto& o : *group)
      if (o) o->setActive(false);

  // Runs last, when the manager's control groups are already filled and switched off.
  buildHudDialogs(scene, root, ui, levelEnd);
  return ui;
}

// Collects the marks by slot number. If the list is too short the handles stay empty, so a caller
// must be ready for that.
MinigunSights minigunSights(const GpUiManager& hud) {
  MinigunSights s;
  const auto& shooting = hud.shootingControls;
  // Slot 6 is the highest one read, so at least seven entries are needed.
  if (shooting.size() > 6) {
    s.targetLocked = shooting[0];
    s.scanner = shooting[1];
    if (shooting[6]) {
      // Children 0 and 1 are Idle and Firing, in the order sights created them.
      s.greenCrossHair = shooting[6]->child(0);
      s.redCrossHair = shooting[6]->child(1);
    }
  }
  return s;
}

// Works for a HUD made by buildGameplayHud; the handler is dereferenced without a check, so it
// must be on the manager's object.
LevelEndHandler& levelEndHandlerOf(GpUiManager& hud) { return *hud.gameObject().get<LevelEndHandler>(); }
