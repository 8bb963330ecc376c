#pragma once
// The sound output. Opens OpenAL (an output device and a context), turns each
// clip into an OpenAL buffer the first time it is played, and gives sources the
// OpenAL sources they play on: one channel of its own per AudioSource that plays
// a clip, and a small shared pool for overlapping one-shots, where the oldest
// one-shot gives way when all are busy.
//
// The run owns the device and adds it to the engine (remove it, or destroy the
// engine first, before the device goes); sources find it with
// engine().service<AudioDevice>() and hold it by handle.
//
// When no output can be opened, or the settings ask for silence, the device
// says so in one log line and the game runs silent: sources keep their state,
// nothing reaches OpenAL.
//
// Positional sources sound from their place in the world, heard from the
// camera that draws the frame: panned left or right and quieter with distance.
// Music and the interface stay flat, the same in both ears.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/engine.h"
#include "platform/handle.h"

namespace sky {

class AudioSource;

class AudioDevice final : public EngineService, public Referable {
 public:
  struct Settings {
    std::string deviceName;    // empty: the system's default output
    int oneShotChannels = 12;  // one-shots that can sound at once, across all sources
    bool silent = false;       // open nothing (headless runs)
    bool mixOnly = false;      // mix into render() instead of an output (the game's own checks of its mixing)
  };

  // Within this distance a positional sound plays at its full volume; beyond,
  // it halves each time the distance doubles.
  static constexpr float kFullVolumeDistance = 10.0f;
  static constexpr float kFarthestDistance = 400.0f;  // quieter no further than this

  // What OpenAL holds for this device right now.
  struct Counts {
    int sources = 0;  // OpenAL sources made (sources' own channels and the one-shot pool)
    int buffers = 0;  // clips uploaded
    int playing = 0;  // OpenAL sources sounding
    int paused = 0;   // OpenAL sources held
  };

  AudioDevice();
  explicit AudioDevice(Settings settings);
  ~AudioDevice() override;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // An output is open; false means the game runs silent.
  bool isOpen() const;
  // The output as OpenAL names it (empty while silent).
  const std::string& deviceName() const { return openedName_; }

  // Mute keeps everything playing, unheard; the master volume scales all (0..1).
  void setMuted(bool muted);
  bool muted() const { return muted_; }
  void setMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }

  // Window focus lost and regained: every sound holds where it is, then carries
  // on. Sources' clocks hold meanwhile too; sounds started while suspended wait.
  void suspend();
  void resume();
  bool suspended() const { return suspended_; }

  Counts counts() const;

  // Where positional sounds are heard from: a camera's view (world to eye,
  // looking down -Z with +X to the right of the picture).
  void setListener(const glm::mat4& view);
  // Follows the camera that draws the frame, and carries fades on.
  void draw(Engine& engine) override;
  // Carries fades on by `seconds` (the frame's real time).
  void stepFades(double seconds);

  // The next `frames` of the mix, left and right interleaved (mixOnly devices;
  // empty otherwise).
  std::vector<int16_t> render(int frames);

 private:
  friend class AudioSource;
  struct Backend;

  // A source's own channel; -1 when silent or OpenAL has no more sources.
  int openChannel();
  void closeChannel(int channel);
  void startChannel(int channel, const ClipRef& clip, bool loop, float gain, float pitch);
  void pauseChannel(int channel);
  void resumeChannel(int channel);
  void stopChannel(int channel);
  void setChannelGain(int channel, float gain);
  void setChannelPitch(int channel, float pitch);
  void setChannelLoop(int channel, bool loop);
  // Glides the channel's volume up from silence, or down to silence and then
  // holds (pause) or ends it (stop). A channel closed while fading down
  // finishes its fade first: a track does not click off with its scene.
  void fadeInChannel(int channel, double seconds);
  void fadeOutChannel(int channel, double seconds, bool thenPause);
  // A world position makes the channel positional; none makes it flat.
  void placeChannel(int channel, const std::optional<glm::vec3>& at);

  // One-shots on the shared pool, marked with their source's id. The gain is the
  // source's volume, which the one-shot's scale multiplies; `at` places it in the world.
  void playOneShot(uint32_t owner, const ClipRef& clip, float gain, float scale, float pitch,
                   const std::optional<glm::vec3>& at);
  void pauseOneShots(uint32_t owner);
  void resumeOneShots(uint32_t owner);
  void stopOneShots(uint32_t owner);
  void setOneShotGain(uint32_t owner, float gain);
  void setOneShotPitch(uint32_t owner, float pitch);

  void applyListenerGain();

  Settings settings_;
  std::unique_ptr<Backend> al_;
  std::string openedName_;
  bool muted_ = false;
  bool suspended_ = false;
  float masterVolume_ = 1;
};

}  // namespace sky
