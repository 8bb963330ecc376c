#pragma once
// What a player sees of a running scene: the HUD's buttons, dialogs and texts
// by their names, whether each is shown, the markers over the city, and the
// picture of the drawn camera — where a world point shows on it and which
// enemies are in sight (in front of the camera, on the picture, no wall in
// between). It reads transforms and the canvas layout only; it never asks a
// game component anything.

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"

namespace sky {
class Camera;
class GameObject;
}  // namespace sky

namespace autopilot {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;

  explicit Screen(sky::Engine& engine) : engine_(&engine) {}

  // The picture's size: the canvases' window, or 1280 x 720 without one.
  glm::vec2 size() const;
  glm::vec2 centre() const { return size() * 0.5f; }

  // A HUD element that is shown (it and every parent switched on), or null.
  sky::GameObject* shown(const char* name) const;
  bool isShown(const char* name) const { return shown(name) != nullptr; }
  // Where a shown element sits on the screen (the middle of its rectangle).
  std::optional<glm::vec2> placeOf(const char* name) const;
  // The words of a shown text element; empty when it is hidden or has none.
  std::string textOf(const char* name) const;

  // The markers shown over the city, as world points.
  std::vector<glm::vec3> markers() const;

  // The camera the frame is drawn from: of the switched-on cameras, the one of highest depth.
  sky::Camera* camera() const;
  // Where a world point shows on the picture (pixels from the top left), when it is
  // in front of the camera and inside the picture.
  std::optional<glm::vec2> project(const glm::vec3& world) const;

  // The robot the player flies (the object tagged "Player"): its place in the picture's world.
  std::optional<glm::vec3> robot() const;

  struct Seen {
    sky::GameObject* object = nullptr;
    glm::vec3 world{0.0f};
    glm::vec2 screen{0.0f};
    float distance = 0;  // from the camera
  };
  // The enemies in sight, nearest the screen's centre first.
  std::vector<Seen> enemies() const;

  // What the middle of the picture rests on (the first solid thing along the view), if anything.
  std::optional<glm::vec3> middleOfTheView() const;
  // Whether nothing solid stands between two points (the robot does not count; nor does what the
  // second point stands on, within a metre of it).
  bool clearBetween(const glm::vec3& from, const glm::vec3& to) const;

 private:
  bool inSight(const glm::vec3& from, const sky::GameObject& target, const glm::vec3& at) const;

  sky::Engine* engine_;
};

}  // namespace autopilot
