// Level 11, the park brawl: two thugs beat a man on the park lawn while the
// camera looks on; then the gang who fights steps in, and the player's fighter
// has to beat them hand to hand. The last one down wins the level.

#include "content/city/city_map.h"
#include "content/levels/level_site.h"
#include "content/levels/level_table.h"
#include "content/levels/melee_fighters.h"
#include "content/levels/people.h"
#include "content/levels/staging.h"
#include "content/scenes/switched_off.h"
#include "enemies/enemy_died.h"
#include "hero/melee_character.h"
#include "levels/level_model.h"
#include "missions/beating_innocent_handler.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "state/object_names.h"

namespace {

using namespace level_parts;
using city_map::kPark;

glm::vec3 onTheLawn(float x, float z) { return kPark.position + glm::vec3(x, 0, z); }

}  // namespace

void buildParkFight(LevelSite& site) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;

  sky::GameObject& camera =
      cutSceneCamera(scene, level, "ParkCamera", onTheLawn(3.5f, 3.5f) + glm::vec3(0, 2.2f, 0),
                     onTheLawn(0, -0.5f) + glm::vec3(0, 0.9f, 0));

  // The man reels under the blows; his animator wakes as the first one lands.
  sky::GameObject& man = person(scene, level, "BeatenMan", Look::Victim, onTheLawn(0, 0), 200);
  auto reel = std::make_shared<sky::AnimatorController>("Reel");
  reel->addState("Reel");
  man.add<sky::Animator>(sky::Animator::Settings{.controller = reel}).setEnabled(false);

  sky::GameObject& thug = person(scene, level, "Thug", Look::Civilian, onTheLawn(0.2f, -1.1f), 10);
  auto& clips = thug.add<sky::Animation>(sky::Animation::Settings{.playAutomatically = false});
  clips.addClip(punchClip(), "attack 1");
  auto idle = std::make_shared<sky::AnimationClip>("idle", sky::WrapMode::Loop);
  idle->setLength(1);  // standing over him, arms at rest
  clips.addClip(idle);
  sky::GameObject& thug1 = person(scene, level, "Thug1", Look::Civilian, onTheLawn(-1.0f, -0.6f), 60);

  // The gang who fights, on the lawn between the player and the man.
  sky::GameObject* fighter = scene.find(object_names::kPlayerMeleeCharacter);
  sky::GameObject& gang = switchedOff(scene.create("Gang", &level));
  for (int n = 0; n < site.entry.enemies; ++n) {
    sky::GameObject& opponent =
        meleeOpponent(scene, gang, "Opponent", onTheLawn(-1.5f + 3.0f * n, -2.5f), 180,
                      fighter && fighter->get<MeleeCharacter>() ? fighter : nullptr);
    opponent.get<EnemyDied>()->OnDead.add(
        [model = sky::Handle<LevelModel>(&site.model), who = sky::Handle<sky::GameObject>(&opponent)] {
          if (model && who) model->EnemyDied(*who);
        });
  }

  auto& opening = level.add<BeatingInnocenthandler>();
  opening.man = &man;
  opening.terrorist = &thug;
  opening.terrorist1 = &thug1;
  opening.pickingSpot = &gang;
  opening.cutSceneCam = &camera;
  opening.fightingLevel = site.entry.fighting;
  if (sky::GameObject* fighterCamera = scene.find("ThirdPersonCamera"))
    opening.thirdPersonCamera = fighterCamera;
}
