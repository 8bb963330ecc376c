#pragma once
// The HUD's map: north up, the robot at its centre, a dot for every active
// spot marker over the city (objects named hud_names::kMapMarker) within
// `metresAcross`; a marker farther away sits on the map's edge in its
// direction. The dots are the map's own children, made when the scene is
// built (`dots`); the markers are looked for again every `refreshSeconds`.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/setup_check.h"
#include "platform/ui/rect_transform.h"

class HudMinimap : public sky::Component {
 public:
  sky::Handle<sky::GameObject> player;  // found by the "Player" tag when empty or gone
  std::vector<sky::Handle<sky::RectTransform>> dots;
  float metresAcross = 400;
  float refreshSeconds = 0.5f;

  // Markers shown at the last update.
  size_t shownMarkers() const { return state_->shown; }

  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onEnable() override { state_->sinceRefresh = refreshSeconds; }
  void onUpdate() override;

 private:
  void findMarkers();

  struct State {
    std::vector<sky::Handle<sky::GameObject>> markers;
    float sinceRefresh = 0;
    size_t shown = 0;
  };
  sky::Fresh<State> state_;
};
