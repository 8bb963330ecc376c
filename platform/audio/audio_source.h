#pragma once
// A sound emitter on an object: one clip (looping or not) with volume and pitch,
// plus any number of overlapping one-shots.
//
// The source keeps its own account of what is playing, so the game (and its
// tests) can ask without a sound output: a clip that does not loop stops
// counting as playing once its length has passed, one-shots likewise. That clock
// runs on real time, times the pitch, as the sound itself does: slow motion does
// not slow sounds down, and the game pauses its sources itself for its pause
// dialog. pause() holds the clock; so does a suspended device (window focus lost).
//
// Switching the source off (or its object) stops it; with playOnEnable it starts
// its clip again each time it comes on.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/handle.h"

namespace sky {

class AudioDevice;

class AudioSource : public Component {
 public:
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 3.0f;
  static constexpr int kMaxOneShots = 16;   // sounding at once per source; the one nearest its end gives way
  static constexpr int kOneShotRecord = 8;  // the latest one-shots remembered

  struct OneShot {
    ClipRef clip;
    float volumeScale = 1;
    double startedAt = 0;  // unscaled engine seconds
  };

  AudioSource() = default;
  explicit AudioSource(ClipRef clip, bool loop = false) : clip_(std::move(clip)), loop_(loop) {}
  // A copy takes the settings; it starts silent.
  AudioSource(const AudioSource& other);

  // A new clip stops the old one.
  void setClip(ClipRef clip);
  const ClipRef& clip() const { return clip_; }
  void setLoop(bool loop);
  bool loop() const { return loop_; }
  // 0..1; values outside are clamped.
  void setVolume(float volume);
  float volume() const { return volume_; }
  // Playback speed (and so pitch), kMinPitch..kMaxPitch; values outside are clamped.
  void setPitch(float pitch);
  float pitch() const { return pitch_; }
  void setPlayOnEnable(bool on) { playOnEnable_ = on; }
  bool playOnEnable() const { return playOnEnable_; }

  // Plays the clip from its start. Refused, with a warning, while switched off or without a clip.
  void play();
  // Holds the clip and the one-shots sounding now; resume() carries them on.
  void pause();
  void resume();
  // Stops the clip and every one-shot.
  void stop();
  // Plays `clip` over whatever is sounding, at volume times `volumeScale` (0..1).
  void playOneShot(ClipRef clip, float volumeScale = 1);

  // The clip is sounding (not paused).
  bool isPlaying() const { return clipState_ == State::Playing; }
  // The clip or a one-shot is held by pause().
  bool isPaused() const;
  // Seconds into the clip (of the clip's own length).
  double playbackPosition() const { return position_; }

  int oneShotsStarted() const { return oneShotsStarted_; }
  int oneShotsPlaying() const { return oneShotCount_; }
  // The latest one-shot, or null before the first.
  const OneShot* lastOneShot() const;
  // The latest ones (up to kOneShotRecord), oldest first.
  std::vector<OneShot> recentOneShots() const;

  // It has an OpenAL source of its own (it played a clip on an open device).
  bool hasChannel() const { return channel_ >= 0; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  enum class State { Stopped, Playing, Paused };
  struct Sounding {
    double secondsLeft = 0;  // of the clip's own length
    bool paused = false;
  };

  AudioDevice* device();
  bool mayPlay(const char* what) const;
  void advance(double seconds);
  void clearOneShots();

  static inline uint32_t lastId_ = 0;

  ClipRef clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  bool playOnEnable_ = false;

  State clipState_ = State::Stopped;
  double position_ = 0;
  std::array<Sounding, kMaxOneShots> oneShots_{};
  int oneShotCount_ = 0;
  std::array<OneShot, kOneShotRecord> record_{};
  int oneShotsStarted_ = 0;

  uint32_t id_ = ++lastId_;  // marks its one-shots on the device's shared channels
  Handle<AudioDevice> device_;
  bool lookedForDevice_ = false;
  int channel_ = -1;
};

}  // namespace sky
