#pragma once
// The clips a game plays, each made by the synthesiser from a recipe the game
// hands in. Every clip exists from the start as a promise (name and length
// known), so asking for one costs nothing; its samples are made when first
// needed (see AudioClip), so a silent run makes none.
//
// A run with a sound output starts prepareInBackground() once the output is
// open: worker threads make the clips ahead of need, the longest first, while
// the game starts. A clip the game needs before a worker reached it is made at
// once on the asking thread; one a worker is making is waited for, that clip
// alone. prepareAll() makes everything now, on all the cores.
//
// The run owns the library and adds it to the engine, where the scenes' sound
// rigs find it with engine().service<SoundLibrary>(). The recipes are the
// game's static table: they must outlive the library and its clips.

#include <atomic>
#include <cstdint>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"
#include "platform/engine.h"

namespace sky {

struct SoundRecipe {
  std::string_view name;
  double seconds;
  bool loop;                    // made to repeat with no seam
  bool music;                   // a tune, rather than an effect
  void (*compose)(Synth& out);  // fills a buffer of `seconds`
};

class SoundLibrary final : public EngineService {
 public:
  explicit SoundLibrary(std::span<const SoundRecipe> recipes);
  // Stops the background work: a clip being made is finished, no other is begun.
  ~SoundLibrary() override;
  SoundLibrary(const SoundLibrary&) = delete;
  SoundLibrary& operator=(const SoundLibrary&) = delete;

  // Makes a recipe's clip afresh (the same samples every time; the noise is
  // seeded by the recipe's name).
  static AudioClip make(const SoundRecipe& recipe);

  std::span<const SoundRecipe> recipes() const { return recipes_; }
  const SoundRecipe* find(std::string_view name) const;

  // The clip of that name, the same one every time; null, with a warning, for a
  // name no recipe has.
  ClipRef get(std::string_view name) const;

  // Starts making every clip on worker threads and returns at once; calling it
  // again while they work does nothing.
  void prepareInBackground();
  // Makes every clip now, on all the cores (with any background work).
  void prepareAll();
  int madeCount() const;

 private:
  void work();
  void stopWorkers();

  std::span<const SoundRecipe> recipes_;
  std::vector<ClipRef> clips_;     // by recipe
  std::vector<size_t> longFirst_;  // recipe indices, the longest first
  std::atomic<size_t> taken_{0};   // the next place in longFirst_ for a background worker
  std::atomic<bool> stopping_{false};
  std::vector<std::jthread> workers_;
};

}  // namespace sky
