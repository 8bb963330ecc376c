#pragma once
// The engine: the active scene, the clock and the frame loop that drives every
// component. One frame, in order:
//   read input (services)
//   physics steps that scaled time owes (fixed 0.02 s, capped per frame), each
//     with its physics-step calls, then the services' simulation and contacts,
//     then the services' after-step moment
//   every-frame calls, then the scene's tweens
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
#include "platform/sequence.h"
#include "platform/time.h"

namespace sky {

// Engine subsystems outside the component model (input, physics, drawing).
// Each moment reaches the services in phase order, and inside a phase in the
// order they were added.
class EngineService {
 public:
  virtual ~EngineService() = default;
  // The start of the frame.
  virtual void readInput(Engine&) {}
  // Each physics step, after the components' physics-step calls.
  virtual void physicsStep(Engine&, double /*dt*/) {}
  // Each physics step, once every service has stepped (contacts delivered).
  virtual void afterPhysicsStep(Engine&) {}
  // After the frame's updates and sequences.
  virtual void draw(Engine&) {}
};

// Where a service sits in the frame: the player's input before the world's
// simulation (physics, sound), both before drawing.
enum class ServicePhase { Input, Simulation, Draw };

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
  // Replaces the active scene: at the end of the frame, or at once between
  // frames (from inside a sequence started between frames, or from an event
  // delivered between frames, at the end of the next one). Returns false (and
  // logs) for a name that was never registered.
  bool loadScene(std::string_view name);
  // Ends the active scene and leaves none (every object goes, as in a load),
  // with the same timing as loadScene. A load pending or in the background is dropped.
  void unloadScene();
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

  // A service takes part in every frame until removed; a service is added once.
  void addService(EngineService& service, ServicePhase phase);
  void removeService(EngineService& service);
  // The first service of type T, or null (a run without a window has no renderer).
  template <class T>
  T* service() const {
    for (const Service& s : services_)
      if (auto* t = dynamic_cast<T*>(s.service)) return t;
    return nullptr;
  }

  // Held while a service delivers an event to the scene between frames (a finger on a button):
  // a scene change its handlers ask for waits for the end of the next frame, as one asked for
  // inside a frame does, so the scene is not torn down under the handler still running.
  class EventDelivery {
   public:
    explicit EventDelivery(Engine& engine) : engine_(engine) { ++engine_.deliveringEvents_; }
    ~EventDelivery() { --engine_.deliveringEvents_; }
    EventDelivery(const EventDelivery&) = delete;
    EventDelivery& operator=(const EventDelivery&) = delete;

   private:
    Engine& engine_;
  };

  // The saved preferences; the run that owns the engine provides them.
  void setPrefs(Prefs& prefs) { prefs_ = &prefs; }
  Prefs& prefs() const;

  std::mt19937_64& random() { return random_; }

  // The queues of the timed sequences (for diagnostics and tests).
  const detail::SequenceScheduler& sequences() const { return sequences_; }

 private:
  friend class Component;
  friend class Scene;

  struct Service {
    EngineService* service;
    ServicePhase phase;
  };
  enum class Switch { None, Load, Unload };

  void advanceClock(double unscaledDeltaTime);
  void runPhysicsSteps();
  void endOfFrame();
  void swapScene(std::unique_ptr<Scene> next);
  std::unique_ptr<Scene> buildScene(const std::string& name);
  bool switchNow() const { return !inFrame_ && !sequences_.stepping() && deliveringEvents_ == 0; }

  Settings settings_;
  Time time_;
  double physicsDebt_ = 0;
  bool inFrame_ = false;
  int deliveringEvents_ = 0;  // EventDelivery scopes alive
  bool quitRequested_ = false;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  detail::SequenceScheduler sequences_{time_};  // outlives the scenes, whose components own its runs
  std::unique_ptr<Scene> scene_;
  Switch pendingSwitch_ = Switch::None;
  std::string pendingLoad_;
  std::shared_ptr<SceneLoad> backgroundLoad_;
  std::unique_ptr<Scene> backgroundScene_;
  std::vector<Service> services_;  // in phase order
  mutable Prefs* prefs_ = nullptr;
  mutable std::unique_ptr<Prefs> ownPrefs_;
  std::mt19937_64 random_;
};

}  // namespace sky
