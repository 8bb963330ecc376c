// Every component that holds handles, copied inside a template: the copy
// points at its own parts, shares the scene's objects, and declares every
// field its row wires. Every component the game's scenes build with handle
// fields has a row.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "ads/advert_view.h"
#include "audio/sound_manager.h"
#include "audio/traffic_hum.h"
#include "enemies/character_damage.h"
#include "enemies/enemy_ai.h"
#include "enemies/enemy_spawner.h"
#include "enemies/npc_attack.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/sandbox_controls.h"
#include "hero/fighter_camera.h"
#include "hero/hero_camera.h"
#include "hero/hero_controller_extension.h"
#include "hero/hero_ctrl.h"
#include "hero/melee_character.h"
#include "hero/melee_opponent.h"
#include "hero/person_switching_handler.h"
#include "hero/rescue_triggers.h"
#include "hero/shake_camera.h"
#include "hud/gp_ui_manager.h"
#include "hud/hold_button.h"
#include "hud/hud_damage_mark.h"
#include "hud/hud_minimap.h"
#include "hud/hud_no_target.h"
#include "hud/key_hint.h"
#include "hud/loading_indicator.h"
#include "hud/rocket_cool_down_ring.h"
#include "levels/level_end_handler.h"
#include "levels/level_handler.h"
#include "levels/level_model.h"
#include "levels/objective_dialogue_handler.h"
#include "levels/pause_handler.h"
#include "menus/bind_slot_button.h"
#include "menus/coin_balance.h"
#include "menus/controls_settings.h"
#include "menus/graphics_settings.h"
#include "menus/level_selection_script.h"
#include "menus/main_menu_handler.h"
#include "menus/menu_backdrop.h"
#include "menus/robot_selection_handler.h"
#include "menus/settings.h"
#include "menus/shown_together.h"
#include "menus/volume_readout.h"
#include "missions/accident_handler.h"
#include "missions/ambulance_handler.h"
#include "missions/atmhack_script.h"
#include "missions/beating_innocent_handler.h"
#include "missions/car_blast_handler.h"
#include "missions/hiest_handler.h"
#include "missions/kidnaped_scene_handler.h"
#include "missions/person_hit_handler.h"
#include "missions/petrol_pump_blast_handler.h"
#include "missions/push_person_roof_top.h"
#include "missions/robot_battle_handler.h"
#include "missions/roof_top_fire_handler.h"
#include "missions/starting_position_changer.h"
#include "missions/trios_level_handler.h"
#include "missions/tutorial_handler.h"
#include "missions/tutorial_show_enabler.h"
#include "missions/tutorial_walk_point.h"
#include "platform/animation/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/handle_fields.h"
#include "platform/motion/path_follower.h"
#include "platform/scene.h"
#include "platform/type_name.h"
#include "platform/ui/image.h"
#include "platform/ui/menu_screen.h"
#include "platform/ui/slider.h"
#include "shell/game_manager.h"
#include "state/game_constants.h"
#include "tests/game/gameplay_fixture.h"
#include "weapons/blast_handler.h"
#include "weapons/homing_missile_launcher.h"
#include "weapons/launcher_mechanics_handler.h"
#include "weapons/mini_gun_fire_script_handler.h"
#include "world/stride_cycle.h"
#include "world/traffic_controller.h"
#include "world/traffic_handler.h"

namespace skytest {
namespace {

// A switched-off template object holding one component; the objects its
// handles name are made as the scenes make them: parts below the template,
// scene-wide objects elsewhere in the scene.
class Rig {
 public:
  // The template is switched off before a component is added, so the component sits on an inactive
  // object while its handles are still being wired. The rig keeps references to the scene and to
  // the template, so it must not outlive that scene.
  explicit Rig(sky::Scene& scene) : scene_(scene), root_(scene.create("Template")) { root_.setActive(false); }

  // Puts the component under test on the template itself and remembers it for component(). A row
  // calls this once: a second call would replace the remembered component, while the test goes on
  // comparing it with the first component of the copy.
  template <class C, class... A>
  C& add(A&&... args) {
    // The arguments go on to the component's constructor. The button, slider and menu screen rows
    // use this to hand over settings whose handles are already wired.
    C& component = root_.add<C>(std::forward<A>(args)...);
    component_ = &component;
    return component;
  }
  // Points each field (a handle, or a list of two) at parts of its own.
  template <class... F>
  void parts(F&... fields) {
    (wire(fields, true), ...);
  }
  // Works like parts, but the objects are created outside the template. Copying the template
  // therefore leaves them alone, and the copy's handles should still point at them. The fold runs
  // over the fields from left to right, so the numbers in the object names follow the order of the
  // arguments.
  template <class... F>
  void sceneWide(F&... fields) {
    (wire(fields, false), ...);
  }

  sky::GameObject& root() const { return root_; }
  // Needs add to have run first, as the pointer is null until then.
  const sky::Component& component() const { return *component_; }
  // Each object made, and whether it was made as a part.
  const std::vector<std::pair<const sky::Referable*, bool>>& wired() const { return wired_; }

 private:
  // Makes a new object for one handle field, gives it whatever the handle's type asks for, points
  // the field at it and records the result. The type is deduced from the field, so a row only has
  // to say which fields are parts and which are scene-wide.
  template <class T>
  void wire(sky::Handle<T>& field, bool part) {
    // Named by kind and order, as the row lists them: "part0", "part1", "scene0".
    int& count = part ? parts_ : sceneObjects_;
    // The counter goes up after use, and parts and scene objects are counted apart. The name comes
    // back in the failure message for an undeclared field, so "part3" leads to the fourth object
    // made for the row's parts, where a list counts as two.
    sky::GameObject& holder =
        scene_.create((part ? "part" : "scene") + std::to_string(count++), part ? &root_ : nullptr);
    // A scene-wide holder has no switched-off parent above it, so without this line its component
    // would be added to an active object.
    holder.setActive(false);
    // The choice has to be made at compile time: a GameObject is not something that can be added
    // to another object as a component, and an abstract type cannot be constructed. An abstract
    // handle type is only usable in a row if sky::Image derives from it; otherwise the assignment
    // does not compile.
    if constexpr (std::is_same_v<T, sky::GameObject>)
      field = &holder;
    else if constexpr (std::is_abstract_v<T>)  // a button's graphic: any drawn element
      field = &holder.add<sky::Image>();
    else
      field = &holder.add<T>();
    // Objects and components go into one list as pointers to their common base, which is also the
    // type of a declared target, so the test can match the two by address.
    wired_.emplace_back(field.get(), part);
  }
  // Fills a list through the overload above, so each entry gets an object and a number of its own.
  template <class T>
  void wire(std::vector<sky::Handle<T>>& list, bool part) {
    // The size is set before any entry is wired, so the handles stay where they are while they are
    // filled. The list ends up with two entries whatever the component's constructor put in it.
    list.resize(2);
    for (sky::Handle<T>& field : list) wire(field, part);
  }

  sky::Scene& scene_;
  sky::GameObject& root_;
  sky::Component* component_ = nullptr;
  int parts_ = 0;
  int sceneObjects_ = 0;
  std::vector<std::pair<const sky::Referable*, bool>> wired_;
};

// What a component's declared fields point at, by field name and entry.
class Targets final : public sky::HandleFields {
 public:
  // One declared handle: the address it points at and whether its field was declared with the
  // reach kPart. Any other reach counts as scene-wide in the checks.
  struct Target {
    const sky::Referable* at;
    bool part;
  };
  // The component calls visit back for the fields it declares, so the map is filled when the
  // constructor returns. Calling a virtual method from here works because the class is final and
  // byField is already initialised when the constructor body starts.
  explicit Targets(const sky::Component& component) { component.handles(*this); }
  std::map<std::string, Target> byField;

 private:
  // Stores a single handle under the field's plain name and a list's handles under name[0],
  // name[1] and so on; an empty list adds nothing. The names are map keys, so two fields of one
  // component sharing a name would overwrite each other.
  void visit(const Field& field) override {
    for (size_t i = 0; i < field.handles.size(); ++i)
      byField[std::string(field.name) + (field.handles.isList() ? "[" + std::to_string(i) + "]" : "")] = {
          field.handles[i].target(), field.reach == sky::kPart};
  }
};

// Gives the object itself when the target is a GameObject, and otherwise the object its component
// sits on. The target must be one of the two and not null, because the result of the second cast
// is used unchecked.
const sky::GameObject& objectOf(const sky::Referable* target) {
  if (const auto* object = dynamic_cast<const sky::GameObject*>(target)) return *object;
  return dynamic_cast<const sky::Component*>(target)->gameObject();
}

// A row of the table. The name has to be spelled exactly as sky::typeName gives the component's
// type, since the last test looks types up by it; that is why rows such as "settings" and
// "atmhack_script" keep their class's own spelling. It is also a gtest name, so it must be unique
// and hold only letters, digits and underscores.
struct CopyCase {
  const char* name;
  // Runs inside the test, once the engine and its scene exist, and must both add the component and
  // wire its handle fields.
  std::function<void(Rig&)> build;
};
// gtest finds this function by the type of its argument and prints the row's name for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

// Gives each row a new engine and a scene that is built empty, so the objects in it are those the
// rig makes and no row can affect another.
class CopiedComponent : public testing::TestWithParam<CopyCase> {
 protected:
  CopiedComponent() {
    // The build function does nothing on purpose. The scene is registered first because it is
    // loaded by its name.
    engine.registerScene("Copies", [](sky::Scene&) {});
    engine.loadScene("Copies");
  }
  sky::Engine engine;
};

// Works in two steps. The first compares what the component declares with how the row wired it;
// the second copies the template and compares the copy's handles with the original's. The second
// step judges each handle by its declared reach, so it depends on the first to show that the reach
// is right.
TEST_P(CopiedComponent, PointsAtItsOwnPartsAndSharesTheScenesObjects) {
  Rig rig(*engine.scene());
  GetParam().build(rig);

  const Targets original(rig.component());
  // Goes from the objects made to the fields declared, so a handle that the row wires but
  // handles() leaves out is reported under the name of its object.
  for (const auto& [made, part] : rig.wired()) {
    bool declared = false;
    // The search does not stop at the first match, so if two declared fields point at the same
    // object, the reach of both is checked.
    for (const auto& [field, target] : original.byField)
      if (target.at == made) {
        declared = true;
        EXPECT_EQ(target.part, part) << "'" << field << "' is declared "
                                     << (target.part ? "a part" : "scene-wide")
                                     << " but the scenes wire it the other way";
      }
    EXPECT_TRUE(declared) << "'" << objectOf(made).name
                          << "' is wired to a field the component does not declare";
  }

  // Takes the template together with the parts below it. The scene-wide objects are not under the
  // root, so they stay single.
  const sky::GameObject& copy = engine.scene()->instantiate(rig.root());
  // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
  // the strings that came back.
  EXPECT_EQ(sky::partsOutside(copy), std::vector<std::string>{});
  // The rig puts a single component on the template, so the first component of the copy is the
  // counterpart of rig.component().
  const sky::Component& copied = *copy.components().front();
  // The temporary Targets lives for the whole loop because the range binds directly to its data
  // member. Reaching the map through a method that returns a reference would, before C++23, leave
  // the loop reading a destroyed object.
  for (const auto& [field, target] : Targets(copied).byField) {
    // Throws if the copy declares a name the original did not have, for example when a list came
    // out longer, and so fails the test.
    const Targets::Target& was = original.byField.at(field);
    // In the PickUpHandler row, for instance, mapPoint has to come out at a new address, since the
    // copy has a map point of its own, while finalSpot has to keep the address it had in the
    // template.
    if (target.part)
      EXPECT_NE(target.at, was.at) << "'" << field << "' still points at the template's part";
    else
      EXPECT_EQ(target.at, was.at) << "'" << field << "' no longer points at the scene's object";
  }
}

// The table is a static inside a function, so it is built on the first call. Both gtest, when it
// expands the suite, and the last test get the same finished list, whatever the order in which the
// program's globals are initialised.
const std::vector<CopyCase>& copyCases() {
  // Each row lists the component's handle fields under parts or sceneWide, matching the reach its
  // handles() declares; moving a field to the other call makes the test fail. When a component
  // gains a handle field, add it to its row as well, because the test only checks declarations for
  // fields that a row wires.
  static const std::vector<CopyCase> cases{
      CopyCase{"AdvertView",
               [](Rig& r) {
                 auto& c = r.add<AdvertView>();
                 r.parts(c.card, c.closeButton, c.countdown, c.countdownFill, c.countdownText, c.productName,
                         c.productTagline, c.productArt, c.consentText, c.banner, c.bannerText);
               }},
      CopyCase{"SoundManager",
               [](Rig& r) {
                 auto& c = r.add<SoundManager>();
                 // The fields come from the class's own table of pointers to members, so a source
                 // added to kSources is covered without a change here.
                 for (const SoundManager::Slot& slot : SoundManager::kSources) r.parts(c.*slot.source);
               }},
      CopyCase{"CharacterDamage",
               [](Rig& r) {
                 auto& c = r.add<CharacterDamage>();
                 r.parts(c.aiComponent, c.gunItem, c.gunObj, c.hitFlash, c.deathEffect);
                 // Unlike the fields above, the replacement is shared: a copied character keeps
                 // pointing at the same one as its template.
                 r.sceneWide(c.deadReplacement);
               }},
      CopyCase{"EnemyAI",
               [](Rig& r) {
                 auto& c = r.add<EnemyAI>();
                 r.parts(c.gun, c.voice);
               }},
      CopyCase{"EnemySpawner", [](Rig& r) { r.sceneWide(r.add<EnemySpawner>().enemyTemplate); }},
      CopyCase{"GamePlayManager",
               [](Rig& r) {
                 auto& c = r.add<GamePlayManager>();
                 // All the handles wired for this manager are scene-wide, so a copy of it would
                 // point at the very same objects as the original.
                 r.sceneWide(c.myPlayer, c.punchingCharacter, c.playerCam, c.thirdPersonCamera,
                             c.dustParticles, c.miniGunFireHandler, c.rocketLauncherHandler, c.gpUiManager,
                             c.personSwitchingHandler, c.levelHandler, c.robotDeathScene, c.flareParticles,
                             c.policeHiestHandler, c.museumHiestHandler, c.streetTerrorHiestHandler,
                             c.roofTopHiestHandler, c.robotBattleHandler, c.prisonEscapeHandler,
                             c.gangChaosHandler, c.scientificExperimentHandler, c.criminalOnLoose, c.warDogs,
                             c.killingSpree);
               }},
      CopyCase{"SandboxControls",
               [](Rig& r) {
                 auto& c = r.add<SandboxControls>();
                 r.parts(c.healthFill, c.status);
                 r.sceneWide(c.hero);
               }},
      CopyCase{"HeroCamera",
               [](Rig& r) {
                 auto& c = r.add<HeroCamera>();
                 r.parts(c.headBone);
                 r.sceneWide(c.cam);
               }},
      CopyCase{"HeroControllerExtension",
               [](Rig& r) {
                 auto& c = r.add<HeroControllerExtension>();
                 r.parts(c.miniGun, c.rocketLauncher, c.flyParticles);
               }},
      CopyCase{"HeroCtrl",
               [](Rig& r) {
                 auto& c = r.add<HeroCtrl>();
                 // This must be a reference. With a plain copy of the struct the rig would wire
                 // the copy's handles, and those of the component would stay unset.
                 HeroCtrl::Weapons& w = c.weapons;
                 r.parts(w.sword_Hand, w.sword_Holster, w.bow_Hand, w.bow_Holster, w.bow_Quiver, w.rifle_Hand,
                         w.rifle_Holster, w.pistol_Hand, w.pistol_Holster, c.rootBone);
               }},
      CopyCase{"PickUpHandler",
               [](Rig& r) {
                 auto& c = r.add<PickUpHandler>();
                 r.parts(c.mapPoint);
                 r.sceneWide(c.finalSpot);
               }},
      CopyCase{"DropPerson", [](Rig& r) { r.parts(r.add<DropPerson>().mapPoint); }},
      CopyCase{"GpUiManager",
               [](Rig& r) {
                 auto& c = r.add<GpUiManager>();
                 r.parts(c.commonControls, c.shootingControls, c.rescueControls, c.thirdPersonControls,
                         c.images, c.map, c.rocketLauncherButton, c.joystickBase, c.joyStickPosition,
                         c.thirdPersonJoystick, c.healthBarFiller, c.timerFiller, c.staminaFiller,
                         c.timerText, c.GlowImage, c.criminalCount, c.criminalCountPunch, c.shield_bar_image,
                         c.shield_button, c.shieldRaisedMarks, c.objectiveDialogue, c.levelCompleteDialogue,
                         c.pauseDialogue, c.levelFailDialogue, c.tutorialEndDialogue, c.realLoading,
                         c.dummyLoading, c.watchVideoToUnlock, c.reasonsOfLevelFail, c.coinField,
                         c.coinField2, c.coinText, c.coinText2);
                 // The widgets above are copied along with the HUD, while the player, the shields
                 // and the guns are wired as objects outside it, which a copy shares.
                 r.sceneWide(c.player, c.shield, c.arm_shield, c.back_shield, c.robot_shield,
                             c.Shield_particals, c.left_gun, c.right_gun);
               }},
      CopyCase{"HudMinimap",
               [](Rig& r) {
                 auto& c = r.add<HudMinimap>();
                 r.parts(c.dots, c.streets, c.robotArrow, c.enemyDots);
                 r.sceneWide(c.player, c.viewer);
               }},
      CopyCase{"HudDamageMark",
               [](Rig& r) {
                 auto& c = r.add<HudDamageMark>();
                 r.parts(c.mark);
                 r.sceneWide(c.player, c.viewer);
               }},
      CopyCase{"HudNoTarget",
               [](Rig& r) {
                 auto& c = r.add<HudNoTarget>();
                 r.parts(c.mark);
                 r.sceneWide(c.gun);
               }},
      CopyCase{"NPCAttack",
               [](Rig& r) {
                 auto& c = r.add<NPCAttack>();
                 r.parts(c.muzzleFlash, c.impactSparks, c.impactDust);
               }},
      CopyCase{"LoadingIndicator",
               [](Rig& r) {
                 auto& c = r.add<LoadingIndicator>();
                 r.parts(c.bar, c.tipText);
               }},
      CopyCase{"LevelModel",
               [](Rig& r) {
                 auto& c = r.add<LevelModel>();
                 r.parts(c.startPosition, c.pickingPosition);
                 // The handles inside the nested persons struct are wired like the component's own
                 // fields. As lying is a list, it takes scene0 and scene1, and inHand becomes
                 // scene2.
                 r.sceneWide(c.persons.lying, c.persons.inHand);
               }},
      CopyCase{"PersonSwitchingHandler",
               [](Rig& r) { r.sceneWide(r.add<PersonSwitchingHandler>().level14PersonInHand); }},
      CopyCase{"ObjectiveDialogueHandler",
               [](Rig& r) { r.parts(r.add<ObjectiveDialogueHandler>().objectiveTextField); }},
      CopyCase{"PauseHandler", [](Rig& r) { r.sceneWide(r.add<PauseHandler>().thirdPersonJoystick); }},
      CopyCase{"CoinBalance", [](Rig& r) { r.parts(r.add<CoinBalance>().text); }},
      CopyCase{"LevelSelectionScript",
               [](Rig& r) {
                 auto& c = r.add<LevelSelectionScript>();
                 r.parts(c.levelCards, c.simpleLevels, c.contractLevels, c.tickImage);
                 r.sceneWide(c.robotSelection);
               }},
      CopyCase{"MainMenuHandler",
               [](Rig& r) {
                 auto& c = r.add<MainMenuHandler>();
                 r.sceneWide(c.settingsDialogue, c.levelSelection, c.rateUsDialogue, c.ExitDialogue);
               }},
      CopyCase{"MenuBackdrop",
               [](Rig& r) {
                 auto& c = r.add<MenuBackdrop>();
                 r.sceneWide(c.environment, c.menuCamera);
               }},
      CopyCase{"RobotSelectionHandler",
               [](Rig& r) {
                 auto& c = r.add<RobotSelectionHandler>();
                 r.parts(c.stamina, c.health, c.energy, c.power, c.cost, c.totalCoinsText, c.selectButton,
                         c.buyButton, c.rightArrow, c.leftArrow, c.backButton, c.yesButton, c.noButton,
                         c.okButton, c.watchVideoButton, c.robotSprites, c.confirmationDialogue,
                         c.purchaseSuccessfulDialogue, c.notEnoughCoinsDialogue, c.selectedImage);
                 r.sceneWide(c.levelSelection, c.levelSelectionCam);
               }},
      CopyCase{"settings",
               [](Rig& r) {
                 auto& c = r.add<settings>();
                 r.parts(c.musicSlider, c.soundSlider);
                 r.sceneWide(c.graphicsPage, c.controlsPage);
               }},
      CopyCase{"GraphicsSettings",
               [](Rig& r) {
                 auto& c = r.add<GraphicsSettings>();
                 r.parts(c.qualityValue, c.displayValue, c.windowSizeValue, c.frameCapValue, c.vsyncValue);
                 r.sceneWide(c.settingsDialogue);
               }},
      CopyCase{"ControlsSettings",
               [](Rig& r) {
                 auto& c = r.add<ControlsSettings>();
                 r.parts(c.bindTexts, c.mouseSlider, c.padSlider, c.touchSlider, c.mouseValue, c.padValue,
                         c.touchValue, c.invertText, c.backButton);
                 r.sceneWide(c.swapDialogue, c.swapText, c.settingsScreen);
               }},
      CopyCase{"KeyHint", [](Rig& r) { r.parts(r.add<KeyHint>().text); }},
      CopyCase{"BindSlotButton", [](Rig& r) { r.sceneWide(r.add<BindSlotButton>().page); }},
      CopyCase{"ShownTogether", [](Rig& r) { r.sceneWide(r.add<ShownTogether>().companions); }},
      CopyCase{"VolumeReadout",
               [](Rig& r) {
                 auto& c = r.add<VolumeReadout>();
                 r.parts(c.slider);
                 r.sceneWide(c.text);
               }},
      CopyCase{"atmhack_script", [](Rig& r) { r.parts(r.add<atmhack_script>().cutscene_camera); }},
      CopyCase{"HiestHandler",
               [](Rig& r) {
                 auto& c = r.add<HiestHandler>();
                 r.parts(c.cutSceneCam, c.dummyCriminals, c.realCriminals, c.dummyOfficers, c.realOfficers,
                         c.OfficerToDie, c.pickingPosition, c.exp_1, c.exp_2);
               }},
      CopyCase{"RobotBattleHandler",
               [](Rig& r) {
                 auto& c = r.add<RobotBattleHandler>();
                 r.parts(c.enemyTemplate, c.spawnPositions, c.cutScene, c.group2Objects);
                 r.sceneWide(c.liveEnvironment, c.traffic);
               }},
      CopyCase{"TriosLevelHandler",
               [](Rig& r) {
                 auto& c = r.add<TriosLevelHandler>();
                 r.parts(c.cutSceneCam, c.dummyCriminals, c.dummyCivilians, c.pickingPosition1,
                         c.realCivilian, c.realCriminals, c.pickingPosition2, c.realCivilian2, c.blackImage);
               }},
      CopyCase{"RoofTopFireHandler",
               [](Rig& r) {
                 auto& c = r.add<RoofTopFireHandler>();
                 r.parts(c.pickingPoint, c.cutSceneCam, c.dummyAmbulance, c.dummyFireCar, c.realAmbulance,
                         c.realFireCar, c.characters);
               }},
      CopyCase{"TutorialHandler",
               [](Rig& r) {
                 auto& c = r.add<TutorialHandler>();
                 r.parts(c.tutorialTextField, c.tutorialHeading, c.FlyButton, c.touchDetails, c.pointerToFly,
                         c.playerPoint, c.mapData, c.secondPosition, c.StartPosition, c.blackImage);
                 r.sceneWide(c.joyStickButton, c.myPlayer);
               }},
      CopyCase{"TutorialWalkPoint", [](Rig& r) { r.sceneWide(r.add<TutorialWalkPoint>().tutorialHandler); }},
      CopyCase{"Tutorial_Show_Enabler",
               [](Rig& r) {
                 auto& c = r.add<Tutorial_Show_Enabler>();
                 r.parts(c.transformButton, c.car);
               }},
      CopyCase{"StrideCycle",
               [](Rig& r) {
                 auto& c = r.add<StrideCycle>();
                 // The limbs are passed one side at a time, so each side gets an object of its
                 // own: figure is part0, the arms are part1 and part2, and the last shin is part8.
                 r.parts(c.figure, c.arms[0], c.arms[1], c.forearms[0], c.forearms[1], c.legs[0], c.legs[1],
                         c.shins[0], c.shins[1]);
               }},
      CopyCase{"PushPerson_RoofTop",
               [](Rig& r) {
                 auto& c = r.add<PushPerson_RoofTop>();
                 r.parts(c.man, c.cutscene_camera, c.pickingSpot, c.DummyMan);
               }},
      CopyCase{"BeatingInnocenthandler",
               [](Rig& r) {
                 auto& c = r.add<BeatingInnocenthandler>();
                 r.parts(c.man, c.terrorist, c.terrorist1, c.pickingSpot, c.cutSceneCam);
                 r.sceneWide(c.thirdPersonCamera);
               }},
      CopyCase{"MeleeCharacter", [](Rig& r) { r.parts(r.add<MeleeCharacter>().clips); }},
      CopyCase{"MeleeOpponent", [](Rig& r) { r.sceneWide(r.add<MeleeOpponent>().target); }},
      CopyCase{"FighterCamera", [](Rig& r) { r.sceneWide(r.add<FighterCamera>().target); }},
      CopyCase{"AmbulanceHandler",
               [](Rig& r) {
                 auto& c = r.add<AmbulanceHandler>();
                 r.parts(c.patient, c.ambulanceDriver, c.cutSceneCam, c.pickingSpot, c.dummyAmbulance,
                         c.ambulance);
               }},
      CopyCase{"PersonHitHandler",
               [](Rig& r) {
                 auto& c = r.add<PersonHitHandler>();
                 r.parts(c.walkingPerson, c.pickingSpot, c.cutSceneCam, c.realInjuredPerson, c.trafficCar,
                         c.wheelAnims);
               }},
      CopyCase{"KidnapedSceneHandler",
               [](Rig& r) {
                 auto& c = r.add<KidnapedSceneHandler>();
                 r.parts(c.man, c.DummyMan, c.cutSceneCam, c.pickingSpot, c.JokerCar);
               }},
      CopyCase{"AccidentHandler",
               [](Rig& r) {
                 auto& c = r.add<AccidentHandler>();
                 r.parts(c.fastCar, c.slowCar, c.hitParticle, c.dyingPerson, c.damagedCar, c.cutSceneCam,
                         c.dummySpot);
               }},
      CopyCase{"petrolPumpBlastHandler",
               [](Rig& r) {
                 auto& c = r.add<petrolPumpBlastHandler>();
                 r.parts(c.explosionParticles, c.repairedCar, c.damagedCar, c.pickingSpot, c.cutSceneCam,
                         c.exp_1, c.bomber);
               }},
      CopyCase{"CarBlastHandler",
               [](Rig& r) {
                 auto& c = r.add<CarBlastHandler>();
                 r.parts(c.cars, c.burnedCars, c.explosion);
               }},
      CopyCase{"StartingPositionChanger",
               [](Rig& r) { r.sceneWide(r.add<StartingPositionChanger>().Levels); }},
      CopyCase{"GameManager",
               [](Rig& r) {
                 auto& c = r.add<GameManager>();
                 r.sceneWide(c.mainMenu, c.ssDetails, c.levelHandler, c.gpManager, c.gpUiManager,
                             c.Environment, c.npcManager, c.character, c.punchingCharacter, c.mainCam,
                             c.thirdPersonCamera, c.dailyAwardDialogue, c.levelSelectionScript,
                             c.robotSelectionHandler, c.levelEndHandler);
               }},
      CopyCase{"MiniGun_FireScript_Handler",
               [](Rig& r) {
                 auto& c = r.add<MiniGun_FireScript_Handler>();
                 r.parts(c.emptyShellSpawn_location, c.gun_object, c.muzzleFlash, c.tracer, c.hitSparks);
                 r.sceneWide(c.emptyshells, c.startPosition, c.aimPoint, c.scanner, c.targetLocked,
                             c.greenCrossHair, c.redCrossHair, c.cam);
               }},
      CopyCase{"LauncherMechanics_Handler",
               [](Rig& r) {
                 auto& c = r.add<LauncherMechanics_Handler>();
                 r.parts(c.rocketSpawn_Point);
                 r.sceneWide(c.rocket);
               }},
      CopyCase{"HomingMissile_Launcher",
               [](Rig& r) {
                 auto& c = r.add<HomingMissile_Launcher>();
                 r.sceneWide(c.closestTarget, c.rocketLauncher, c.explosion, c.noTarget, c.enemiesInScene);
               }},
      CopyCase{"BlastHandler",
               [](Rig& r) {
                 auto& c = r.add<BlastHandler>();
                 r.sceneWide(c.cam);
               }},
      CopyCase{"RocketCoolDownRing",
               [](Rig& r) {
                 auto& c = r.add<RocketCoolDownRing>();
                 r.parts(c.button, c.ring);
               }},
      CopyCase{"TrafficController",
               [](Rig& r) {
                 auto& c = r.add<TrafficController>();
                 r.parts(c.car, c.wheelAnims);
               }},
      CopyCase{"TrafficHum",
               [](Rig& r) {
                 auto& c = r.add<TrafficHum>();
                 r.sceneWide(c.cars);
               }},
      CopyCase{"TrafficHandler",
               [](Rig& r) {
                 auto& c = r.add<TrafficHandler>();
                 r.sceneWide(c.trafficCars, c.civilians);
               }},
      CopyCase{"HoldButton",
               [](Rig& r) {
                 // The settings are wired before the component exists, because the button receives
                 // them through its constructor. The rig can do this as its template is there from
                 // the start, and it records the targets rather than the handles, so it does not
                 // matter that this local goes away when the row returns.
                 sky::Button::Settings looks;
                 r.parts(looks.targetGraphic, looks.pressedGraphic);
                 r.add<HoldButton>(looks);
               }},
      // The engine's own controls the game's screens are built of.
      CopyCase{"Button",
               [](Rig& r) {
                 // Follows the same order as HoldButton: wire the settings first, then add. Wiring
                 // them after add would change only this local variable if the button keeps a
                 // copy.
                 sky::Button::Settings looks;
                 r.parts(looks.targetGraphic, looks.pressedGraphic);
                 r.add<sky::Button>(looks);
               }},
      CopyCase{"MenuScreen",
               [](Rig& r) {
                 // The variable and its handle field are both called back; it is the field that
                 // gets wired.
                 sky::MenuScreen::Settings back;
                 r.parts(back.back);
                 r.add<sky::MenuScreen>(back);
               }},
      CopyCase{"Slider",
               [](Rig& r) {
                 sky::Slider::Settings looks;
                 r.parts(looks.targetGraphic, looks.fillRect, looks.handleRect);
                 r.add<sky::Slider>(looks);
               }},
      CopyCase{"PathFollower", [](Rig& r) { r.sceneWide(r.add<sky::PathFollower>().path); }}};
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Game, CopiedComponent, testing::ValuesIn(copyCases()),
                         [](const testing::TestParamInfo<CopyCase>& info) {
                           return std::string(info.param.name);
                         });

// Says whether a component declares any handle field.
class AnyField final : public sky::HandleFields {
 public:
  // As in Targets, the whole walk happens in the constructor, so found can be read as soon as the
  // object exists.
  explicit AnyField(const sky::Component& component) { component.handles(*this); }
  bool found = false;

 private:
  // The field's contents are not looked at, so a component counts by what it declares, even while
  // its handles are unset.
  void visit(const Field&) override { found = true; }
};

// Extends the gameplay fixture with a walk through the loaded scene that gathers the type names of
// components declaring handle fields.
class EveryCopiedComponent : public GamePlayFixture {
 protected:
  // Adds to the set without clearing it, so calls after several loads build up one union, in which
  // a type seen many times appears once.
  void collect(std::set<std::string>& types) {
    for (const sky::GameObject* root : scene().roots()) collectBelow(*root, types);
  }
  // Visits an object and then, by recursion, its children. It does not ask whether an object is
  // switched on, so hidden ones in the tree are collected too.
  void collectBelow(const sky::GameObject& object, std::set<std::string>& types) {
    // The typeid is taken of the component itself and not of the pointer, so it gives the type the
    // object was created as, for example HeroCtrl rather than sky::Component.
    for (const auto& component : object.components())
      if (AnyField(*component).found) types.insert(sky::typeName(typeid(*component)));
    for (const sky::GameObject* child : object.children()) collectBelow(*child, types);
  }
};

// The check runs one way: a type found in a scene must have a row, while a row whose type turns up
// in none of these scenes is fine. It sees what exists right after each load, so components
// created later in play are not part of it.
TEST_F(EveryCopiedComponent, EachComponentTheScenesBuildWithHandleFieldsHasARow) {
  std::set<std::string> types;
  // This load comes before the test sets any flag, so it collects the scene as it opens when the
  // test has not asked for a level.
  load();
  collect(types);
  // Both flags are set again for each level, because PlayLevel is switched off once the gameplay
  // scene has opened the level.
  for (const int level : {1, 3, 8}) {
    GameConstants::currentLevel = level;
    GameConstants::PlayLevel = true;
    load();
    collect(types);
  }
  engine.loadScene("Sandbox");
  collect(types);

  std::set<std::string> rows;
  for (const CopyCase& c : copyCases()) rows.insert(c.name);
  // This is an EXPECT rather than an ASSERT, so one run names all the types that lack a row.
  for (const std::string& type : types) EXPECT_TRUE(rows.contains(type)) << type << " has no row";
}

}  // namespace
}  // namespace skytest
