#include "content/levels/trio_stage.h"

#include <glm/gtc/quaternion.hpp>

#include "content/hud/ui_parts.h"
#include "content/levels/level_table.h"
#include "content/levels/paths.h"
#include "content/levels/people.h"
#include "content/levels/rescue_spots.h"
#include "content/levels/staging.h"
#include "content/levels/vehicles.h"
#include "content/scenes/switched_off.h"
#include "hero/rescue_triggers.h"
#include "platform/animation/animation.h"
#include "platform/ui/canvas.h"
#include "state/hud_names.h"

namespace level_parts {
namespace {

constexpr float kDelay = 5;          // the whole cut-scene: the shot 2.5 s in, the run from 3.5 s
constexpr float kRunSpeed = 5.5f;    // metres a second the runners flee at
constexpr float kFadeAmount = 0.1f;  // the fade darkens in ten steps...
constexpr float kFadeDelay = 0.05f;  // ...half a second each way
constexpr float kAhead = 1.3f;       // a victim lies this far ahead of the landed robot
constexpr int kOverTheHud = 1;

glm::vec3 ahead(glm::vec3 at, float yaw) { return at + yawRotation(yaw) * glm::vec3(0, 0, kAhead); }

// The runners lean into their sprint as they break away.
std::shared_ptr<const sky::AnimationClip> runClip() {
  static const std::shared_ptr<const sky::AnimationClip> clip = [] {
    auto c = std::make_shared<sky::AnimationClip>("run");
    c->rotationKey(kFigure, 0, glm::quat(1, 0, 0, 0))
        .rotationKey(kFigure, 0.25, glm::angleAxis(glm::radians(12.0f), glm::vec3(1, 0, 0)),
                     sky::Interpolation::Smooth);
    return c;
  }();
  return clip;
}

sky::Animation& clipsOf(sky::GameObject& person, std::shared_ptr<const sky::AnimationClip> clip) {
  auto& clips = person.add<sky::Animation>(sky::Animation::Settings{.playAutomatically = false});
  clips.addClip(std::move(clip));
  return clips;
}

void runner(sky::Scene& scene, sky::GameObject& gang, sky::GameObject& level,
            const std::array<glm::vec3, 3>& way) {
  sky::GameObject& runs = person(scene, gang, "Runner", Look::Criminal, way[0]);
  clipsOf(runs, runClip());
  followPath(scene, level, "RunnersWay", runs, {way[0], way[1], way[2]}, kRunSpeed, false);
}

// The screen's fade, over the HUD: black, clear until a fade darkens it.
sky::Image& fadeOverlay(sky::Scene& scene, sky::GameObject& level) {
  sky::GameObject& root = scene.create("TrioOverlay", &level);
  sky::Canvas::Settings canvas = ui_parts::canvasSettings();
  canvas.sortOrder = kOverTheHud;
  root.add<sky::Canvas>(canvas);
  sky::GameObject& black = switchedOff(ui_parts::stretched(scene, hud_names::kScreenFade, root));
  return black.add<sky::Image>({.colour = {0, 0, 0, 0}, .raycastTarget = false});
}

}  // namespace

TriosLevelHandler& buildTrio(LevelSite& site, const TrioLayout& layout) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;
  const sky::Transform& pickUp = site.model.pickingPosition->transform();

  sky::GameObject& camera =
      switchedOff(cutSceneCamera(scene, level, "TrioCamera", layout.cameraEye, layout.cameraTarget));

  // The opening: the civilian hit where the first victim then lies, two gunmen breaking away.
  const glm::vec3 victim1At = ahead(pickUp.localPosition, site.entry.pickUpYaw);
  sky::GameObject& stagedGang = switchedOff(scene.create("StagedGang", &level));
  runner(scene, stagedGang, level, layout.runner1);
  runner(scene, stagedGang, level, layout.runner2);
  const glm::vec3 aim = victim1At - layout.shooter;
  person(scene, stagedGang, "Shooter", Look::Criminal, layout.shooter,
         glm::degrees(std::atan2(aim.x, aim.z)));
  sky::GameObject& stagedCivilians = scene.create("StagedCivilians", &level);
  clipsOf(person(scene, stagedCivilians, "ShotCivilian", Look::Victim, victim1At, layout.shotCivilianYaw),
          gotShotClip());

  // The first rescue: the victim where they fell, carried to the drop spot.
  sky::GameObject& victim1 =
      switchedOff(person(scene, level, layout.victim1, Look::Victim, victim1At, 0, Pose::Lying));
  if (layout.ambulanceAt)
    vehicle(scene, level, "TrioAmbulance", Vehicle::Ambulance, *layout.ambulanceAt, layout.ambulanceYaw);
  sky::GameObject& drop = switchedOff(spot(scene, level, "DropSpot", Spot::Safe, layout.dropAt));
  drop.add<DropPerson>().mapPoint = drop.findChild(hud_names::kMapMarker);
  sky::GameObject& firstSpot =
      switchedOff(spot(scene, level, "PickUpSpot", Spot::PickUp, pickUp.localPosition));
  auto& first = firstSpot.add<PickUpHandler>();
  first.finalSpot = &drop;
  first.mapPoint = firstSpot.findChild(hud_names::kMapMarker);

  // The hideout, shown in the fade: the second victim with the gang standing over them. The
  // gunmen hang from the victim, whom every pick-up of the level hides and the fade shows again.
  const glm::vec3 victim2At = ahead(layout.hideout, layout.hideoutYaw);
  sky::GameObject& victim2 =
      switchedOff(person(scene, level, layout.victim2, Look::Victim, victim2At, 0, Pose::Lying));
  for (const glm::vec3& at : layout.gunmen)
    armedCriminal(scene, victim2, layout.hideout + at - victim2At, layout.hideoutYaw + 180,
                  EnemyAI::Duty::Idle);
  sky::GameObject& safe = switchedOff(spot(scene, level, "SafeSpot", Spot::Safe, layout.dropAt));
  safe.add<FinalSpotHandler>();
  sky::GameObject& secondSpot =
      switchedOff(spot(scene, level, "SecondPickUpSpot", Spot::PickUp, layout.hideout));
  secondSpot.transform().localRotation = yawRotation(layout.hideoutYaw);
  auto& second = secondSpot.add<PickUpHandler>();
  second.finalSpot = &safe;
  second.mapPoint = secondSpot.findChild(hud_names::kMapMarker);

  // Both victims end in the robot's arms as one held person, made once for all the trios.
  if (&site.entry == &levelTable()[kHiddenOnLeavingLevel])
    personInHand(scene, site.robot, person_names::kTrioVictimInHand, Look::Victim);

  auto& trio = level.add<TriosLevelHandler>();
  trio.cutSceneCam = &camera;
  trio.dummyCriminals = &stagedGang;
  trio.dummyCivilians = &stagedCivilians;
  trio.pickingPosition1 = &firstSpot;
  trio.realCivilian = &victim1;
  // The gang as the level finds it; the opening takes it off, and the fight is at the hideout.
  trio.realCriminals = &scene.create("GangAtLarge", &level);
  trio.pickingPosition2 = &secondSpot;
  trio.realCivilian2 = &victim2;
  trio.delayTime = kDelay;
  trio.fadeAmount = kFadeAmount;
  trio.fadeDelay = kFadeDelay;
  trio.blackImage = &fadeOverlay(scene, level);
  trio.cutSceneTune = site.entry.cutSceneTune;
  return trio;
}

}  // namespace level_parts
