#include "content/loading_scene.h"

#include "content/hud_style.h"
#include "content/ui_parts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shell/dummy_loading.h"

void buildLoading(sky::Scene& scene) {
  sky::GameObject& root = scene.create("Loading");
  root.add<sky::Canvas>();
  root.add<dummyLoading>();
  sky::GameObject& cover = ui_parts::stretched(scene, "Cover", root);
  cover.add<sky::Image>({.colour = {0.03f, 0.04f, 0.07f, 1}});
  ui_parts::label(ui_parts::element(scene, "Title", cover, {0.5f, 0.5f}, {0, 50}, {700, 90}), "SKYGUARD", 72,
                  sky::TextAlignment::MiddleCentre)
      .setColour(hud_style::kAccent);
  ui_parts::element(scene, "Line", cover, {0.5f, 0.5f}, {0, 0}, {420, 4})
      .add<sky::Image>({.colour = hud_style::kFrame, .raycastTarget = false});
  ui_parts::label(ui_parts::element(scene, "Caption", cover, {0.5f, 0.5f}, {0, -40}, {500, 40}), "LOADING...",
                  28, sky::TextAlignment::MiddleCentre);
}
