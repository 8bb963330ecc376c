#include "platform/engine.h"

#include <algorithm>

#include "platform/channel.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace sky {

Engine::Engine() : Engine(Settings{}) {}

Engine::Engine(Settings settings) : settings_(settings), random_(settings.seed) {}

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
  if (inFrame_) {
    pendingLoad_ = name;
    return true;
  }
  swapScene(buildScene(std::string(name)));
  return true;
}

std::shared_ptr<const SceneLoad> Engine::loadSceneInBackground(std::string_view name) {
  if (!hasScene(name)) {
    log::error("Cannot load scene '{}' in the background: no such scene", name);
    return nullptr;
  }
  backgroundScene_.reset();
  backgroundLoad_ = std::make_shared<SceneLoad>(SceneLoad{std::string(name)});
  return backgroundLoad_;
}

std::unique_ptr<Scene> Engine::buildScene(const std::string& name) {
  auto scene = std::make_unique<Scene>(*this, name);
  builders_.find(name)->second(*scene);
  scene->checkSetup();
  return scene;
}

void Engine::swapScene(std::unique_ptr<Scene> next) {
  scene_.reset();  // the old scene's objects go first: their moments run now
  scene_ = std::move(next);
  log::debug("Scene '{}' loaded", scene_->name());
  scene_->start();
  if (!inFrame_) scene_->flushDestroys();
}

void Engine::frame(double unscaledDeltaTime) {
  inFrame_ = true;
  advanceClock(unscaledDeltaTime);
  for (EngineService* s : services_) s->readInput(*this);
  if (scene_) scene_->flushStarts();
  runPhysicsSteps();
  if (scene_) {
    scene_->flushStarts();
    scene_->forEachStarted([](Component& c) { c.onUpdate(); });
  }
  resumeSequences(Sequence::Wake::Time);
  if (scene_) scene_->forEachStarted([](Component& c) { c.onLateUpdate(); });
  for (EngineService* s : services_) s->draw(*this);
  endOfFrame();
  inFrame_ = false;
}

void Engine::advanceClock(double unscaledDeltaTime) {
  ++time_.frameCount;
  time_.unscaledDeltaTime = std::max(0.0, unscaledDeltaTime);
  time_.unscaledTime += time_.unscaledDeltaTime;
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
}

void Engine::runPhysicsSteps() {
  physicsDebt_ += time_.deltaTime;
  const double frameDelta = time_.deltaTime;
  int steps = 0;
  time_.inPhysicsStep = true;
  time_.deltaTime = Time::fixedDeltaTime;
  while (physicsDebt_ + 1e-9 >= Time::fixedDeltaTime && steps < settings_.maxPhysicsStepsPerFrame) {
    if (scene_) scene_->forEachStarted([](Component& c) { c.onFixedUpdate(); });
    for (EngineService* s : services_) s->physicsStep(*this, Time::fixedDeltaTime);
    physicsDebt_ -= Time::fixedDeltaTime;
    ++steps;
  }
  // A long frame owes more steps than the cap allows: drop the rest rather than spiral.
  if (steps == settings_.maxPhysicsStepsPerFrame) physicsDebt_ = 0;
  physicsDebt_ = std::max(0.0, physicsDebt_);
  time_.inPhysicsStep = false;
  time_.deltaTime = frameDelta;
}

void Engine::resumeSequences(Sequence::Wake phase) {
  for (size_t i = 0; i < sequenceOwners_.size(); ++i)  // may grow while resuming
    if (Component* c = sequenceOwners_[i]) c->resumeSequences(phase);
}

void Engine::endOfFrame() {
  resumeSequences(Sequence::Wake::EndOfFrame);
  if (scene_) scene_->flushDestroys();
  std::erase_if(sequenceOwners_, [](Component* c) {
    if (!c) return true;
    c->compactSequences();
    if (!c->sequences_.empty()) return false;
    c->listedForSequences_ = false;
    return true;
  });
  for (size_t i = 0; i < sequenceOwners_.size(); ++i) sequenceOwners_[i]->sequenceOwnerIndex_ = i;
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
  if (!pendingLoad_.empty()) {
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    inFrame_ = false;
    swapScene(buildScene(name));
  }
}

void Engine::listSequenceOwner(Component& c) {
  if (c.listedForSequences_) return;
  c.listedForSequences_ = true;
  c.sequenceOwnerIndex_ = sequenceOwners_.size();
  sequenceOwners_.push_back(&c);
}

void Engine::unlistSequenceOwner(Component& c) {
  c.stopAllSequences();
  if (!c.listedForSequences_) return;
  c.listedForSequences_ = false;
  sequenceOwners_[c.sequenceOwnerIndex_] = nullptr;  // the end of the frame closes the gap
}

void Engine::quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  if (scene_) scene_->forEachActive([](Component& c) { c.onApplicationQuit(); });
}

void Engine::removeService(EngineService& service) { std::erase(services_, &service); }

Prefs& Engine::prefs() const {
  // A run that never set a store saves nothing rather than touching the disk.
  if (!prefs_) {
    ownPrefs_ = Prefs::inMemory();
    prefs_ = ownPrefs_.get();
  }
  return *prefs_;
}

}  // namespace sky
