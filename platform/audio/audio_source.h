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
// A positional source sounds from its object's place in the world (its clip
// follows the object, each one-shot stays where it started); others are flat.
//
// Switching the source off (or its object) stops it; with playOnEnable it starts
// its clip again each time it comes on. A copy (a template's instance) takes the
// settings and starts silent.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/component.h"
#include "platform/fresh.h"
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

  struct Settings {
    ClipRef clip;
    bool loop = false;
    float volume = 1;           // 0..1
    float pitch = 1;            // playback speed (and so pitch), kMinPitch..kMaxPitch
    bool playOnEnable = false;  // plays the clip each time the source comes on
    bool positional = false;    // sounds from its object's place, else the same in both ears
    double glideSeconds = 0;    // a track: switched off (or gone with its scene) it glides out over this
  };

  AudioSource() = default;
  explicit AudioSource(Settings settings);

  const Settings& settings() const { return settings_; }
  // Each setting through its setter below: a volume or pitch out of range is
  // clamped, one that is not a number is reported and the old value kept.
  void setSettings(Settings settings);

  // A new clip stops the old one.
  void setClip(ClipRef clip);
  const ClipRef& clip() const { return settings_.clip; }
  void setLoop(bool loop);
  bool loop() const { return settings_.loop; }
  void setVolume(float volume);
  float volume() const { return settings_.volume; }
  void setPitch(float pitch);
  float pitch() const { return settings_.pitch; }
  void setPlayOnEnable(bool on) { settings_.playOnEnable = on; }
  bool playOnEnable() const { return settings_.playOnEnable; }
  void setPositional(bool on);
  bool positional() const { return settings_.positional; }

  // Plays the clip from its start. Refused, with a warning, while switched off or without a clip.
  void play();
  // Holds the clip and the one-shots sounding now; resume() carries them on.
  void pause();
  void resume();
  // Stops the clip and every one-shot.
  void stop();
  // The clip glides up from silence over `seconds`: resumed where it was held,
  // else played from its start. fadeOut glides it down and holds it (the source
  // counts it as paused at once); a source destroyed meanwhile still finishes
  // the fade, so a track ends softly with its scene.
  void fadeIn(double seconds);
  void fadeOut(double seconds);
  // Plays `clip` over whatever is sounding, at volume times `volumeScale` (0..1).
  void playOneShot(const ClipRef& clip, float volumeScale = 1);

  // The clip is sounding (not paused).
  bool isPlaying() const { return state_->clip == Play::Playing; }
  // The clip or a one-shot is held by pause().
  bool isPaused() const;
  // Seconds into the clip (of the clip's own length).
  double playbackPosition() const { return state_->position; }

  int oneShotsStarted() const { return state_->oneShotsStarted; }
  int oneShotsPlaying() const { return state_->oneShotCount; }
  // The latest one-shot, or null before the first.
  const OneShot* lastOneShot() const;
  // The latest ones (up to kOneShotRecord), oldest first.
  std::vector<OneShot> recentOneShots() const;

  // It has an OpenAL source of its own (it played a clip on an open device).
  bool hasChannel() const { return state_->channel >= 0; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  static inline uint32_t lastId_ = 0;

  enum class Play { Stopped, Playing, Paused };
  struct Sounding {
    double secondsLeft = 0;  // of the clip's own length
    bool paused = false;
  };
  struct State {
    Play clip = Play::Stopped;
    double position = 0;
    std::array<Sounding, kMaxOneShots> oneShots{};
    int oneShotCount = 0;
    std::array<OneShot, kOneShotRecord> record{};
    int oneShotsStarted = 0;
    uint32_t id = ++lastId_;  // marks its one-shots on the device's shared channels
    Handle<AudioDevice> device;
    bool lookedForDevice = false;
    int channel = -1;
  };

  AudioDevice* device();
  std::optional<glm::vec3> place() const;
  bool mayPlay(const char* what) const;
  void advance(double seconds);

  Settings settings_;
  Fresh<State> state_;
};

}  // namespace sky
