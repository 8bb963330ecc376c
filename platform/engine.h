#pragma once
// The engine: the active scene, the clock and the frame loop that drives every
// component. One frame, in order:
//   read input (services)
//   physics steps that scaled time owes (fixed 0.02 s, capped per frame), each
//     with its physics-step calls, then the services' simulation and contacts
//   every-frame calls
//   sequences whose wait is over
//   after-frame calls
//   draw (services)
//   end of frame: end-of-frame waits, deferred destroys, a pending scene switch

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace sky {

// Engine subsystems outside the component model (input, physics, drawing).
class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void readInput(Engine&) {}
  virtual void physicsStep(Engine&, double /*dt*/) {}
  virtual void draw(Engine&) {}
};

using SceneBuilder = std::function<void(Scene&)>;

// A scene being loaded in the background; done once it has replaced the old one.
struct SceneLoad {
  std::string name;
  bool isDone = false;
};

class Engine {
 public:
  struct Settings {
    int maxPhysicsStepsPerFrame = 8;
    uint64_t seed = 1;
  };

  Engine();
  explicit Engine(Settings settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  // Replaces the active scene: at the end of the frame, or at once between frames.
  // Returns false (and logs) for a name that was never registered.
  bool loadScene(std::string_view name);
  // Builds the new scene at the end of this frame and swaps it in at the end of
  // the next, so the old scene keeps running meanwhile.
  std::shared_ptr<const SceneLoad> loadSceneInBackground(std::string_view name);
  Scene* scene() const { return scene_.get(); }

  // Runs one frame that lasted `unscaledDeltaTime` real seconds.
  void frame(double unscaledDeltaTime);

  const Time& time() const { return time_; }
  void setTimeScale(double scale) { time_.timeScale = scale; }
  double timeScale() const { return time_.timeScale; }

  // Calls every active component's application-quits moment, once.
  void quit();
  bool quitRequested() const { return quitRequested_; }

  // Services run in the order they were added (input first, drawing last).
  void addService(EngineService& service) { services_.push_back(&service); }
  void removeService(EngineService& service);
  // The first service of type T, or null (a run without a window has no renderer).
  template <class T>
  T* service() const {
    for (EngineService* s : services_)
      if (auto* t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }

  // The saved preferences; the run that owns the engine provides them.
  void setPrefs(Prefs& prefs) { prefs_ = &prefs; }
  Prefs& prefs() const;

  std::mt19937_64& random() { return random_; }

 private:
  friend class Component;
  friend class Scene;

  void advanceClock(double unscaledDeltaTime);
  void runPhysicsSteps();
  void resumeSequences(Sequence::Wake phase);
  void endOfFrame();
  void swapScene(std::unique_ptr<Scene> next);
  std::unique_ptr<Scene> buildScene(const std::string& name);
  void listSequenceOwner(Component& c);
  void unlistSequenceOwner(Component& c);

  Settings settings_;
  Time time_;
  double physicsDebt_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Scene> scene_;
  std::string pendingLoad_;
  std::shared_ptr<SceneLoad> backgroundLoad_;
  std::unique_ptr<Scene> backgroundScene_;
  std::vector<EngineService*> services_;
  std::vector<Component*> sequenceOwners_;
  mutable Prefs* prefs_ = nullptr;
  mutable std::unique_ptr<Prefs> ownPrefs_;
  std::mt19937_64 random_;
};

}  // namespace sky
