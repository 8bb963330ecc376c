/*
 * Checks what a component's declared handle fields lead to: setup errors for required fields left
 * empty, handles re-pointed when an object tree is copied, and a list of handles that leave the
 * tree. The fixture builds one inactive lamp post with every field filled, and the tests then
 * empty, copy or redirect parts of it. Results are read from the log for setup errors and straight
 * from the objects for the rest.
 */
#include "platform/handle_fields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace skytest {
namespace {

using namespace sky;

struct Beacon : Component {};

// A lamp post: a required bulb and at least one light, an optional sign, and
// the street it stands in, which is the scene's.
struct LampPost : Component {
  Handle<GameObject> bulb;
  std::vector<Handle<Beacon>> lights;
  Handle<GameObject> sign;
  Handle<GameObject> street;
  void handles(HandleFields& fields) const override {
    // The order of these calls matters to the last test, which expects lights before sign although
    // it redirects sign first. The street carries kSceneWide because it lies outside the post on
    // purpose, so it must not be listed as a stray part.
    fields.required("bulb", bulb)
        .required("lights", lights)
        .optional("sign", sign)
        .optional("street", street, kSceneWide);
  }
};

struct HandleFieldsTest : testing::Test {
  Engine engine;
  Scene* scene = nullptr;
  GameObject* post = nullptr;
  LampPost* lamp = nullptr;
  GameObject* street = nullptr;
  HandleFieldsTest() {
    engine.registerScene("Test", [](Scene&) {});
    engine.loadScene("Test");
    scene = engine.scene();
    street = &scene->create("street");
    post = &scene->create("post");
    post->setActive(false);  // a template
    lamp = &post->add<LampPost>();
    // The bulb, lights and sign are children of the post, while the street was created without a
    // parent. The copy test relies on that split.
    lamp->bulb = &scene->create("bulb", post);
    for (const char* name : {"left", "right"})
      lamp->lights.emplace_back(&scene->create(name, post).add<Beacon>());
    lamp->sign = &scene->create("sign", post);
    lamp->street = street;
  }
  // Captures the log around checkSetup alone and cuts each error down to the part from "LampPost"
  // on, so the expected texts need no prefix. An error line without that word would make substr
  // throw.
  std::vector<std::string> setUpErrors() {
    log::LogCapture log;
    scene->checkSetup();
    std::vector<std::string> errors;
    for (const log::Line& line : log.lines())
      if (line.level == log::Level::Error) errors.push_back(line.text.substr(line.text.find("LampPost")));
    return errors;
  }
};

struct RequiredCase {
  const char* name;
  std::function<void(LampPost&)> leaveOut;
  // Compared as a whole list, so an empty one means that nothing may be reported.
  std::vector<std::string> errors;
};

class RequiredFields : public HandleFieldsTest, public testing::WithParamInterface<RequiredCase> {};

TEST_P(RequiredFields, AreReportedWhenEmpty) {
  // The fixture is built anew for each case, so only this one change separates the lamp from a
  // fully filled one.
  GetParam().leaveOut(*lamp);
  EXPECT_EQ(setUpErrors(), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(LampPost, RequiredFields,
                         testing::Values(RequiredCase{"AllSet", [](LampPost&) {}, {}},
                                         RequiredCase{"OptionalOnesMayStayEmpty",
                                                      [](LampPost& l) {
                                                        l.sign.reset();
                                                        l.street.reset();
                                                      },
                                                      {}},
                                         RequiredCase{"AnEmptyHandle",
                                                      [](LampPost& l) { l.bulb.reset(); },
                                                      {"LampPost on 'post': 'bulb' is empty"}},
                                         RequiredCase{"AnEmptyList",
                                                      [](LampPost& l) { l.lights.clear(); },
                                                      {"LampPost on 'post': 'lights' is empty"}},
                                         RequiredCase{"AnEmptyEntryByItsIndex",
                                                      [](LampPost& l) { l.lights[1].reset(); },
                                                      {"LampPost on 'post': 'lights[1]' is empty"}}),
                         [](const testing::TestParamInfo<RequiredCase>& info) {
                           // These names become part of the test names, so they must be unique and
                           // hold only letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST_F(HandleFieldsTest, ACopyPointsAtItsOwnPartsAndSharesTheScenes) {
  GameObject& copy = scene->instantiate(*post);
  const LampPost& copied = *copy.get<LampPost>();
  EXPECT_EQ(copied.bulb.get(), copy.findChild("bulb"));
  ASSERT_EQ(copied.lights.size(), 2u);
  EXPECT_EQ(copied.lights[0].get(), copy.findChild("left")->get<Beacon>());
  EXPECT_EQ(copied.lights[1].get(), copy.findChild("right")->get<Beacon>());
  EXPECT_EQ(copied.sign.get(), copy.findChild("sign"));
  // The street is outside the copied tree, so the copy keeps the very same object instead of
  // getting its own.
  EXPECT_EQ(copied.street.get(), street);
  EXPECT_TRUE(partsOutside(copy).empty());
}

TEST_F(HandleFieldsTest, APartOutsideTheTreeIsNamedWithItsField) {
  lamp->sign = street;
  // The beacon has the right type but sits on the street, so only its place in the scene makes it
  // wrong.
  lamp->lights[0] = &street->add<Beacon>();
  EXPECT_THAT(partsOutside(*post),
              testing::ElementsAre(
                  testing::EndsWith("LampPost on 'post': 'lights[0]' points at 'street', outside 'post'"),
                  testing::EndsWith("LampPost on 'post': 'sign' points at 'street', outside 'post'")));
}

}  // namespace
}  // namespace skytest
