/*
 * Builds a small scene to move the robot about in, with no router, menus or levels, so nothing
 * here is switched off to wait its turn. Sound, sky, sun and city come first, then the camera, the
 * robot that takes it, and last the HUD, which needs the robot's HeroCtrl. The joystick and look
 * pad feed named input axes, while the fly button calls SandboxControls directly; that component
 * also holds the health bar and status text.
 */
#include "content/scenes/sandbox_scene.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "content/city/city_block.h"
#include "content/city/city_map.h"
#include "content/hud/hud_icons.h"
#include "content/hud/hud_style.h"
#include "content/hud/ui_parts.h"
#include "content/robot/player_camera.h"
#include "content/robot/robot_template.h"
#include "content/sounds/sound_rig.h"
#include "gameplay/sandbox_controls.h"
#include "hero/hero_ctrl.h"
#include "menus/saved_controls.h"
#include "platform/input/joystick.h"
#include "platform/input/joystick_view.h"
#include "platform/input/look_pad.h"
#include "platform/render/directional_light.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_texture.h"
#include "state/input_names.h"
#include "world/atmosphere.h"

namespace {

using ui_parts::element;
using ui_parts::label;

void buildHud(sky::Scene& scene, HeroCtrl& hero) {
  sky::GameObject& hud = scene.create("Hud");
  hud.add<sky::Canvas>(ui_parts::canvasSettings());
  auto& controls = hud.add<SandboxControls>();
  controls.hero = &hero;

  // Everywhere the other controls are not, a drag turns the view.
  sky::GameObject& look = scene.create("LookPad", &hud);
  look.add<sky::RectTransform>().stretch();
  // Zero alpha keeps the pad invisible, while the image still gives the stretched rectangle
  // something for a drag to land on.
  look.add<sky::Image>({.colour = {0, 0, 0, 0}});
  // The saved look preferences are combined with the axis names here. The right stick is bound to
  // the same two names, so reading those axes covers both.
  look.add<sky::LookPad>(lookPadSettings(
      readLook(scene.engine().prefs()),
      {.horizontalAxis = input_names::kHorizontalTouch, .verticalAxis = input_names::kVerticalTouch}));

  sky::GameObject& stick = hud_style::stick(scene, "Joystick", hud, {190, 190}, 240);
  // These are the axes that the movement keys and the left stick are bound to, so the on-screen
  // stick needs no handling of its own in the hero.
  stick.add<sky::Joystick>(
      {.horizontalAxis = input_names::kHorizontal, .verticalAxis = input_names::kVertical});
  stick.add<sky::JoystickView>();

  sky::GameObject& fly = hud_style::roundButton(scene, "FlyButton", hud, {1, 0}, {-170, 170}, 150,
                                                hud_icons::jet(), {0.2f, 0.55f, 0.95f, 1});
  fly.add<sky::Button>(hud_style::buttonTints(fly)).onClick.add(controls, &SandboxControls::flyPressed);
  ui_parts::outlinedLabel(element(scene, "FlyLabel", fly, {0.5f, 0}, {0, -18}, {160, 30}), "FLY",
                          ui_parts::kCaptionSize, sky::TextAlignment::MiddleCentre);

  const hud_style::Bar health = hud_style::bar(scene, "HealthBar", hud, {0, 1}, {200, -34}, {360, 30},
                                               ui_parts::kGood, "HEALTH", hud_icons::cross());
  controls.healthFill = &health.fill;
  controls.status = &ui_parts::outlinedLabel(element(scene, "Status", hud, {0, 1}, {200, -72}, {360, 30}), "",
                                             ui_parts::kCaptionSize + 3, sky::TextAlignment::MiddleLeft);

  // What moves the robot, in a small panel at the top right.
  sky::GameObject& hint = ui_parts::panel(scene, "Controls", hud, {1, 1}, {-160, -78}, {280, 132});
  // Lets a drag that begins on the panel's body pass through to the look pad; otherwise this
  // corner would not turn the view.
  hint.findChild("Body")->get<sky::Image>()->setRaycastTarget(false);
  label(element(scene, "Title", hint, {0.5f, 1}, {0, -20}, {260, 26}), "CONTROLS", ui_parts::kCaptionSize,
        sky::TextAlignment::MiddleCentre)
      .setColour(ui_parts::kAccent);
  const char* const rows[][2] = {{"WALK", "WASD / stick"}, {"FLY", "T / FLY button"}, {"LOOK", "drag"}};
  // The bound matches the three entries in `rows`, and both change together. The rows sit at y =
  // -50, -76 and -102 in a panel 132 high, so a fourth at -128 would run over its lower edge.
  for (int i = 0; i < 3; ++i) {
    const float y = -50.0f - 26.0f * static_cast<float>(i);
    label(element(scene, "Action", hint, {0, 1}, {70, y}, {110, 24}), rows[i][0], ui_parts::kCaptionSize,
          sky::TextAlignment::MiddleLeft)
        .setColour(ui_parts::kTextDim);
    label(element(scene, "Keys", hint, {0, 1}, {180, y}, {180, 24}), rows[i][1], ui_parts::kCaptionSize,
          sky::TextAlignment::MiddleLeft);
  }
}

}  // namespace

void buildSandbox(sky::Scene& scene) {
  buildSoundManager(scene);
  scene.create("Sky").add<Atmosphere>().hazeColour = kCitySky;
  sky::GameObject& sun = scene.create("Sun");
  // The same two angles as the gameplay scene's sun, written out again here; change both to keep
  // the light alike.
  sun.transform().localRotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0)) *
                                  glm::angleAxis(glm::radians(55.0f), glm::vec3(1, 0, 0));
  sun.add<sky::DirectionalLight>();

  buildCityBlock(scene);

  sky::GameObject& camera = buildCityCamera(scene);

  // On a street crossing by downtown, the fire tower across the street.
  sky::GameObject& robot = buildRobot(scene, camera, {.position = city_map::crossing(5, 3)});
  // The HeroCtrl is dereferenced without a test, so buildRobot must have put one on the object it
  // returns. The HUD keeps a pointer to it.
  buildHud(scene, *robot.get<HeroCtrl>());
}
