/*
 * Builds a playable city scene with touch controls over it. buildSandbox makes the surroundings
 * first, then the camera, the robot and the HUD, in that order, because the robot is given the
 * camera to move and the HUD needs the robot's HeroCtrl. In the HUD, SandboxControls ties things
 * together: it holds the hero, the health fill and the status text, and takes the fly button's
 * clicks. The joystick and the look pad instead report through named input axes.
 */
#include "content/sandbox_scene.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "content/city/city_block.h"
#include "content/city/city_map.h"
#include "content/robot_template.h"
#include "content/sound_rig.h"
#include "content/ui_parts.h"
#include "gameplay/sandbox_controls.h"
#include "hero/hero_ctrl.h"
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

using ui_parts::disc;
using ui_parts::element;
using ui_parts::label;

// Anchors are fractions of the parent, counted from its bottom left corner, and positions are
// offsets from there to the element's centre. The health bar, anchored at {0, 1} with x 200 and
// 320 wide, thus runs from 40 to 360 units off the left edge.
void buildHud(sky::Scene& scene, HeroCtrl& hero) {
  sky::GameObject& hud = scene.create("Hud");
  hud.add<sky::Canvas>();
  auto& controls = hud.add<SandboxControls>();
  controls.hero = &hero;

  // Everywhere the other controls are not, a drag turns the view.
  sky::GameObject& look = scene.create("LookPad", &hud);
  look.add<sky::RectTransform>().stretch();
  // Fully transparent, yet it is the surface that catches the drag, so raycastTarget is not
  // switched off here as it is for the knob and the health fill.
  look.add<sky::Image>({.colour = {0, 0, 0, 0}});
  look.add<sky::LookPad>(
      {.horizontalAxis = input_names::kHorizontalTouch, .verticalAxis = input_names::kVerticalTouch});

  const auto ring = disc(128, 0.82f);
  const auto dot = disc(128, 0);

  sky::GameObject& stick = element(scene, "Joystick", hud, {0, 0}, {190, 190}, {240, 240});
  stick.add<sky::Image>({.colour = {1, 1, 1, 0.55f}, .texture = ring});
  stick.add<sky::Joystick>(
      {.horizontalAxis = input_names::kHorizontal, .verticalAxis = input_names::kVertical});
  stick.add<sky::JoystickView>();
  // Centred on the stick and no raycast target, so a finger that lands on the knob still reaches
  // the joystick under it.
  sky::GameObject& knob = element(scene, "Knob", stick, {0.5f, 0.5f}, {0, 0}, {100, 100});
  knob.add<sky::Image>(
      sky::Image::Settings{.colour = {1, 1, 1, 0.7f}, .raycastTarget = false, .texture = dot});

  sky::GameObject& fly = element(scene, "FlyButton", hud, {1, 0}, {-170, 170}, {160, 160});
  fly.add<sky::Image>({.colour = {0.2f, 0.55f, 0.95f, 0.85f}, .texture = dot});
  fly.add<sky::Button>().onClick.add(controls, &SandboxControls::flyPressed);
  label(element(scene, "FlyLabel", fly, {0.5f, 0.5f}, {0, 0}, {160, 60}), "FLY", 34,
        sky::TextAlignment::MiddleCentre);

  sky::GameObject& bar = element(scene, "HealthBar", hud, {0, 1}, {200, -40}, {320, 28});
  bar.add<sky::Image>({.colour = {0.05f, 0.05f, 0.08f, 0.7f}});
  sky::GameObject& fill = scene.create("HealthFill", &bar);
  fill.add<sky::RectTransform>().stretch({3, 3}, {3, 3});
  controls.healthFill = &fill.add<sky::Image>({.colour = {0.25f, 0.85f, 0.35f, 1},
                                               .raycastTarget = false,
                                               .fillMethod = sky::UiFillMethod::Horizontal});

  controls.status = &label(element(scene, "Status", hud, {0, 1}, {200, -80}, {320, 36}), "", 22,
                           sky::TextAlignment::MiddleLeft);
  label(element(scene, "Title", hud, {1, 1}, {-370, -40}, {700, 36}),
        "walk: WASD / stick    fly: T / FLY    look: drag", 22, sky::TextAlignment::MiddleRight);
}

}  // namespace

void buildSandbox(sky::Scene& scene) {
  buildSoundManager(scene);
  scene.create("Sky").add<Atmosphere>().hazeColour = kCitySky;
  sky::GameObject& sun = scene.create("Sun");
  // The right-hand turn applies first: a 55 degree tilt about x, then 35 degrees about the upright
  // axis. The local +z axis ends up at about (0.33, -0.82, 0.47), steeply down; swapping the
  // factors would give another direction.
  sun.transform().localRotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0)) *
                                  glm::angleAxis(glm::radians(55.0f), glm::vec3(1, 0, 0));
  sun.add<sky::DirectionalLight>();

  buildCityBlock(scene);

  sky::GameObject& camera = buildCityCamera(scene);

  // On a street crossing by downtown, the fire tower across the street.
  sky::GameObject& robot = buildRobot(scene, camera, {.position = city_map::crossing(5, 3)});
  buildHud(scene, *robot.get<HeroCtrl>());
}
