/*
 * Runs the game one frame() at a time: the clock, services, components, tweens and sequences
 * advance in a fixed order, then endOfFrame() settles destroys and scene changes. Scenes come from
 * builders registered by name, so registerScene() has to precede a load. switchNow() decides
 * whether a scene change happens at once or waits in pendingSwitch_ for endOfFrame().
 */
#include "platform/engine.h"

#include <algorithm>

#include "platform/assert.h"
#include "platform/channel.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace sky {

Engine::Engine() : Engine(Settings{}) {}

Engine::Engine(Settings settings) : settings_(settings), random_(settings.seed) {}

// Members declared after scene_, such as services_ and ownPrefs_, would otherwise be destroyed
// before it, while its components may still reach them.
Engine::~Engine() {
  backgroundScene_.reset();
  scene_.reset();
  ChannelBase::collectAll();
}

void Engine::registerScene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

bool Engine::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    log::error("Cannot load scene '{}': no such scene", name);
    return false;
  }
  // Only one switch is remembered: a later load or unload request in the same frame replaces this
  // one.
  if (!switchNow()) {
    pendingSwitch_ = Switch::Load;
    pendingLoad_ = name;
    return true;
  }
  swapScene(buildScene(std::string(name)));
  return true;
}

void Engine::unloadScene() {
  backgroundScene_.reset();
  backgroundLoad_.reset();
  if (!switchNow()) {
    pendingSwitch_ = Switch::Unload;
    pendingLoad_.clear();
    return;
  }
  pendingSwitch_ = Switch::None;
  swapScene(nullptr);
}

std::shared_ptr<const SceneLoad> Engine::loadSceneInBackground(std::string_view name) {
  if (!hasScene(name)) {
    log::error("Cannot load scene '{}' in the background: no such scene", name);
    return nullptr;
  }
  // A scene already built for an earlier background load is dropped, and that load's isDone stays
  // false.
  backgroundScene_.reset();
  backgroundLoad_ = std::make_shared<SceneLoad>(SceneLoad{std::string(name)});
  return backgroundLoad_;
}

// The name must be registered: callers pass names that went through hasScene(), and builders_
// never loses an entry, so one kept for a later frame is still found.
std::unique_ptr<Scene> Engine::buildScene(const std::string& name) {
  auto scene = std::make_unique<Scene>(*this, name);
  builders_.find(name)->second(*scene);
  scene->checkSetup();
  return scene;
}

void Engine::swapScene(std::unique_ptr<Scene> next) {
  scene_.reset();  // the old scene's objects go first: their moments run now
  scene_ = std::move(next);
  if (!scene_) return;
  log::debug("Scene '{}' loaded", scene_->name());
  scene_->start();
  // Destroys deferred during start() would otherwise wait for the end of the next frame.
  if (!inFrame_) scene_->flushDestroys();
}

void Engine::frame(double unscaledDeltaTime) {
  SKY_ASSERT(!inFrame_, "Engine::frame was called from inside a frame");
  inFrame_ = true;
  advanceClock(unscaledDeltaTime);
  for (const Service& s : services_) s.service->readInput(*this);
  if (scene_) scene_->flushStarts();
  runPhysicsSteps();
  if (scene_) {
    scene_->flushStarts();
    scene_->forEachStarted(Component::kUpdate, [](Component& c) { c.onUpdate(); });
    scene_->tweens().advance(time_.deltaTime);
  }
  sequences_.resumeDue();
  if (scene_) scene_->forEachStarted(Component::kLateUpdate, [](Component& c) { c.onLateUpdate(); });
  for (const Service& s : services_) s.service->draw(*this);
  endOfFrame();
  inFrame_ = false;
}

void Engine::advanceClock(double unscaledDeltaTime) {
  ++time_.frameCount;
  // A negative or not-a-number frame length counts as none.
  time_.unscaledDeltaTime = unscaledDeltaTime > 0 ? unscaledDeltaTime : 0.0;
  time_.unscaledTime += time_.unscaledDeltaTime;
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
}

// physicsDebt_ carries scaled time not yet simulated. With 0.02 s steps, a 0.05 s frame from zero
// debt runs two and leaves 0.01; a 0.5 s frame owes 25 and runs the default cap of 8. The 1e-9
// counts a step that rounding left just short, which can take the debt slightly below zero.
void Engine::runPhysicsSteps() {
  physicsDebt_ += time_.deltaTime;
  const double frameDelta = time_.deltaTime;
  int steps = 0;
  time_.inPhysicsStep = true;
  // Components reading time() inside a step see the step's length; the frame's own is restored for
  // updates and tweens.
  time_.deltaTime = Time::fixedDeltaTime;
  while (physicsDebt_ + 1e-9 >= Time::fixedDeltaTime && steps < settings_.maxPhysicsStepsPerFrame) {
    if (scene_) scene_->forEachStarted(Component::kFixedUpdate, [](Component& c) { c.onFixedUpdate(); });
    for (const Service& s : services_) s.service->physicsStep(*this, Time::fixedDeltaTime);
    for (const Service& s : services_) s.service->afterPhysicsStep(*this);
    physicsDebt_ -= Time::fixedDeltaTime;
    ++steps;
  }
  // A long frame owes more steps than the cap allows: drop the rest rather than spiral.
  if (steps == settings_.maxPhysicsStepsPerFrame) physicsDebt_ = 0;
  physicsDebt_ = std::max(0.0, physicsDebt_);
  time_.inPhysicsStep = false;
  time_.deltaTime = frameDelta;
}

void Engine::endOfFrame() {
  sequences_.resumeEndOfFrame();
  if (scene_) scene_->flushDestroys();
  ChannelBase::collectAll();

  if (backgroundLoad_) {
    if (!backgroundScene_) {
      backgroundScene_ = buildScene(backgroundLoad_->name);
    } else {
      inFrame_ = false;  // the swap is between frames: the new scene starts at once
      swapScene(std::move(backgroundScene_));
      backgroundLoad_->isDone = true;
      backgroundLoad_.reset();
    }
  }
  // Cleared before the swap, so a request deferred while the new scene starts, as from a sequence,
  // survives to the next frame's end.
  const Switch pending = pendingSwitch_;
  pendingSwitch_ = Switch::None;
  if (pending == Switch::Load) {
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    inFrame_ = false;
    swapScene(buildScene(name));
  } else if (pending == Switch::Unload) {
    inFrame_ = false;
    swapScene(nullptr);
  }
}

void Engine::quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  if (scene_) scene_->forEachActive([](Component& c) { c.onApplicationQuit(); });
}

void Engine::addService(EngineService& service, ServicePhase phase) {
  for (const Service& s : services_)
    SKY_ASSERT(s.service != &service, "a service was added to the engine twice");
  // After the last one of the same phase: phase order, then the order of adding.
  const auto at =
      std::find_if(services_.begin(), services_.end(), [&](const Service& s) { return s.phase > phase; });
  // With Input, Simulation and Draw present, another Simulation goes just before Draw.
  services_.insert(at, Service{&service, phase});
}

void Engine::removeService(EngineService& service) {
  std::erase_if(services_, [&](const Service& s) { return s.service == &service; });
}

Prefs& Engine::prefs() const {
  // A run that never set a store saves nothing rather than touching the disk.
  if (!prefs_) {
    // Kept for the engine's life, so references handed out stay valid after setPrefs().
    ownPrefs_ = Prefs::inMemory();
    prefs_ = ownPrefs_.get();
  }
  return *prefs_;
}

}  // namespace sky
