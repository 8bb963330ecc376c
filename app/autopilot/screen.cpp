/*
 * Answers questions about the current picture and world by reading the scene, the canvases and the
 * physics world. Names lead to objects, and from those to button places and texts; world points go
 * through the front camera to pixels, and line casts decide what is hidden. The enemy list
 * combines these: body point, projection, line of sight, then sorting. The camera is looked up
 * anew on each call, so a change of camera counts at once. Lookups that can fail give an empty
 * result, which callers must check.
 */
#include "app/autopilot/screen.h"

#include <algorithm>
#include <functional>

#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/ui/canvas_service.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "state/hud_names.h"
#include "state/layers.h"
#include "state/tags.h"

namespace autopilot {
namespace {

constexpr float kSurfaceSlack = 1.0f;  // metres short of a point that a line may stop and still reach it

// Every object of the scene that is switched on, parents before children.
void forEachShown(const sky::Scene& scene, const std::function<void(sky::GameObject&)>& visit) {
  // A stack gives the depth-first walk. Roots and children are pushed in reverse so that the first
  // one is popped, and therefore visited, first.
  std::vector<sky::GameObject*> open(scene.roots().rbegin(), scene.roots().rend());
  while (!open.empty()) {
    sky::GameObject* object = open.back();
    open.pop_back();
    // Skipping here also leaves the children unpushed, so a switched-off object hides its whole
    // subtree.
    if (!object->activeInHierarchy()) continue;
    visit(*object);
    for (auto it = object->children().rbegin(); it != object->children().rend(); ++it) open.push_back(*it);
  }
}

// Climbs the parent chain starting at the part itself, so an object counts as within itself; a
// null part gives false.
bool isWithin(const sky::GameObject* part, const sky::GameObject& whole) {
  for (; part; part = part->parent())
    if (part == &whole) return true;
  return false;
}

// The middle of what an object shows: its collider's centre, or a metre above its feet.
glm::vec3 bodyPoint(const sky::GameObject& object) {
  const sky::Transform& t = object.transform();
  // The collider's centre is in local space, so it has to go through the object's transform before
  // it can be compared with world points.
  if (const auto* collider = object.get<sky::Collider>())
    return glm::vec3(t.localToWorld() * glm::vec4(collider->center(), 1.0f));
  return t.position() + glm::vec3(0, 1, 0);
}

}  // namespace

glm::vec2 Screen::size() const {
  if (const auto* canvases = engine_->service<sky::CanvasService>())
    return {static_cast<float>(canvases->windowWidth()), static_cast<float>(canvases->windowHeight())};
  return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
}

sky::GameObject* Screen::shown(const char* name) const {
  const sky::Scene* scene = engine_->scene();
  return scene ? scene->find(name) : nullptr;
}

std::optional<glm::vec2> Screen::placeOf(const char* name) const {
  const sky::GameObject* object = shown(name);
  const auto* rect = object ? object->get<sky::RectTransform>() : nullptr;
  // A rectangle without area offers nothing to press, so it counts as not on the screen.
  if (!rect || rect->rect().width <= 0 || rect->rect().height <= 0) return std::nullopt;
  return rect->rect().center();
}

std::string Screen::textOf(const char* name) const {
  const sky::GameObject* object = shown(name);
  if (!object) return {};
  const auto* text = object->getInChildren<sky::Text>();
  return text ? text->text() : std::string{};
}

std::vector<glm::vec3> Screen::markers() const {
  std::vector<glm::vec3> found;
  if (const sky::Scene* scene = engine_->scene())
    for (const sky::GameObject* marker : scene->findAll(hud_names::kMapMarker))
      found.push_back(marker->transform().position());
  return found;
}

sky::Camera* Screen::camera() const {
  sky::Camera* best = nullptr;
  if (const sky::Scene* scene = engine_->scene())
    forEachShown(*scene, [&](sky::GameObject& object) {
      // The highest depth wins. The comparison is strict, so of two enabled cameras with equal
      // depth the one met first in the walk stays.
      for (sky::Camera* camera : object.getAll<sky::Camera>())
        if (camera->enabled() && (!best || camera->settings().depth > best->settings().depth)) best = camera;
    });
  return best;
}

std::optional<glm::vec2> Screen::project(const glm::vec3& world) const {
  const sky::Camera* lens = camera();
  if (!lens) return std::nullopt;
  const glm::vec2 picture = size();
  const glm::vec3 p = lens->worldToScreen(world, static_cast<int>(picture.x), static_cast<int>(picture.y));
  // Points nearer than the near plane, or behind the lens, are dropped before the pixel test,
  // since their x and y could still fall inside the picture.
  if (p.z <= lens->settings().nearClip) return std::nullopt;
  // The far edges are exclusive: in a picture 1280 wide, x = 1279.5 is inside and x = 1280 is not.
  if (p.x < 0 || p.y < 0 || p.x >= picture.x || p.y >= picture.y) return std::nullopt;
  return glm::vec2(p.x, p.y);
}

std::optional<glm::vec3> Screen::robot() const {
  const sky::Scene* scene = engine_->scene();
  const sky::GameObject* player = scene ? scene->findWithTag(tags::kPlayer) : nullptr;
  if (!player) return std::nullopt;
  return player->transform().position();
}

bool Screen::inSight(const glm::vec3& from, const sky::GameObject& target, const glm::vec3& at) const {
  const auto* physics = engine_->service<sky::PhysicsWorld>();
  // Without a physics world nothing can block the line, so the target counts as seen.
  if (!physics) return true;
  // The robot never hides what is in front of it: the view passes through it.
  const auto hit = physics->linecast(from, at, allLayersBut(kRobotLayer));
  if (!hit) return true;
  // Tested both ways, because the collider that was hit may sit on a child of the target or on one
  // of its parents.
  if (hit->gameObject && (isWithin(hit->gameObject, target) || isWithin(&target, *hit->gameObject)))
    return true;
  // A hit just short of the point still counts as reaching it: with the point 20 m away, a hit at
  // 19.8 m passes and one at 19.5 m means something stands in between.
  return hit->distance >= glm::distance(from, at) - 0.3f;
}

std::optional<glm::vec3> Screen::middleOfTheView() const {
  const sky::Camera* lens = camera();
  const auto* physics = engine_->service<sky::PhysicsWorld>();
  if (!lens || !physics) return std::nullopt;
  const sky::Transform& t = lens->transform();
  const auto hit =
      physics->raycast(t.position(), t.forward(), lens->settings().farClip, allLayersBut(kRobotLayer));
  // Nothing within the camera's far clip distance, as when it looks at open sky, gives no point.
  if (!hit) return std::nullopt;
  return hit->point;
}

bool Screen::clearBetween(const glm::vec3& from, const glm::vec3& to) const {
  const auto* physics = engine_->service<sky::PhysicsWorld>();
  if (!physics) return true;
  // What `to` stands on or leans against does not hide it.
  const auto hit = physics->linecast(from, to, allLayersBut(kRobotLayer));
  // The slack is wider than in inSight because no target object is known here: for a point 40 m
  // off, a hit at 39.2 m leaves it clear and one at 38.5 m blocks it.
  return !hit || hit->distance >= glm::distance(from, to) - kSurfaceSlack;
}

std::vector<Screen::Seen> Screen::enemies() const {
  std::vector<Seen> seen;
  const sky::Scene* scene = engine_->scene();
  const sky::Camera* lens = camera();
  if (!scene || !lens) return seen;
  const glm::vec3 eye = lens->transform().position();
  for (sky::GameObject* enemy : scene->findAllWithTag(tags::kEnemy)) {
    const glm::vec3 at = bodyPoint(*enemy);
    const auto onPicture = project(at);
    // Projection comes first, so a line is cast only for enemies whose body point lies inside the
    // picture.
    if (!onPicture || !inSight(eye, *enemy, at)) continue;
    seen.push_back({enemy, at, *onPicture, glm::distance(eye, at)});
  }
  const glm::vec2 middle = centre();
  // Sorted by distance on the picture, not in metres, so the first entry is the enemy needing the
  // least turn of the view: one 50 pixels from the middle comes before one 200 pixels off, even if
  // it stands farther away.
  std::sort(seen.begin(), seen.end(), [&](const Seen& a, const Seen& b) {
    return glm::distance(a.screen, middle) < glm::distance(b.screen, middle);
  });
  return seen;
}

}  // namespace autopilot
