#pragma once
// A sound ready to play: mono 16-bit samples at 44.1 kHz, with a name for the
// log. Clips are shared (sources, the device's buffers and the sound library
// all hold the same one), so they are passed around as ClipRef.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sky {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip() = default;
  AudioClip(std::string name, std::vector<int16_t> samples)
      : name_(std::move(name)), samples_(std::move(samples)) {}

  const std::string& name() const { return name_; }
  const std::vector<int16_t>& samples() const { return samples_; }
  size_t sampleCount() const { return samples_.size(); }
  bool empty() const { return samples_.empty(); }
  // Seconds it lasts at normal pitch.
  double length() const { return static_cast<double>(samples_.size()) / kSampleRate; }

 private:
  std::string name_;
  std::vector<int16_t> samples_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace sky
