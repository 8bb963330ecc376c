// A crowd drawn: however many people of a look stand in it, the renderer
// draws them in a call per piece of the figure, not a call per person.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "content/levels/people.h"
#include "platform/render/camera.h"
#include "tests/platform/render/picture_fixture.h"

namespace skytest {
namespace {

using level_parts::Look;

class CrowdPicture : public PictureTest<PictureSettings{.width = 160, .height = 120}> {
 protected:
  // `count` people of a look in rows ahead of the camera, facing it.
  void crowd(Look look, int count) {
    load([=](sky::Scene& s) {
      s.create("Camera").add<sky::Camera>(sky::Camera::Settings{.clearColour = {0.05f, 0.05f, 0.1f, 1}});
      sky::GameObject& street = s.create("Street");
      for (int i = 0; i < count; ++i)
        level_parts::person(s, street, "Walker", look,
                            {float(i % 4) * 1.2f - 1.8f, -1.6f, 7.0f + float(i / 4) * 2}, 180);
    });
  }
};

TEST_F(CrowdPicture, ACrowdOfOneLookIsDrawnInACallPerPieceOfTheFigure) {
  if (IsSkipped()) return;
  struct Case {
    Look look;
    int pieces;  // body, head, upper arm, forearm, thigh, shin; a criminal's gun arm besides
  };
  for (const Case c : {Case{Look::Officer, 6}, Case{Look::Criminal, 7}}) {
    crowd(c.look, 12);
    frame(plainLighting());
    EXPECT_EQ(renderer->stats().drawCalls, c.pieces) << "look " << int(c.look);
  }
}

}  // namespace
}  // namespace skytest
