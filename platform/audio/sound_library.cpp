#include "platform/audio/sound_library.h"

#include <algorithm>
#include <numeric>

#include "platform/log.h"

namespace sky {
namespace {

uint32_t seedOf(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

Synth synthesise(const SoundRecipe& recipe) {
  Synth synth(recipe.seconds, recipe.loop, seedOf(recipe.name));
  recipe.compose(synth);
  return synth;
}

unsigned workerCount() { return std::clamp(std::thread::hardware_concurrency(), 1u, 8u); }

}  // namespace

SoundLibrary::SoundLibrary(std::span<const SoundRecipe> recipes) : recipes_(recipes) {
  clips_.reserve(recipes_.size());
  for (const SoundRecipe& recipe : recipes_) {
    SoundRecipe r = recipe;
    clips_.push_back(std::make_shared<const AudioClip>(std::string(r.name), Synth::sampleCount(r.seconds),
                                                       [r] { return synthesise(r).toSamples(); }));
  }
  longFirst_.resize(recipes_.size());
  std::iota(longFirst_.begin(), longFirst_.end(), size_t{0});
  std::stable_sort(longFirst_.begin(), longFirst_.end(),
                   [&](size_t a, size_t b) { return recipes_[a].seconds > recipes_[b].seconds; });
}

SoundLibrary::~SoundLibrary() { stopWorkers(); }

AudioClip SoundLibrary::make(const SoundRecipe& recipe) {
  return synthesise(recipe).toClip(std::string(recipe.name));
}

const SoundRecipe* SoundLibrary::find(std::string_view name) const {
  for (const SoundRecipe& r : recipes_)
    if (r.name == name) return &r;
  return nullptr;
}

ClipRef SoundLibrary::get(std::string_view name) const {
  const SoundRecipe* recipe = find(name);
  if (!recipe) {
    log::warn("Sound '{}' does not exist; nothing will play", name);
    return nullptr;
  }
  return clips_[static_cast<size_t>(recipe - recipes_.data())];
}

void SoundLibrary::work() {
  for (size_t n; !stopping_.load(std::memory_order_relaxed) && (n = taken_++) < longFirst_.size();)
    clips_[longFirst_[n]]->prepare();
}

void SoundLibrary::prepareInBackground() {
  if (!workers_.empty()) return;
  // Half the cores at most: the game's own thread and its drawing keep theirs,
  // and the work has the whole start of the game to finish in.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
  for (unsigned w = 0; w < workers; ++w) workers_.emplace_back([this] { work(); });
}

void SoundLibrary::prepareAll() {
  // Every recipe stands alone, so they are shared out over the cores, the
  // longest first; a clip a background worker is making is waited for.
  std::atomic<size_t> taken{0};
  const auto make = [&] {
    for (size_t n; (n = taken++) < longFirst_.size();) clips_[longFirst_[n]]->prepare();
  };
  std::vector<std::jthread> helpers;
  for (unsigned w = 1; w < workerCount(); ++w) helpers.emplace_back(make);
  make();
}

int SoundLibrary::madeCount() const {
  return static_cast<int>(
      std::count_if(clips_.begin(), clips_.end(), [](const ClipRef& c) { return c->ready(); }));
}

void SoundLibrary::stopWorkers() {
  stopping_ = true;
  workers_.clear();  // joins
}

}  // namespace sky
