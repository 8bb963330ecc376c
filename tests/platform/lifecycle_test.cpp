/*
 * Checks the order of component callbacks by letting Recorder components write each moment into a
 * journal as "name:moment" and comparing the entries. Loading a scene outside a frame creates and
 * enables its active objects at once, while start and the updates wait for the next engine.frame.
 * Object destruction waits for the end of a frame, and so does a scene load asked for during one.
 * Tests that care only about later moments clear the journal after loading.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/log.h"
#include "tests/support/recorder.h"

namespace skytest {
namespace {

using namespace sky;

using Journal = std::vector<std::string>;

// Shorter than a physics step, so a single frame of this length brings no fixed update into the
// journal.
constexpr double kFrame = 1.0 / 60.0;

// A scene "Test" whose content the test writes into `build`.
struct Fixture : testing::Test {
  Journal journal;  // outlives the engine: teardown still writes to it
  Engine engine;
  // The builder runs inside loadScene, so pointers it sets are ready when this returns. The engine
  // keeps the builder, with its references to the test's locals, so the scene must not be loaded
  // again after those are gone.
  void load(SceneBuilder build) {
    engine.registerScene("Test", std::move(build));
    engine.loadScene("Test");
  }
  Scene& scene() { return *engine.scene(); }
};

using Lifecycle = Fixture;

TEST_F(Lifecycle, SceneStartCreatesAndEnablesParentsFirstThenStartsBeforeFirstUpdate) {
  load([&](Scene& s) {
    GameObject& parent = s.create("parent");
    parent.add<Recorder>(journal);
    s.create("child", &parent).add<Recorder>(journal);
  });
  // Create and enable run as a pair for each object, so the parent is enabled before the child is
  // even created.
  EXPECT_EQ(journal, (Journal{"parent:create", "parent:enable", "child:create", "child:enable"}));
  journal.clear();
  engine.frame(Time::fixedDeltaTime);  // one physics step in this frame
  // Start, fixed update and update are separate passes: all of one is done, parent first, before
  // the next begins.
  EXPECT_EQ(journal, (Journal{"parent:start", "child:start", "parent:first-fixed", "child:first-fixed",
                              "parent:first-update", "child:first-update"}));
}

TEST_F(Lifecycle, ObjectMadeSwitchedOffIsCreatedOnlyWhenFirstSwitchedOn) {
  GameObject* off = nullptr;
  load([&](Scene& s) {
    off = &s.create("off");
    off->setActive(false);
    off->add<Recorder>(journal);
  });
  // Two of these frames make 0.01 s, still less than one physics step.
  engine.frame(0.005);
  EXPECT_TRUE(journal.empty());
  off->setActive(true);
  // Outside a frame, switching on creates and enables within the call itself. Creation happens
  // only once: the second switch-on below adds just an enable, and start still waits for a frame.
  EXPECT_EQ(journal, (Journal{"off:create", "off:enable"}));
  off->setActive(false);
  off->setActive(true);
  engine.frame(0.005);
  EXPECT_EQ(journal, (Journal{"off:create", "off:enable", "off:disable", "off:enable", "off:start",
                              "off:first-update"}));
  EXPECT_EQ(off->get<Recorder>()->fixedUpdates, 0);  // no physics step owed yet
}

TEST_F(Lifecycle, TransitionsOnlyForObjectsWhoseActiveStateReallyChanges) {
  GameObject *root = nullptr, *offChild = nullptr, *grandchild = nullptr;
  load([&](Scene& s) {
    root = &s.create("root");
    root->add<Recorder>(journal);
    offChild = &s.create("offChild", root);
    offChild->setActive(false);
    offChild->add<Recorder>(journal);
    grandchild = &s.create("grandchild", offChild);
    grandchild->add<Recorder>(journal);
    s.create("onChild", root).add<Recorder>(journal);
  });
  journal.clear();
  root->setActive(false);
  // offChild and its child were never active, so switching off their ancestor tells them nothing.
  EXPECT_EQ(journal, (Journal{"root:disable", "onChild:disable"}));
  EXPECT_FALSE(grandchild->activeInHierarchy());
  // An object's own flag is separate from its effective state, which also needs every ancestor to
  // be on.
  EXPECT_TRUE(grandchild->activeSelf());
  journal.clear();
  root->setActive(false);     // no change, no moment
  // Only the flag is stored here. It takes effect when the root returns, and then offChild and
  // grandchild are created for the first time while the others are just enabled.
  offChild->setActive(true);  // parent still off: nothing becomes active
  EXPECT_TRUE(journal.empty());
  root->setActive(true);
  EXPECT_EQ(journal, (Journal{"root:enable", "offChild:create", "offChild:enable", "grandchild:create",
                              "grandchild:enable", "onChild:enable"}));
}

TEST_F(Lifecycle, DisabledComponentIsCreatedButNotEnabledAndGetsNoFrames) {
  Recorder* r = nullptr;
  load([&](Scene& s) {
    r = &s.create("a").add<Recorder>(journal);
    // Component callbacks wait until the builder has finished, so this is early enough to hold
    // back the enable. The object is active, so the component is still created.
    r->setEnabled(false);
  });
  engine.frame(kFrame);
  EXPECT_EQ(journal, (Journal{"a:create"}));
  EXPECT_EQ(r->updates, 0);
  r->setEnabled(true);
  engine.frame(Time::fixedDeltaTime);
  EXPECT_EQ(journal, (Journal{"a:create", "a:enable", "a:start", "a:first-fixed", "a:first-update"}));
}

TEST_F(Lifecycle, ComponentActivatedDuringUpdateStartsOnTheNextFrame) {
  struct Activator : Component {
    GameObject* target = nullptr;
    // Runs every frame, but after the first call the target is already on and nothing more
    // happens.
    void onUpdate() override { target->setActive(true); }
  };
  GameObject* later = nullptr;
  Recorder* recorder = nullptr;
  load([&](Scene& s) {
    auto& activator = s.create("activator").add<Activator>();
    later = &s.create("later");
    later->setActive(false);
    recorder = &later->add<Recorder>(journal);
    activator.target = later;
  });
  engine.frame(kFrame);
  EXPECT_EQ(journal, (Journal{"later:create", "later:enable"}));
  // The target is created and enabled inside the activator's update, yet it gets no update in the
  // same frame, although it comes later in the scene.
  EXPECT_EQ(recorder->updates, 0);
  engine.frame(kFrame);
  EXPECT_EQ(recorder->updates, 1);
  // Only the last entry is compared, because the two frames together are longer than a physics
  // step and a fixed update can come before it.
  EXPECT_EQ(journal.back(), "later:first-update");
}

TEST_F(Lifecycle, ComponentThatSwitchesItsObjectOffWhenCreatedIsNeverEnabled) {
  struct SelfOff : Component {
    void onCreate() override { gameObject().setActive(false); }
  };
  GameObject* a = nullptr;
  load([&](Scene& s) {
    a = &s.create("a");
    a->add<SelfOff>();
    // Added after SelfOff, so the object is already off when its turn comes: neither this recorder
    // nor the child's is even created.
    a->add<Recorder>(journal);
    s.create("child", a).add<Recorder>(journal);
  });
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(a->activeSelf());
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRunsDisableThenDestroy) {
  struct Destroyer : Component {
    GameObject* target = nullptr;
    bool sawTargetStillThere = false;
    void onUpdate() override {
      if (!target) return;
      scene().destroy(*target);
      sawTargetStillThere = target->activeInHierarchy();
      // The object is gone by the next frame, so the pointer must not be used again.
      target = nullptr;
    }
  };
  // A handle turns false once its object is gone, which a raw pointer could not show.
  Handle<GameObject> victim;
  Handle<Recorder> victimRecorder;
  Destroyer* destroyer = nullptr;
  load([&](Scene& s) {
    destroyer = &s.create("destroyer").add<Destroyer>();
    GameObject& v = s.create("victim");
    victimRecorder = &v.add<Recorder>(journal);
    s.create("victimChild", &v).add<Recorder>(journal);
    destroyer->target = &v;
    victim = &v;
  });
  journal.clear();
  engine.frame(kFrame);
  EXPECT_TRUE(destroyer->sawTargetStillThere);
  EXPECT_FALSE(victim);
  EXPECT_FALSE(victimRecorder);
  // The victim still starts and updates after its destruction was requested. At the end of the
  // frame the whole subtree is disabled first and then destroyed, parent before child in both
  // passes.
  EXPECT_EQ(journal,
            (Journal{"victim:start", "victimChild:start", "victim:first-update", "victimChild:first-update",
                     "victim:disable", "victimChild:disable", "victim:destroy", "victimChild:destroy"}));
  // Only the destroyer is left; the child went with its parent.
  EXPECT_EQ(scene().objectCount(), 1u);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
  Handle<Recorder> recorder;
  GameObject* a = nullptr;
  load([&](Scene& s) {
    a = &s.create("a");
    recorder = &a->add<Recorder>(journal);
  });
  // Even when asked for outside a frame, the destruction waits for the end of the next one.
  scene().destroy(*recorder);
  EXPECT_TRUE(recorder);  // still there until the frame ends
  engine.frame(kFrame);
  EXPECT_FALSE(recorder);
  EXPECT_EQ(a->get<Recorder>(), nullptr);
  EXPECT_EQ(journal.back(), "a:destroy");
}

TEST_F(Lifecycle, LoadingASceneDestroysTheOldOneAndKeepsStatics) {
  static int survivingStatic = 0;
  engine.registerScene("Other", [&](Scene& s) { s.create("other").add<Recorder>(journal); });
  Handle<GameObject> old;
  load([&](Scene& s) {
    GameObject& o = s.create("old");
    o.add<Recorder>(journal);
    old = &o;
  });
  survivingStatic = 7;
  journal.clear();
  // Outside a frame the swap is complete when the call returns, with the old scene fully torn down
  // before the new one's objects are created.
  engine.loadScene("Other");
  EXPECT_FALSE(old);
  EXPECT_EQ(journal, (Journal{"old:disable", "old:destroy", "other:create", "other:enable"}));
  EXPECT_EQ(survivingStatic, 7);
  EXPECT_EQ(engine.scene()->name(), "Other");
}

TEST_F(Lifecycle, LoadRequestedDuringAFrameHappensAtItsEnd) {
  struct Loader : Component {
    // The call is only noted here, so the object after the loader still gets its first update. The
    // new scene is created and enabled at the end of the frame but not yet started.
    void onUpdate() override { engine().loadScene("Other"); }
  };
  engine.registerScene("Other", [&](Scene& s) { s.create("other").add<Recorder>(journal); });
  load([&](Scene& s) {
    s.create("loader").add<Loader>();
    s.create("old").add<Recorder>(journal);
  });
  journal.clear();
  engine.frame(kFrame);
  EXPECT_EQ(journal, (Journal{"old:start", "old:first-update", "old:disable", "old:destroy", "other:create",
                              "other:enable"}));
}

TEST_F(Lifecycle, BackgroundLoadKeepsTheOldSceneRunningUntilTheSwap) {
  engine.registerScene("Other", [&](Scene& s) { s.create("other").add<Recorder>(journal); });
  Handle<Recorder> old;
  load([&](Scene& s) { old = &s.create("old").add<Recorder>(journal); });
  auto loading = engine.loadSceneInBackground("Other");
  engine.frame(Time::fixedDeltaTime);
  EXPECT_FALSE(loading->isDone);
  EXPECT_EQ(engine.scene()->name(), "Test");
  EXPECT_EQ(old->updates, 1);
  journal.clear();
  engine.frame(Time::fixedDeltaTime);  // the old scene still runs this frame, then the new one replaces it
  EXPECT_TRUE(loading->isDone);
  EXPECT_FALSE(old);
  EXPECT_EQ(engine.scene()->name(), "Other");
  // The recorder writes only its first update, so the old scene's second frame leaves no entry
  // before the disable.
  EXPECT_EQ(journal, (Journal{"old:disable", "old:destroy", "other:create", "other:enable"}));
}

TEST_F(Lifecycle, UnknownSceneIsRefusedAndTheCurrentOneStays) {
  load([&](Scene& s) { s.create("a"); });
  log::LogCapture log;
  EXPECT_FALSE(engine.loadScene("Nowhere"));
  EXPECT_EQ(engine.loadSceneInBackground("Nowhere"), nullptr);
  EXPECT_EQ(engine.scene()->name(), "Test");
  // Each refused call logs one error, the direct load and the background load alike.
  EXPECT_EQ(log.count("Cannot load scene 'Nowhere'", log::Level::Error), 2);
}

TEST_F(Lifecycle, QuitReachesActiveComponentsOnce) {
  load([&](Scene& s) {
    s.create("on").add<Recorder>(journal);
    GameObject& off = s.create("off");
    off.setActive(false);
    off.add<Recorder>(journal);
  });
  journal.clear();
  engine.quit();
  engine.quit();
  // The switched-off object was never created and hears nothing, and the second quit adds no
  // entry.
  EXPECT_EQ(journal, (Journal{"on:quit"}));
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(Lifecycle, FindByNameAndTagSeesActiveObjectsOnly) {
  load([&](Scene& s) {
    GameObject& a = s.create("Hero");
    a.tag = "Player";
    GameObject& b = s.create("Hidden");
    b.tag = "Enemy";
    b.setActive(false);
    GameObject& c = s.create("Enemy1");
    c.tag = "Enemy";
  });
  EXPECT_EQ(scene().findWithTag("Player")->name, "Hero");
  EXPECT_EQ(scene().find("Hidden"), nullptr);
  // Hidden carries the same tag, so a count of one shows that inactive objects are filtered out.
  ASSERT_EQ(scene().findAllWithTag("Enemy").size(), 1u);
  EXPECT_EQ(scene().findAllWithTag("Enemy")[0]->name, "Enemy1");
}

}  // namespace
}  // namespace skytest
