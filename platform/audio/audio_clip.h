#pragma once
// A sound ready to play: mono 16-bit samples at 44.1 kHz, with a name for the
// log. Clips are shared (sources, the device's buffers and the sound library
// all hold the same one), so they are passed around as ClipRef.
//
// A clip may be promised before it is made: its name and length are known at
// once, its samples are made the first time anyone asks for them (on that
// thread), or ahead of need by prepare() on any thread. Whoever asks while
// another thread is making them waits for that one clip, and every caller sees
// the same samples. Everything that only needs the length (a source's own
// account of what is playing) never makes them, so a silent run makes none.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sky {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  // Makes the samples of a promised clip: exactly the count promised.
  using Maker = std::function<std::vector<int16_t>()>;

  AudioClip() = default;
  AudioClip(std::string name, std::vector<int16_t> samples)
      : name_(std::move(name)), count_(samples.size()), samples_(std::move(samples)) {}
  // A promise of `sampleCount` samples that `make` delivers when first needed.
  AudioClip(std::string name, size_t sampleCount, Maker make)
      : name_(std::move(name)), count_(sampleCount), pending_(std::make_unique<Pending>(std::move(make))) {}

  const std::string& name() const { return name_; }
  // Makes them first if they are not made yet.
  const std::vector<int16_t>& samples() const;
  size_t sampleCount() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Seconds it lasts at normal pitch.
  double length() const { return static_cast<double>(count_) / kSampleRate; }

  // The samples are made (a clip made from samples always is).
  bool ready() const { return !pending_ || pending_->done.load(std::memory_order_acquire); }
  // Makes the samples now if nobody has, or waits for whoever is making them.
  void prepare() const { (void)samples(); }

 private:
  struct Pending {
    explicit Pending(Maker maker) : make(std::move(maker)) {}
    std::once_flag once;
    Maker make;
    std::atomic<bool> done{false};
  };

  std::string name_;
  size_t count_ = 0;
  mutable std::vector<int16_t> samples_;
  std::unique_ptr<Pending> pending_;  // null once made from samples
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace sky
