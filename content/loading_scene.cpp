/*
 * Assembles the loading cover: the ads manager first, then a canvas root with its two loading
 * components, and last the cover, whose indicator is set to two seconds.
 */
#include "content/loading_scene.h"

#include "content/ad_stand_in.h"
#include "content/hud_style.h"
#include "content/ui_parts.h"
#include "hud/loading_indicator.h"
#include "platform/ui/canvas.h"
#include "shell/dummy_loading.h"
#include "shell/loading_handler.h"

void buildLoading(sky::Scene& scene) {
  buildAdsManager(scene);
  sky::GameObject& root = scene.create("Loading");
  root.add<sky::Canvas>(ui_parts::canvasSettings());
  root.add<dummyLoading>();
  root.add<LoadingHandler>();
  hud_style::loadingCover(scene, "Cover", root).get<LoadingIndicator>()->seconds = 2;
}
