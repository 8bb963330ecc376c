#pragma once
// The gameplay scene opened with no level chosen, so the router opens the main
// menu. A finger taps shown buttons where they are drawn; the pages the game
// opens and the adverts it asks for are read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/ui/text.h"
#include "state/game_constants.h"
#include "state/menu_names.h"
#include "tests/support/game_run.h"
#include "tests/support/test_clock.h"

namespace skytest {

class MenuFixture : public testing::Test, protected GameRun {
 protected:
  MenuFixture() { GameConstants::reset(); }
  ~MenuFixture() override { GameConstants::reset(); }

  // The names the advert requests go by in the log.
  static constexpr const char* kInterstitial = "interstitial";
  static constexpr const char* kRewardedVideo = "rewarded video";
  static constexpr const char* kNonSkippable = "non-skippable video";

  void openMenu() {
    engine.loadScene("GamePlay");
    clock.frames(2);
  }
  sky::Scene& scene() { return *engine.scene(); }
  // A finger on a shown button, and the frames it takes to land.
  void tap(const char* name) {
    ASSERT_TRUE(shown(name)) << name << " is not on the screen";
    skytest::tap(engine, canvases, name);
    clock.frames(2);
  }
  bool shown(const char* name) {
    const sky::GameObject* o = scene().find(name);
    return o && o->activeInHierarchy();
  }
  std::string textOf(const char* name) {
    const sky::GameObject* o = scene().find(name);
    const sky::Text* text = o && o->activeInHierarchy() ? o->get<sky::Text>() : nullptr;
    return text ? text->settings().text : std::string();
  }
  // An object by name, switched on or not.
  sky::GameObject* anyNamed(const char* name) {
    for (sky::GameObject* root : scene().roots())
      if (sky::GameObject* found = search(*root, [&](sky::GameObject& o) { return o.name == name; }))
        return found;
    return nullptr;
  }
  // The camera the picture is drawn from: of the switched-on ones, the one of highest depth.
  sky::GameObject* drawnCamera() {
    sky::GameObject* best = nullptr;
    int depth = 0;
    for (sky::GameObject* root : scene().roots())
      search(*root, [&](sky::GameObject& o) {
        const sky::Camera* camera = o.activeInHierarchy() ? o.get<sky::Camera>() : nullptr;
        if (camera && (!best || camera->settings().depth > depth)) {
          best = &o;
          depth = camera->settings().depth;
        }
        return false;
      });
    return best;
  }
  int adverts(const char* kind) const { return log.count(kind); }
  const std::vector<std::string>& pages() const { return browser.opened(); }
  sky::Prefs& saved() { return *prefs; }

  sky::log::LogCapture log;

 private:
  // The first object of the tree under `o` for which `match` holds, parents first.
  template <class Match>
  static sky::GameObject* search(sky::GameObject& o, Match&& match) {
    if (match(o)) return &o;
    for (sky::GameObject* child : o.children())
      if (sky::GameObject* found = search(*child, match)) return found;
    return nullptr;
  }
};

}  // namespace skytest
