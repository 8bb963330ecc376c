/*
 * Builds the loading scene: an ad manager and a sound manager of its own, then a canvas root that
 * carries the two loading scripts, with a cover whose indicator is set to two seconds.
 */
#include "content/scenes/loading_scene.h"

#include "content/hud/hud_style.h"
#include "content/hud/ui_parts.h"
#include "content/scenes/ad_stand_in.h"
#include "content/sounds/sound_rig.h"
#include "hud/loading_indicator.h"
#include "platform/ui/canvas.h"
#include "shell/dummy_loading.h"
#include "shell/loading_handler.h"

void buildLoading(sky::Scene& scene) {
  buildAdsManager(scene);
  buildSoundManager(scene);
  sky::GameObject& root = scene.create("Loading");
  root.add<sky::Canvas>(ui_parts::canvasSettings());
  root.add<dummyLoading>();
  root.add<LoadingHandler>();
  hud_style::loadingCover(scene, "Cover", root).get<LoadingIndicator>()->seconds = 2;
}
