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

#include <cstdint>
#include <memory>
#include <string>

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
  };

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

  // One-shots on the shared pool, marked with their source's id. The gain is the
  // source's volume, which the one-shot's scale multiplies.
  void playOneShot(uint32_t owner, const ClipRef& clip, float gain, float scale, float pitch);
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
