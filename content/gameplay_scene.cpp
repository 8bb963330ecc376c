/*
 * Builds the object tree of the gameplay scene and hands its parts to one GameManager, which holds
 * the references it needs to choose between them. The menus, surroundings, levels, HUD, characters
 * and cameras are created in turn, and each is stored in a router field as soon as it exists. An
 * object that another one refers to therefore has to be created first. The level objects come from
 * the rows of the level table, and registerScenes ties the scene builders to their names.
 */
#include "content/gameplay_scene.h"

#include <string>

#include "content/city/city_block.h"
#include "content/hud_layout.h"
#include "content/level_table.h"
#include "content/loading_scene.h"
#include "content/sandbox_scene.h"
#include "content/sound_rig.h"
#include "hud/gp_ui_manager.h"
#include "levels/level_end_handler.h"
#include "levels/level_handler.h"
#include "levels/level_model.h"
#include "menus/level_selection_script.h"
#include "menus/robot_selection_handler.h"
#include "platform/ui/text.h"
#include "shell/game_manager.h"
#include "state/object_names.h"
#include "state/tags.h"

namespace {

// Switches the object off before returning it, so components and children are added to an object
// that is already inactive.
sky::GameObject& switchedOff(sky::Scene& scene, const char* name, sky::GameObject* parent = nullptr) {
  sky::GameObject& object = scene.create(name, parent);
  object.setActive(false);
  return object;
}

// Sets a local position, so the point is measured from its parent and moves with it.
sky::GameObject& point(sky::Scene& scene, const char* name, sky::GameObject& parent, glm::vec3 at) {
  sky::GameObject& p = scene.create(name, &parent);
  p.transform().localPosition = at;
  return p;
}

// Makes one inactive child per table row, named by its index from zero: row 0 becomes "Level0",
// row 3 "Level3". Reordering the table renames the levels.
void buildLevels(sky::Scene& scene, sky::GameObject& container) {
  const auto& table = levelTable();
  for (size_t n = 0; n < table.size(); ++n) {
    const LevelEntry& entry = table[n];
    sky::GameObject& level = switchedOff(scene, ("Level" + std::to_string(n)).c_str(), &container);
    auto& model = level.add<LevelModel>();
    model.isShootingLevel = entry.shooting;
    model.isRescueLevel = entry.rescue;
    model.isDualLevel = entry.dual;
    model.isFightingLevel = entry.fighting;
    model.objectiveText = entry.objective;
    model.criminalCount = entry.criminals;
    model.enemiesCount = entry.enemies;
    model.startPosition = &point(scene, "StartPosition", level, entry.start);
    // Only rescue and dual levels get a pick-up point; for other levels pickingPosition is not
    // assigned here.
    if (entry.rescue || entry.dual)
      model.pickingPosition = &point(scene, "PickUpPosition", level, entry.pickUp);
  }
}

}  // namespace

void buildGamePlay(sky::Scene& scene) {
  buildSoundManager(scene);

  // The router is switched on; everything it chooses between starts switched off.
  auto& router = scene.create("GameManager").add<GameManager>();

  router.mainMenu = &switchedOff(scene, "MainMenu");
  sky::GameObject& levelSelection = switchedOff(scene, "LevelSelection");
  sky::GameObject& levelSelectionBackground = switchedOff(scene, "LevelSelectionBackground");
  // The order counts: the background is element 0 and the selection screen element 1.
  router.ssDetails = {&levelSelectionBackground, &levelSelection};
  sky::GameObject& robotSelection = switchedOff(scene, "RobotSelection");
  router.robotSelectionHandler = &robotSelection.add<RobotSelectionHandler>();
  auto& levelSelectionScript = levelSelection.add<LevelSelectionScript>();
  levelSelectionScript.robotSelection = &robotSelection;
  router.levelSelectionScript = &levelSelectionScript;

  sky::GameObject& environment = switchedOff(scene, "Environment");
  buildCityBlock(scene, {}, &environment);
  router.Environment = &environment;
  sky::GameObject& levels = switchedOff(scene, "Levels");
  levels.add<LevelHandler>();
  buildLevels(scene, levels);
  router.levelHandler = &levels;
  router.npcManager = &switchedOff(scene, "NPCManager");

  GpUiManager& hud = buildGameplayHud(scene);
  // The level end handler is obtained from the HUD, so the HUD has to be built before this.
  router.levelEndHandler = &levelEndHandlerOf(hud);
  router.gpUiManager = &hud.gameObject();
  router.gpManager = &switchedOff(scene, "GamePlayManager");

  sky::GameObject& robot = switchedOff(scene, "Robot");
  // The robot and the fighter share the player tag, so the tag alone does not tell them apart.
  robot.tag = tags::kPlayer;
  router.character = &robot;
  sky::GameObject& mainCamera = switchedOff(scene, object_names::kMainCamera);
  mainCamera.tag = tags::kMainCamera;
  router.mainCam = &mainCamera;
  sky::GameObject& fighter = switchedOff(scene, "Fighter");
  fighter.tag = tags::kPlayer;
  router.punchingCharacter = &fighter;
  router.thirdPersonCamera = &switchedOff(scene, "ThirdPersonCamera");
  router.dailyAwardDialogue = &switchedOff(scene, "DailyAwardDialogue");
}

// Passes the builders as functions; none of them runs here.
void registerScenes(sky::Engine& engine) {
  engine.registerScene("GamePlay", buildGamePlay);
  engine.registerScene("Loading", buildLoading);
  engine.registerScene("Sandbox", buildSandbox);
}
