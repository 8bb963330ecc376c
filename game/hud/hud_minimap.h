#pragma once
// The HUD's map: north up, the robot at its centre, a dot for every active
// spot marker over the city (objects named hud_names::kMapMarker) within
// `metresAcross`; a marker farther away sits on the map's edge in its
// direction. The dots are the map's own children, made when the scene is
// built (`dots`); the markers are looked for again every `refreshSeconds`.
// Optionally the map shows the city's streets under the dots (`streets`, an
// image of a picture of the streets covering `streetsMin`..`streetsMax` in
// world x and z, north up; the map shows the part of it around the robot) and
// turns the robot's arrow (`robotArrow`) to the way the robot faces.
//
// Enemies show as `enemyDots` once the player has seen them: at each refresh an
// enemy (an object tagged "Enemy") in the picture of `viewer`'s camera with
// nothing but enemies and the robot between the lens and its middle joins the
// seen ones, and stays a dot until it is no longer an enemy (dead or gone).
// `viewer` is found by the "MainCamera" tag when empty or gone.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "state/layers.h"

class HudMinimap : public sky::Component {
 public:
  sky::Handle<sky::GameObject> player;  // found by the "Player" tag when empty or gone
  std::vector<sky::Handle<sky::RectTransform>> dots;
  float metresAcross = 400;
  float refreshSeconds = 0.5f;
  sky::Handle<sky::Image> streets;                         // optional
  glm::vec2 streetsMin{-512, -512};                        // world x, z of the picture's south-west corner
  glm::vec2 streetsMax{512, 512};                          // and of its north-east corner
  sky::Handle<sky::Image> robotArrow;                      // optional; points up (north) unturned
  std::vector<sky::Handle<sky::RectTransform>> enemyDots;  // optional
  sky::Handle<sky::GameObject> viewer;
  uint32_t sightMask = allLayersBut(kRobotLayer) & allLayersBut(kEnemyLayer);

  // Markers shown at the last update.
  size_t shownMarkers() const { return state_->shown; }
  // Enemies shown at the last update.
  size_t shownEnemies() const { return state_->shownEnemies; }

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onEnable() override { state_->sinceRefresh = refreshSeconds; }
  void onUpdate() override;

 private:
  void findMarkers();
  void lookForEnemies();
  bool inSight(const sky::GameObject& enemy) const;
  void showStreets(glm::vec3 here, float half);
  // Puts `dot` where something `offset` metres from the robot is, on the edge when far.
  void placeDot(sky::RectTransform* dot, glm::vec3 offset, float half) const;

  struct State {
    std::vector<sky::Handle<sky::GameObject>> markers;
    std::vector<sky::Handle<sky::GameObject>> seenEnemies;
    float sinceRefresh = 0;
    size_t shown = 0;
    size_t shownEnemies = 0;
  };
  sky::Fresh<State> state_;
};
