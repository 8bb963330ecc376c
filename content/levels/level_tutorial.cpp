// Level 0, the tutorial, on the quiet square: the robot walks to a marker on
// the square, looks round, takes off and flies to a second marker across the
// next street, then lands to finish. The HUD lends its stick, its look pad and
// its map; the tutorial brings its own heading, fly button, hints and fade.

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/city/city_map.h"
#include "content/hud/hud_icons.h"
#include "content/hud/hud_style.h"
#include "content/hud/ui_parts.h"
#include "content/levels/level_looks.h"
#include "content/levels/level_site.h"
#include "content/levels/rescue_spots.h"
#include "content/levels/staging.h"
#include "content/levels/vehicles.h"
#include "content/scenes/input_bindings.h"
#include "content/scenes/switched_off.h"
#include "hud/gp_ui_manager.h"
#include "hud/key_press.h"
#include "missions/tutorial_handler.h"
#include "missions/tutorial_show_enabler.h"
#include "missions/tutorial_walk_point.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/input/key.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "state/hud_names.h"
#include "state/input_names.h"

namespace {

using namespace level_parts;
using ui_parts::element;
using ui_parts::stretched;
namespace hud = hud_names;

// The walk: from the square's corner, where the robot starts off the road and
// out of the traffic's way, to the middle of its near side, clear of the lamps
// and trees in the middle.
constexpr glm::vec3 kWalkTo = city_map::kQuietSquare.position + glm::vec3(-4.5f, 0, 0);

// Drawn over the HUD, so the heading and the fade cover its controls.
constexpr int kOverTheHud = 1;

// The words in braces stay unfilled here. They stand for the three phrases that controlWords()
// lists per device in the order move, look, fly, so each phrase has to read well inside these
// sentences: "press {fly}" must work with a single key as well as with "the FLY button".
const std::vector<std::string> kTexts{
    "Walk to the glowing marker: push {move}.",
    "Look around: {look}.",
    "Now take off: press {fly}.",
    "You are flying! Steer with {move} and turn with {look}.",
    "Flying drains the JET bar; landing fills it again.",
    "Fly to the second marker across the street: it shows on the map at the top right.",
    "Well done! Press {fly} again to land and finish the training.",
};

std::string upper(std::string_view name) {
  // The lambda takes unsigned char because std::toupper is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

// The keys of a stick made of two key axes, up, left, down, right: "W A S D".
std::string keysOf(const sky::InputMap& map, const char* across, const char* along) {
  // An axis missing from the map comes back as null, and one bound only to a stick may have no
  // keys. Both cases must be caught before front() below, which is undefined on an empty list.
  const sky::AxisBinding* x = map.axis(across);
  const sky::AxisBinding* z = map.axis(along);
  if (!x || !z || x->keys.empty() || z->keys.empty()) return "the movement keys";
  // Only the first key pair of each axis is named; further pairs still work in play but are not
  // mentioned in the hint.
  const sky::KeyPair &h = x->keys.front(), &v = z->keys.front();
  // The order is the one fingers know: up is the positive key of the along axis, left the negative
  // key of the across axis, then down, then right. With W/S and A/D as the pairs this gives "W A S
  // D".
  return upper(fmt::format("{} {} {} {}", sky::keyName(v.positive), sky::keyName(h.negative),
                           sky::keyName(v.negative), sky::keyName(h.positive)));
}

// Names the first key bound to the button, in capitals; a button that is unbound or has no key
// falls back to words that fit the same sentence.
std::string firstKeyOf(const sky::InputMap& map, const char* button) {
  const sky::ButtonBinding* b = map.button(button);
  return b && !b->keys.empty() ? upper(sky::keyName(b->keys.front())) : "the FLY button";
}

std::string padButtonOf(const sky::InputMap& map, const char* button) {
  // Indexed by the pad button's enum value, so the names must keep the enum's order. If the enum
  // grows, add a name here too: a missing one would be a null pointer, which cannot be made into a
  // string.
  static constexpr std::array<const char*, sky::kPadButtonCount> kNames{"A",
                                                                        "B",
                                                                        "X",
                                                                        "Y",
                                                                        "BACK",
                                                                        "GUIDE",
                                                                        "START",
                                                                        "the left stick",
                                                                        "the right stick",
                                                                        "LB",
                                                                        "RB",
                                                                        "up on the pad",
                                                                        "down on the pad",
                                                                        "left on the pad",
                                                                        "right on the pad"};
  const sky::ButtonBinding* b = map.button(button);
  // The first bound pad button wins, and the fallback is tested first so that front() never meets
  // an empty list.
  return b && !b->padButtons.empty() ? kNames[static_cast<size_t>(b->padButtons.front())] : "the FLY button";
}

// What each device presses for the tutorial's moves, from the bindings in use.
std::array<TutorialHandler::ControlWords, sky::kInputDeviceCount> controlWords(const sky::Engine& engine) {
  const sky::Input* input = engine.service<sky::Input>();
  // Without an input service the game's default bindings are used. The phrases are worked out
  // once, while the level is built, so a binding changed later does not alter them.
  const sky::InputMap map = input ? input->map() : gameInputBindings();
  std::array<TutorialHandler::ControlWords, sky::kInputDeviceCount> words;
  // Each slot is chosen by the device's enum value, so the reader must index with the same enum
  // and not by position in this function.
  words[static_cast<size_t>(sky::InputDevice::Keyboard)] = {
      keysOf(map, input_names::kHorizontal, input_names::kVertical), "drag on the screen with the mouse",
      firstKeyOf(map, input_names::kFly)};
  words[static_cast<size_t>(sky::InputDevice::Pad)] = {"the left stick", "the right stick",
                                                       padButtonOf(map, input_names::kFly)};
  // Touch has no bindings to look up, so its phrases are fixed and must match where the controls
  // sit on the screen.
  words[static_cast<size_t>(sky::InputDevice::Touch)] = {"the stick at the bottom left",
                                                         "drag anywhere on the screen", "the FLY button"};
  return words;
}

// The overlay has its own canvas, made from the shared settings with only the sort order changed,
// so sizes and anchors below mean the same as on other canvases using those settings. It hangs
// under the tutorial object and so goes when that goes.
sky::GameObject& overlay(sky::Scene& scene, sky::GameObject& tutorial) {
  sky::GameObject& root = scene.create("TutorialOverlay", &tutorial);
  sky::Canvas::Settings canvas = ui_parts::canvasSettings();
  canvas.sortOrder = kOverTheHud;
  root.add<sky::Canvas>(canvas);
  return root;
}

sky::GameObject& heading(sky::Scene& scene, sky::GameObject& root, TutorialHandler& tutorial) {
  sky::GameObject& panel = switchedOff(ui_parts::panel(scene, "TutorialHeading", root, {0.5f, 1}, {0, -130},
                                                       {900, 110}, ui_parts::kPanel, ui_parts::kGold));
  // The label starts empty and the handler keeps a pointer to it for its texts. The panel round it
  // is returned separately, so that text and panel can be changed independently.
  tutorial.tutorialTextField = &ui_parts::label(stretched(scene, "Text", panel, {30, 10}, {30, 10}), "",
                                                ui_parts::kBodySize, sky::TextAlignment::MiddleCentre);
  return panel;
}

// The fly button where the HUD keeps its own (hidden in the tutorial), under
// the same name and answering the same key.
sky::GameObject& flyButton(sky::Scene& scene, sky::GameObject& root, TutorialHandler& tutorial,
                           GpUiManager& ui) {
  sky::GameObject& fly = switchedOff(hud_style::roundButton(scene, hud::kFlyButton, root, {1, 0}, {-150, 345},
                                                            120, hud_icons::jet(), {0.2f, 0.55f, 0.95f, 1}));
  // One click reaches two listeners: the tutorial, which follows its own steps, and the HUD
  // manager, which handles the press as a fly press. Dropping either would leave the lesson and
  // the HUD out of step.
  auto& button = fly.add<sky::Button>(hud_style::buttonTints(fly));
  fly.add<KeyPress>().binding = input_names::kFly;
  button.onClick.add(tutorial, &TutorialHandler::FlyButtonClicked);
  button.onClick.add(ui, &GpUiManager::flyButtonPressed);
  return fly;
}

sky::GameObject& lookHint(sky::Scene& scene, sky::GameObject& root) {
  sky::GameObject& hint = switchedOff(element(scene, "LookHint", root, {1, 0.5f}, {-300, 40}, {260, 200}));
  // The hand is no raycast target, so a drag that begins on it passes through to whatever lies
  // beneath.
  element(scene, "Hand", hint, {0.5f, 1}, {0, -60}, {110, 110})
      .add<sky::Image>({.colour = ui_parts::kGold, .raycastTarget = false, .texture = hud_icons::hand()});
  ui_parts::outlinedLabel(element(scene, "Caption", hint, {0.5f, 0}, {0, 30}, {260, 40}), "DRAG TO LOOK",
                          ui_parts::kBodySize, sky::TextAlignment::MiddleCentre, ui_parts::kGold);
  return hint;
}

// Anchored to the same corner as the fly button and at the same x of -150, but 95 units lower (250
// against 345). If the button moves, this has to move with it.
sky::GameObject& flyPointer(sky::Scene& scene, sky::GameObject& root) {
  return switchedOff(element(scene, "PointerToFly", root, {1, 0}, {-150, 250}, {60, 60}))
      .add<sky::Image>({.colour = ui_parts::kGold, .raycastTarget = false, .texture = hud_icons::arrow()})
      .gameObject();
}

sky::GameObject& fade(sky::Scene& scene, sky::GameObject& root, TutorialHandler& tutorial) {
  sky::GameObject& black = switchedOff(stretched(scene, "Fade", root));
  // Fully transparent at first, so switching it on shows nothing until its alpha is raised. As a
  // raycast target it does catch presses meant for the controls below as soon as it is active,
  // which is why it starts switched off.
  tutorial.blackImage = &black.add<sky::Image>({.colour = {0, 0, 0, 0}, .raycastTarget = true});
  return black;
}

// The barrier's one move: its arm swings up.
std::shared_ptr<const sky::AnimatorController> barrierLift() {
  // Built on the first call and shared by every later one.
  static const std::shared_ptr<const sky::AnimatorController> lift = [] {
    auto clip = std::make_shared<sky::AnimationClip>("Lift");
    // The path "Arm" must match the child's name in trainingGround(). In one second the arm turns
    // 80 degrees about z, taking the bar's middle from 1.5 out along x to about 0.26 out and 1.48
    // up.
    clip->rotationKey("Arm", 0, glm::quat(1, 0, 0, 0), sky::Interpolation::Smooth)
        .rotationKey("Arm", 1, glm::angleAxis(glm::radians(80.0f), glm::vec3(0, 0, 1)),
                     sky::Interpolation::Smooth);
    auto c = std::make_shared<sky::AnimatorController>("Barrier");
    c->addState("Lift", clip);
    return c;
  }();
  return lift;
}

// A parked police car and a striped barrier at the square's corner, there only
// until the tutorial has been done.
void trainingGround(sky::Scene& scene, sky::GameObject& level, glm::vec3 at) {
  sky::GameObject& ground = point(scene, level, "TrainingGround", at);
  // The box is centred at half its height, so it stands on the ground from 0 to 3 instead of being
  // half buried.
  ground.add<sky::BoxCollider>(
      sky::BoxCollider::Settings{.size = {6, 3, 6}, .center = {0, 1.5f, 0}, .trigger = true});
  auto& enabler = ground.add<Tutorial_Show_Enabler>();
  sky::GameObject& car = vehicle(scene, ground, "PracticeCar", Vehicle::PoliceCar, {-1, 0, 1}, 90);
  // Kinematic, so gravity and knocks do not move the parked car.
  car.add<sky::Rigidbody>(sky::Rigidbody::Settings{.isKinematic = true});
  enabler.car = &car;
  sky::GameObject& barrier = scene.create("Barrier", &ground);
  barrier.transform().localPosition = {3, 0, -2};
  const Looks& l = looks();
  shape(scene, barrier, "Post", l.cylinder, l.safeBeacon, {0, 0.5f, 0}, {0.25f, 1, 0.25f});
  // An empty object serves as the hinge. The bar hangs from it off-centre, so turning the arm
  // swings the bar about its end and not about its middle.
  sky::GameObject& arm = scene.create("Arm", &barrier);
  arm.transform().localPosition = {0, 0.95f, 0};
  // The cylinder stands along y, so a quarter turn about z lays it along x; the offset of 1.5,
  // half its length of 3, puts its near end on the hinge.
  shape(scene, arm, "Bar", l.cylinder, l.pickUpBeacon, {1.5f, 0, 0}, {0.12f, 3, 0.12f})
      .transform()
      .localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  // Added disabled, so the arm stays down until something enables the animator.
  barrier.add<sky::Animator>({.controller = barrierLift()}).setEnabled(false);
  enabler.transformButton = &barrier;
}

}  // namespace

// Builds the objects first and then hands them to the handler, which holds plain pointers to them.
// The HUD, the robot and the start position in the site must therefore be ready before this is
// called.
void buildTutorial(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& tutorialObject = scene.create("Tutorial", &site.level);
  auto& tutorial = tutorialObject.add<TutorialHandler>();
  tutorial.tutorialTexts = kTexts;
  tutorial.controlWords = controlWords(scene.engine());

  // Kept off while the walk point is added and given its handler, so the marker is never active
  // with that pointer unset.
  sky::GameObject& firstMarker = switchedOff(spot(scene, site.level, "WalkMarker", Spot::PickUp, kWalkTo));
  firstMarker.add<TutorialWalkPoint>().tutorialHandler = &tutorial;
  firstMarker.setActive(true);  // shown from the start
  sky::GameObject& secondMarker =
      switchedOff(spot(scene, site.level, "FlyMarker", Spot::Safe, city_map::kQuietSquareFar.position));
  auto& second = secondMarker.add<TutorialWalkPoint>();
  second.tutorialHandler = &tutorial;
  // Only the second marker carries this flag; it tells the two walk points apart, as they share
  // one handler.
  second.isLevelComplete = true;
  // Measured from the square's position, the trigger box covers x from -7 to -1 and z from 1 to 7.
  // The walk marker at x -4.5, z 0 is thus one unit outside it; keep that gap in mind when moving
  // either.
  trainingGround(scene, site.level, city_map::kQuietSquare.position + glm::vec3(-4, 0, 4));

  GpUiManager& ui = site.hud;
  sky::GameObject& hudRoot = ui.gameObject();
  sky::GameObject& root = overlay(scene, tutorialObject);
  tutorial.tutorialHeading = &heading(scene, root, tutorial);
  tutorial.FlyButton = &flyButton(scene, root, tutorial, ui);
  tutorial.pointerToFly = &flyPointer(scene, root);
  // The result is not needed, since fade() has already given its image to the handler.
  fade(scene, root, tutorial);
  // The look pad first: the first fly press shows it again, to look round in flight.
  tutorial.touchDetails = {hudRoot.findChild(hud::kLookPad), &lookHint(scene, root)};
  // Looked up by name among the HUD's children, so the name must be the one the HUD was built
  // with.
  tutorial.joyStickButton = hudRoot.findChild(hud::kJoystick);
  // Read at this moment, so the HUD must already have its map.
  tutorial.mapData = ui.map;
  tutorial.playerPoint = &firstMarker;
  tutorial.secondPosition = &secondMarker;
  tutorial.StartPosition = site.model.startPosition;
  tutorial.myPlayer = &site.robot;
}
