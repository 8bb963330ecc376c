/*
 * Checks how scene objects and their components behave through a running Engine: handles, parent
 * transforms, template copies, single-instance components, start-up order and messages. The
 * fixture loads an empty scene and the tests build objects in it; those about scene loading or
 * messages register scenes of their own. Recorder components append lines such as "a:create" to a
 * shared journal, so the order of lifecycle calls can be compared as plain strings. Some effects
 * are checked only after a frame has run.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/handle_fields.h"
#include "platform/instance.h"
#include "platform/log.h"
#include "tests/support/recorder.h"

namespace skytest {
namespace {

using namespace sky;

// A component with a reference inside its own template and one outside it.
struct Turret : Component {
  Handle<GameObject> barrel;  // a child of the template
  Handle<GameObject> target;  // somewhere else in the scene
  int ammo = 0;
  // Names both references for code that has to visit them, such as instantiate. The copy test
  // relies on the difference: barrel ends up on the copy's own child, while target, marked
  // kSceneWide, still points at the original object.
  void handles(HandleFields& fields) const override {
    fields.optional("barrel", barrel).optional("target", target, kSceneWide);
  }
};

struct Objects : testing::Test {
  // Declared ahead of the engine and so destroyed after it: a component that writes while the
  // engine shuts down still finds the vector alive.
  std::vector<std::string> journal;
  Engine engine;
  Scene* scene = nullptr;
  Objects() {
    engine.registerScene("Test", [](Scene&) {});
    engine.loadScene("Test");
    // Fetched once, after the load. A test that loads another scene must ask engine.scene() again.
    scene = engine.scene();
  }
};

TEST_F(Objects, HandlesReadEmptyOnceTheirTargetIsDestroyedAndNeverReachANewcomer) {
  GameObject& a = scene->create("a");
  Handle<GameObject> handle = &a;
  Handle<Recorder> component = &a.add<Recorder>(journal);
  EXPECT_EQ(handle.get(), &a);
  scene->destroy(a);
  engine.frame(0.02);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(component);
  GameObject& b = scene->create("b");  // may reuse the freed slot
  EXPECT_FALSE(handle);
  EXPECT_EQ(Handle<GameObject>(&b).get(), &b);
}

TEST_F(Objects, TheWorldPoseFollowsTheParentChain) {
  GameObject& parent = scene->create("parent");
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  GameObject& child = scene->create("child", &parent);
  child.transform().localPosition = {0, 0, 5};
  const glm::vec3 p = child.transform().position();
  // The parent's quarter turn about y carries the local (0, 0, 5) to (5, 0, 0), and its own x of
  // 10 makes 15.
  EXPECT_NEAR(p.x, 15, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  // Takes a world position: to read back as (1, 2, 3) under this parent, the local one has to
  // become (-3, 2, -9).
  child.transform().setPosition({1, 2, 3});
  EXPECT_NEAR(glm::distance(child.transform().position(), glm::vec3(1, 2, 3)), 0, 1e-4);
}

TEST_F(Objects, ChildrenKeepTheirOrderAndReparentingRefusesLoops) {
  GameObject& root = scene->create("root");
  GameObject& first = scene->create("first", &root);
  GameObject& second = scene->create("second", &root);
  EXPECT_EQ(root.child(0), &first);
  EXPECT_EQ(root.child(1), &second);
  EXPECT_EQ(root.child(2), nullptr);
  second.setParent(&first);
  EXPECT_EQ(root.childCount(), 1u);
  EXPECT_EQ(first.findChild("second"), &second);
  // The chain is now root, first, second, so root under second would close a ring.
  root.setParent(&second);  // would make a loop: ignored
  EXPECT_EQ(root.parent(), nullptr);
}

TEST_F(Objects, CopiesOfTemplatesAreDeepAndPointAtTheirOwnParts) {
  GameObject& target = scene->create("target");
  GameObject& templ = scene->create("TurretTemplate");
  // Switched off before the Recorder is added, so the template itself logs nothing and the later
  // entries can only come from the copy.
  templ.setActive(false);
  templ.tag = "Enemy";
  GameObject& barrel = scene->create("barrel", &templ);
  barrel.transform().localPosition = {0, 1, 0};
  auto& turret = templ.add<Turret>();
  turret.barrel = &barrel;
  turret.target = &target;
  turret.ammo = 30;
  templ.add<Recorder>(journal);

  GameObject& copy = scene->instantiate(templ);
  EXPECT_TRUE(journal.empty());  // switched off like its template
  copy.setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"TurretTemplate:create", "TurretTemplate:enable"}));
  Turret* copied = copy.get<Turret>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->ammo, 30);
  EXPECT_EQ(copy.tag, "Enemy");
  ASSERT_EQ(copy.childCount(), 1u);
  EXPECT_EQ(copied->barrel.get(), copy.child(0));
  EXPECT_NE(copied->barrel.get(), &barrel);
  EXPECT_EQ(copied->target.get(), &target);
  EXPECT_FLOAT_EQ(copy.child(0)->transform().localPosition.y, 1);
}

struct Singleton : Component {
  static inline Instance<Singleton> instance;
  void onCreate() override { instance.claim(*this); }
};

TEST_F(Objects, InstanceKeepsTheFirstOfALoadAndTheNextLoadTakesOver) {
  engine.registerScene("Twice", [](Scene& s) {
    s.create("first").add<Singleton>();
    s.create("second").add<Singleton>();
  });
  engine.loadScene("Twice");
  Singleton* first = engine.scene()->find("first")->get<Singleton>();
  EXPECT_EQ(Singleton::instance.get(), first);
  engine.loadScene("Twice");
  // Looked up afresh, since the second load built new objects.
  EXPECT_EQ(Singleton::instance.get(), engine.scene()->find("first")->get<Singleton>());
  engine.loadScene("Test");
  // The "Test" scene creates no Singleton, so nothing claims the instance.
  EXPECT_FALSE(Singleton::instance);
}

TEST_F(Objects, ComponentsAddedToAnActiveObjectStartAtOnce) {
  GameObject& a = scene->create("a");
  a.add<Recorder>(journal);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable"}));
  engine.frame(0.02);
  EXPECT_EQ(journal[2], "a:start");
}

struct Door : Component {
  int opened = 0;
  bool onMessage(std::string_view name) override {
    if (name != "Open") return false;
    ++opened;
    return true;
  }
};

TEST(Messages, ReachActiveComponentsThatKnowTheNameAndWarnOtherwise) {
  Engine engine;
  engine.registerScene("Test", [](Scene& s) { s.create("door").add<Door>(); });
  engine.loadScene("Test");
  GameObject& door = *engine.scene()->find("door");
  log::LogCapture log;
  EXPECT_TRUE(door.sendMessage("Open"));
  EXPECT_FALSE(door.sendMessage("Close"));
  door.get<Door>()->setEnabled(false);
  EXPECT_FALSE(door.sendMessage("Open"));
  EXPECT_EQ(door.get<Door>()->opened, 1);
  // One warning for "Close", which Door refuses, and one for "Open" sent while Door was disabled.
  EXPECT_EQ(log.count("no active component takes the message", log::Level::Warn), 2);
}

}  // namespace
}  // namespace skytest
