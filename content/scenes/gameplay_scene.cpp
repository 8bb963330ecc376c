/*
 * Registers the game's scene builders and builds the largest of them, the gameplay scene.
 * buildGamePlay works in order of need: surroundings and menus, then the camera and the robot that
 * takes it, the HUD that reads the robot's shield, the fighter, the levels, and last the gameplay
 * manager that refers to nearly all of these. The router is made early and is handed each object
 * as it appears. The heist, battle and trio handler sets start empty, pass through the levels'
 * content functions, and are read only after buildLevels has run.
 */
#include "content/scenes/gameplay_scene.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>

#include "content/city/city_block.h"
#include "content/hud/hud_layout.h"
#include "content/levels/level_site.h"
#include "content/levels/level_table.h"
#include "content/levels/melee_fighters.h"
#include "content/levels/rocket_volumes.h"
#include "content/levels/staging.h"
#include "content/levels/traffic.h"
#include "content/menus/menu_screens.h"
#include "content/robot/player_camera.h"
#include "content/robot/robot_shield.h"
#include "content/robot/robot_template.h"
#include "content/scenes/ad_package_scenes.h"
#include "content/scenes/ad_stand_in.h"
#include "content/scenes/gameplay_rig.h"
#include "content/scenes/loading_scene.h"
#include "content/scenes/sandbox_scene.h"
#include "content/scenes/start_scenes.h"
#include "content/scenes/switched_off.h"
#include "content/sounds/sound_rig.h"
#include "gameplay/game_play_manager.h"
#include "hero/person_switching_handler.h"
#include "hud/gp_ui_manager.h"
#include "levels/level_end_handler.h"
#include "levels/level_handler.h"
#include "levels/level_model.h"
#include "menus/level_selection_script.h"
#include "menus/robot_selection_handler.h"
#include "platform/log.h"
#include "platform/render/directional_light.h"
#include "platform/ui/text.h"
#include "shell/game_manager.h"
#include "state/menu_names.h"
#include "state/object_names.h"
#include "state/scene_names.h"
#include "state/tags.h"
#include "world/atmosphere.h"

namespace {

// The sky's haze and the afternoon sun over the city.
void buildSkyAndSun(sky::Scene& scene, sky::GameObject& environment) {
  scene.create("Sky", &environment).add<Atmosphere>().hazeColour = kCitySky;
  sky::GameObject& sun = scene.create("Sun", &environment);
  // The right-hand factor acts first: 55 degrees about X, then 35 about Y. A vector along +Z tips
  // down to about (0, -0.82, 0.57) and then swings round to about (0.33, -0.82, 0.47). Swapping
  // the factors would give another direction.
  sun.transform().localRotation = glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0)) *
                                  glm::angleAxis(glm::radians(55.0f), glm::vec3(1, 0, 0));
  sun.add<sky::DirectionalLight>();
}

// The turn about Y, in degrees, that brings +Z round to point from `from` to `to`; height is
// ignored. A target along +X gives 90 and one along -Z gives 180. Points directly above one
// another have no heading, so they give 0.
float yawTowards(glm::vec3 from, glm::vec3 to) {
  const glm::vec3 d = to - from;
  return glm::length(glm::vec2(d.x, d.z)) > 0 ? glm::degrees(std::atan2(d.x, d.z)) : 0.0f;
}

// Child N of the container is level N, each switched off until the level
// handler brings the chosen one on.
void buildLevels(sky::Scene& scene, sky::GameObject& container, sky::GameObject& robot, GpUiManager& hud,
                 HeistHandlers& heists, BattleHandlers& battles, TrioHandlers& trios) {
  const auto table = levelTable();
  for (size_t n = 0; n < table.size(); ++n) {
    const LevelEntry& entry = table[n];
    // The table's order fixes both the name and the child index: entry 0 becomes "Level0" and
    // child 0. findPeople later fetches levels by that index, so nothing else may be placed
    // directly under the container before or between them.
    sky::GameObject& level = switchedOff(scene, ("Level" + std::to_string(n)).c_str(), &container);
    auto& model = level.add<LevelModel>();
    model.isShootingLevel = entry.shooting;
    model.isRescueLevel = entry.rescue;
    model.isDualLevel = entry.dual;
    model.isFightingLevel = entry.fighting;
    model.countsInWaves = entry.waves;
    model.coinsPerWave = entry.waveCoins;
    model.halvesTimer = entry.halvesTimer;
    model.objectiveText = entry.objective;
    model.criminalCount = entry.criminals;
    model.enemiesCount = entry.enemies;
    model.rescueStage = entry.rescueStage;
    model.trio = entry.trio;
    model.battle = entry.battle;
    // The start point is turned to face the entry's lookAt point, so the table gives a place to
    // look at and not an angle. The pick-up point below takes its yaw straight from the table
    // instead.
    model.startPosition = &level_parts::point(scene, level, "StartPosition", entry.start,
                                              yawTowards(entry.start, entry.lookAt));
    // Other levels keep whatever pickingPosition LevelModel starts with, so code that reads it
    // must first know that the level is a rescue or dual one.
    if (entry.rescue || entry.dual)
      model.pickingPosition =
          &level_parts::point(scene, level, "PickUpPosition", entry.pickUp, entry.pickUpYaw);
    // An entry without a content function is left with just its model and points. The function
    // runs last, when the model's fields and the start position are already set, so it can rely on
    // them.
    if (entry.content) {
      LevelSite site{scene, level, entry, model, robot, hud, heists, battles, trios};
      entry.content(site);
    }
  }
}

// Switched on or off, anywhere under `root`.
sky::GameObject* findUnder(sky::GameObject& root, std::string_view name) {
  // Depth first: a child is compared, then everything below it, before its next sibling. With
  // duplicate names the first one met in that order wins. `root` itself is not compared.
  for (sky::GameObject* child : root.children()) {
    if (child->name == name) return child;
    if (sky::GameObject* found = findUnder(*child, name)) return found;
  }
  return nullptr;
}

// A failed lookup is logged and yields an empty handle, so building carries on. `level` serves the
// message only and does not narrow the search, which covers everything under `root`.
sky::Handle<sky::GameObject> personNamed(sky::GameObject& root, const char* name, size_t level) {
  sky::GameObject* found = findUnder(root, name);
  if (!found) sky::log::error("Level {}: no person '{}' under '{}' to swap", level, name, root.name);
  return found;
}

// A level may lift a person another level's scene makes, so the people are
// looked up once every level is built: the lying ones among the levels, the
// carried ones on the robot. One the scene lacks stays empty, and the level's
// set-up check reports it.
void findPeople(sky::GameObject& container, sky::GameObject& robot, PersonSwitchingHandler& persons) {
  const auto table = levelTable();
  for (size_t n = 0; n < table.size(); ++n) {
    const LevelPeople& people = table[n].people;
    // Relies on child n being level n and on buildLevels having given each one a LevelModel;
    // neither is tested here, so this must run after buildLevels with the same table.
    PersonSwap& swap = container.child(n)->get<LevelModel>()->persons;
    // Unused name slots are null and are skipped, but a name that is not found still adds an empty
    // handle. Two names with the second one missing therefore give a list of two whose last entry
    // is empty.
    for (const char* name : people.lying)
      if (name) swap.lying.push_back(personNamed(container, name, n));
    if (people.carried) swap.inHand = personNamed(robot, people.carried, n);
    if (people.note) swap.note = people.note;
  }
  // Has to follow the loop, which is what fills inHand. If that level's table entry names nobody
  // carried, the value copied is the one PersonSwap started with.
  persons.level14PersonInHand = container.child(kHiddenOnLeavingLevel)->get<LevelModel>()->persons.inHand;
}

}  // namespace

void buildGamePlay(sky::Scene& scene) {
  buildSoundManager(scene);

  // Made first, so that the screens the router opens find the ad manager at once.
  buildAdsManager(scene);
  // The router is switched on; everything it chooses between starts switched off.
  auto& router = scene.create("GameManager").add<GameManager>();

  sky::GameObject& environment = switchedOff(scene, "Environment");
  buildSkyAndSun(scene, environment);
  // The volumes are made from what buildCityBlock returns, so the city comes first. The city hangs
  // under the switched-off environment and appears when that object is switched on.
  level_parts::sceneryRocketVolumes(scene, buildCityBlock(scene, {}, &environment));
  level_parts::rocketDecoy(scene, &environment);
  // Kept until the end of the function, where each battle that exists is given a pointer to it.
  sky::GameObject& traffic = buildTraffic(scene, environment).gameObject();
  router.Environment = &environment;

  // Members of a braced list are evaluated from left to right, so these roots are created in the
  // order written. They are bare at this point; the menu builders below receive the same objects
  // through `menus`.
  const MenuObjects menus{.mainMenu = &switchedOff(scene, menu_names::kMainMenu),
                          .levelSelection = &switchedOff(scene, menu_names::kLevelSelection),
                          .levelSelectionBackground = &switchedOff(scene, "LevelSelectionBackground"),
                          .robotSelection = &switchedOff(scene, menu_names::kRobotSelection),
                          .dailyAwardDialogue = &switchedOff(scene, menu_names::kDailyAwardDialogue),
                          .environment = &environment,
                          .menuCamera = &switchedOff(scene, "MenuCamera")};
  router.mainMenu = menus.mainMenu;
  router.ssDetails = {menus.levelSelectionBackground, menus.levelSelection};
  router.robotSelectionHandler = &menus.robotSelection->add<RobotSelectionHandler>();
  router.levelSelectionScript = &menus.levelSelection->add<LevelSelectionScript>();
  router.dailyAwardDialogue = menus.dailyAwardDialogue;
  buildMainMenu(scene, menus);
  buildSelectionScreens(scene, menus);
  buildDailyAward(scene, menus);

  // The robot and its camera, switched on by the router once the level is chosen.
  sky::GameObject& mainCamera = switchedOff(buildCityCamera(scene));
  // buildRobot takes the camera, so the camera has to exist first. Both are switched off only
  // after their builders have finished with them.
  sky::GameObject& robot = switchedOff(buildRobot(scene, mainCamera));
  router.character = &robot;
  router.mainCam = &mainCamera;

  // The HUD before the levels: a level may lend its controls (the tutorial does).
  const RobotShieldParts shield = robotShieldParts(robot);
  // The shield parts are looked up on the robot, so the HUD can be built only after the robot.
  GpUiManager& hud = buildGameplayHud(scene, {.player = &robot,
                                              .shield = shield.shield,
                                              .arm_shield = shield.arm_shield,
                                              .back_shield = shield.back_shield,
                                              .robot_shield = shield.robot_shield,
                                              .shieldParticles = shield.shieldParticles});
  router.levelEndHandler = &levelEndHandlerOf(hud);
  router.gpUiManager = &hud.gameObject();

  // The fighter and its camera before the levels: a fighting level's opponents go after it.
  sky::GameObject& fighter = switchedOff(scene, object_names::kPlayerMeleeCharacter);
  fighter.tag = tags::kPlayer;
  router.punchingCharacter = &fighter;
  // The camera is built around the fighter, which is why the fighter object is made first.
  sky::GameObject& thirdPersonCamera = switchedOff(level_parts::buildFighterCamera(scene, fighter));
  router.thirdPersonCamera = &thirdPersonCamera;

  auto& persons = scene.create("PersonSwitchingHandler").add<PersonSwitchingHandler>();
  // Plain locals that live only for this function. A handler that no level sets stays empty and
  // turns into a null pointer in the manager's references below.
  HeistHandlers heists;
  BattleHandlers battles;
  TrioHandlers trios;
  sky::GameObject& levels = switchedOff(scene, "Levels");
  // The container is off and so is each level within it, so switching the container on shows no
  // level until one is chosen.
  levels.add<LevelHandler>();
  buildLevels(scene, levels, robot, hud, heists, battles, trios);
  // Needs the finished robot as well as all the levels, since carried people are searched for
  // under the robot and lying ones under the levels.
  findPeople(levels, robot, persons);
  router.levelHandler = &levels;
  router.npcManager = &switchedOff(scene, "NPCManager");

  const MinigunSights sights = minigunSights(hud);
  // Designated initialisers must follow the order in which GamePlayRefs declares its fields, so a
  // new field goes in the same place in both. The router keeps the manager's game object and not
  // the component, hence the gameObject() at the end and the lookup just after.
  router.gpManager = &buildGamePlayManager(scene, {.robot = &robot,
                                                   .playerCamera = &mainCamera,
                                                   .fighter = &fighter,
                                                   .thirdPersonCamera = &thirdPersonCamera,
                                                   .hud = &hud,
                                                   .levelHandler = levels.get<LevelHandler>(),
                                                   .personSwitching = &persons,
                                                   .policeHiest = heists.police.get(),
                                                   .museumHiest = heists.museum.get(),
                                                   .streetTerrorHiest = heists.streetTerror.get(),
                                                   .roofTopHiest = heists.roofTop.get(),
                                                   .criminalOnLoose = trios.criminalOnLoose.get(),
                                                   .warDogs = trios.warDogs.get(),
                                                   .killingSpree = trios.killingSpree.get(),
                                                   .greenCrossHair = sights.greenCrossHair.get(),
                                                   .redCrossHair = sights.redCrossHair.get(),
                                                   .scanner = sights.scanner.get(),
                                                   .targetLocked = sights.targetLocked.get()})
                          .gameObject();
  // The battles' next waves, asked for by the manager once a wave is down.
  GamePlayManager& manager = *router.gpManager->get<GamePlayManager>();
  // The battle handlers are not part of GamePlayRefs, so they are set on the finished manager. A
  // battle that no level made is passed on empty, and the loop below skips it.
  manager.robotBattleHandler = battles.robotBattle;
  manager.prisonEscapeHandler = battles.prisonEscape;
  manager.gangChaosHandler = battles.gangChaos;
  manager.scientificExperimentHandler = battles.scientificExperiment;
  // A battle's opening clears the streets while its camera looks on.
  for (const auto* battle :
       {&battles.robotBattle, &battles.prisonEscape, &battles.gangChaos, &battles.scientificExperiment})
    if (*battle) (*battle)->traffic = &traffic;
}

// Pairs each scene name with the function that builds it. The functions are handed over and not
// called here, so a new scene needs a builder and a line in this list to be reachable by name.
void registerScenes(sky::Engine& engine) {
  engine.registerScene(scene_names::kSplash, buildSplash);
  engine.registerScene(scene_names::kConsent, buildConsent);
  engine.registerScene(scene_names::kGamePlay, buildGamePlay);
  engine.registerScene(scene_names::kLoading, buildLoading);
  engine.registerScene(scene_names::kSandbox, buildSandbox);
  engine.registerScene(scene_names::kAdPackageStart, buildAdPackageStart);
  engine.registerScene(scene_names::kAdPackageConsent, buildAdPackageConsent);
  engine.registerScene(scene_names::kAdPackageDemo, buildAdPackageDemo);
}
