/*
 * Plays clips through OpenAL on two sets of channels that share one context, one clip-to-buffer
 * cache and one listener view. Calls on a source's own channel go through own(), which turns the
 * index into a Channel and makes the context current; one-shot calls bind the context and search
 * the pool by owner id. A channel keeps the wanted play state apart from OpenAL's actual one, so a
 * suspend can hold everything and a resume restarts just what should sound. Fades are stored on
 * the channel and move in stepFades, which draw runs and which also frees channels closed in
 * mid-fade.
 */
#include "platform/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#if defined(__unix__)
#include <unistd.h>
#endif

#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace sky {
namespace {

// What is wanted of a channel, not what OpenAL reports: one that ran out on its own, or waits out
// a suspend, can still be Playing here.
enum class Play { Stopped, Playing, Paused };

struct Channel {
  ALuint source = 0;
  bool inUse = false;  // a source's own channel: handed out
  Play state = Play::Stopped;
  uint32_t owner = 0;                          // one-shots: the source that played it
  float scale = 1;                             // one-shots: multiplies the owner's volume
  uint64_t started = 0;                        // one-shots: order of starting, the oldest gives way
  std::optional<glm::vec3> at = std::nullopt;  // where in the world it sounds; none: flat
  // A source's own channel sounds at gain * fade: a volume of 0.5 at fade 0.4 gives OpenAL 0.2.
  float gain = 1;                              // as the source asks
  float fade = 1;                              // multiplies the gain while fading, 0..1
  float fadeRate = 0;                          // per second: up, down, or 0 when not fading
  bool pauseAfterFade = false;
  bool closing = false;  // closed by its source while fading down, freed once silent
};

constexpr int kMaxLoggedErrors = 5;

// What the sound back-ends print straight to the error stream while a device
// opens (ALSA's library, OpenAL's own log) goes to the game's log as debug
// lines instead: a machine without sound gets one line of ours, not a dozen of
// theirs.
class BackendChatter {
 public:
  BackendChatter() {
#if defined(__unix__)
    std::fflush(stderr);
    file_ = std::tmpfile();
    saved_ = file_ ? dup(STDERR_FILENO) : -1;
    if (saved_ < 0 || dup2(fileno(file_), STDERR_FILENO) < 0) restore();
#endif
  }
  ~BackendChatter() {
    // The real stream comes back before anything is logged, or a logger writing to stderr would
    // write into the file being read.
    restore();
    if (!file_) return;
    std::rewind(file_);
    char line[512];
    while (std::fgets(line, sizeof line, file_)) {
      std::string text(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (!text.empty()) log::debug("Audio back-end: {}", text);
    }
    std::fclose(file_);
  }
  BackendChatter(const BackendChatter&) = delete;
  BackendChatter& operator=(const BackendChatter&) = delete;

 private:
  void restore() {
#if defined(__unix__)
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
#endif
  }
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

// OpenAL Soft prints its errors to the error stream unless told otherwise. A
// player who chose its log level or file sees what they asked for; otherwise it
// is quiet, and what a back-end prints while opening is routed to our log.
bool playerChoseOpenAlLog() { return std::getenv("ALSOFT_LOGLEVEL") || std::getenv("ALSOFT_LOGFILE"); }

}  // namespace

struct AudioDevice::Backend {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // Channels are known by index outside. The vector can grow in openChannel, so a Channel pointer
  // or reference must not be kept across that call.
  std::vector<Channel> channels;  // sources' own, reused once closed
  std::vector<int> freeChannels;
  std::vector<Channel> pool;  // one-shots
  struct Buffer {
    ALuint id = 0;
    ClipRef clip;  // keeps the samples' owner alive as long as the buffer
  };
  // Keyed by the clip's address, which stays unique because the Buffer holds the clip. Entries
  // last until the device is destroyed, so a replay needs no second upload.
  std::unordered_map<const AudioClip*, Buffer> buffers;
  uint64_t starts = 0;
  int errorsLogged = 0;
  LPALCDEVICEPAUSESOFT pauseDevice = nullptr;
  LPALCDEVICERESUMESOFT resumeDevice = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  glm::mat4 listener{1.0f};

  // Several devices may live at once (tests); OpenAL talks to the current context.
  void bind() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }

  // alGetError returns and clears a recorded error, so a check answers for the OpenAL calls since
  // the previous check, not just for the line above it.
  bool check(const char* what) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    if (errorsLogged < kMaxLoggedErrors) {
      ++errorsLogged;
      log::warn("Audio: OpenAL error 0x{:x} while {}{}", error, what,
                errorsLogged == kMaxLoggedErrors ? " (further errors not logged)" : "");
    }
    return false;
  }

  ALuint makeSource() {
    ALuint id = 0;
    alGenSources(1, &id);
    if (!check("making a source")) return 0;
    // Every source is placed relative to an unmoving listener: positional ones
    // in the camera's eye space, flat ones on the listener with no falloff.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    // Between these two distances the gain of a positional source is 10 / distance: 0.5 at 20
    // units, 0.025 at 400, and no lower beyond that.
    alSourcef(id, AL_REFERENCE_DISTANCE, kFullVolumeDistance);
    alSourcef(id, AL_MAX_DISTANCE, kFarthestDistance);
    place(Channel{id});
    return id;
  }

  // A device with no output that mixes in stereo 16-bit only when asked.
  void openMixOnly() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !renderSamples) return;
    device = open(nullptr);
    if (!device) return;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 AudioClip::kSampleRate,
                                 0};
    context = alcCreateContext(device, attributes);
  }

  void place(const Channel& c) const {
    // The 1.0 in w lets the view's translation count. With the camera at (0, 0, 5) looking down
    // -Z, a sound at the origin gets (0, 0, -5), straight ahead.
    const glm::vec3 eye = c.at ? glm::vec3(listener * glm::vec4(*c.at, 1.0f)) : glm::vec3(0.0f);
    alSource3f(c.source, AL_POSITION, eye.x, eye.y, eye.z);
    alSourcef(c.source, AL_ROLLOFF_FACTOR, c.at ? 1.0f : 0.0f);
  }

  ALuint bufferFor(const ClipRef& clip) {
    auto it = buffers.find(clip.get());
    if (it != buffers.end()) return it->second.id;
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (!check("making a buffer")) return 0;
    // Mono, because OpenAL gives a position only to single-channel buffers.
    alBufferData(id, AL_FORMAT_MONO16, clip->samples().data(),
                 static_cast<ALsizei>(clip->samples().size() * sizeof(int16_t)), AudioClip::kSampleRate);
    if (!check("uploading a clip")) {
      alDeleteBuffers(1, &id);
      return 0;
    }
    buffers.emplace(clip.get(), Buffer{id, clip});
    return id;
  }

  static ALint alState(const Channel& c) {
    ALint state = AL_STOPPED;
    alGetSourcei(c.source, AL_SOURCE_STATE, &state);
    return state;
  }

  // Points the channel at the clip and starts it (or, while suspended, leaves it
  // ready to start on resume).
  void start(Channel& c, const ClipRef& clip, bool loop, float gain, float pitch, bool suspended) {
    const ALuint buffer = bufferFor(clip);
    // OpenAL refuses a new buffer on a source that is playing or paused, so the rewind has to come
    // first.
    alSourceRewind(c.source);
    alSourcei(c.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(c.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    c.gain = gain;
    // A new start drops the fade of the last sound; otherwise a channel that had glided to silence
    // would begin at fade 0.
    c.fade = 1;
    c.fadeRate = 0;
    alSourcef(c.source, AL_GAIN, gain);
    alSourcef(c.source, AL_PITCH, pitch);
    place(c);
    if (!suspended) alSourcePlay(c.source);
    // Buffer 0 means the clip could not be uploaded. The channel then counts as stopped, so a
    // later device resume does not try to play it.
    c.state = buffer ? Play::Playing : Play::Stopped;
    check("starting a sound");
  }

  void pause(Channel& c) {
    if (c.state != Play::Playing) return;
    c.state = Play::Paused;
    alSourcePause(c.source);
  }
  // A channel gliding down to a hold turns round where it is (rate -2 becomes 2); one already held
  // at silence gets its full gain back; one paused without a fade just carries on. Only a Paused
  // channel needs OpenAL told to play.
  void resume(Channel& c, bool suspended) {
    if (c.fadeRate < 0 && c.pauseAfterFade) {
      c.fadeRate = -c.fadeRate;  // carried on while gliding out to a hold: it glides back up
    } else if (c.state == Play::Paused && c.fade <= 0) {
      c.fade = 1;  // held at the end of a glide out: carries on at its own volume
      c.fadeRate = 0;
      alSourcef(c.source, AL_GAIN, c.gain);
    }
    if (c.state != Play::Paused) return;
    c.state = Play::Playing;
    if (!suspended) alSourcePlay(c.source);
  }
  void stop(Channel& c) {
    if (c.state == Play::Stopped) return;
    c.state = Play::Stopped;
    alSourceStop(c.source);
  }

  // Resets everything but the OpenAL source, so the next owner inherits no fade, place or state.
  // An index must enter the free list once, or two sources would share a channel; callers ensure
  // this by freeing only channels that are in use.
  void free(Channel& c, int index) {
    alSourceStop(c.source);
    alSourcei(c.source, AL_BUFFER, 0);
    c = Channel{c.source};
    place(c);
    freeChannels.push_back(index);
  }

  // A source's own channel, bound for OpenAL calls; null for a stale index.
  Channel* own(int index) {
    if (index < 0 || static_cast<size_t>(index) >= channels.size()) return nullptr;
    Channel& c = channels[static_cast<size_t>(index)];
    if (!c.inUse || c.closing) return nullptr;
    bind();
    return &c;
  }

  template <class Fn>
  void forEachSource(Fn&& fn) {
    for (Channel& c : channels)
      if (c.inUse) fn(c);
    for (Channel& c : pool) fn(c);
  }
};

AudioDevice::AudioDevice() : AudioDevice(Settings{}) {}

// A failed open leaves al_ null, which is what the later calls test; it is set last, once the
// context and the pool are ready.
AudioDevice::AudioDevice(Settings settings) : settings_(std::move(settings)) {
  if (settings_.silent) {
    log::info("Audio: silent by request");
    return;
  }
  const char* wanted = settings_.deviceName.empty() ? nullptr : settings_.deviceName.c_str();
  auto backend = std::make_unique<Backend>();
  {
    // Lives only inside this block, so the error stream is restored before the warnings below are
    // logged.
    std::optional<BackendChatter> chatter;
    if (!playerChoseOpenAlLog()) {
#if defined(__unix__)
      setenv("ALSOFT_LOGLEVEL", "0", 0);
#endif
      chatter.emplace();
    }
    if (settings_.mixOnly)
      backend->openMixOnly();
    else
      backend->device = alcOpenDevice(wanted);
    if (backend->device && !backend->context) backend->context = alcCreateContext(backend->device, nullptr);
  }
  if (!backend->device) {
    log::warn("Audio: could not open the sound output '{}'; the game runs silent",
              wanted ? wanted : "default");
    return;
  }
  // Backend has no destructor to release its raw handles, so a failure here closes them by hand,
  // context before device.
  if (!backend->context || !alcMakeContextCurrent(backend->context)) {
    log::warn("Audio: the sound output opened but OpenAL would not start on it; the game runs silent");
    if (backend->context) alcDestroyContext(backend->context);
    alcCloseDevice(backend->device);
    return;
  }
  alGetError();
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  if (alcIsExtensionPresent(backend->device, "ALC_SOFT_pause_device")) {
    backend->pauseDevice =
        reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(backend->device, "alcDevicePauseSOFT"));
    backend->resumeDevice =
        reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(backend->device, "alcDeviceResumeSOFT"));
  }
  // A setting of 0 or less still asks for one channel. If OpenAL runs out of sources the pool is
  // just smaller, and playOneShot returns early on an empty one.
  for (int i = 0; i < std::max(settings_.oneShotChannels, 1); ++i) {
    const ALuint source = backend->makeSource();
    if (!source) break;
    backend->pool.push_back(Channel{source});
  }
  if (const ALCchar* name = alcGetString(backend->device, ALC_DEVICE_SPECIFIER)) openedName_ = name;
  al_ = std::move(backend);
  log::info("Audio: playing on '{}'", openedName_);
}

AudioDevice::~AudioDevice() {
  if (!al_) return;
  al_->bind();
  // Sources go before buffers, since OpenAL will not delete a buffer that is still attached to a
  // source.
  for (Channel& c : al_->channels)
    if (c.source) alDeleteSources(1, &c.source);
  for (Channel& c : al_->pool) alDeleteSources(1, &c.source);
  for (auto& [clip, buffer] : al_->buffers) alDeleteBuffers(1, &buffer.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(al_->context);
  alcCloseDevice(al_->device);
}

bool AudioDevice::isOpen() const { return al_ != nullptr; }

void AudioDevice::setMuted(bool muted) {
  muted_ = muted;
  applyListenerGain();
}

void AudioDevice::setMasterVolume(float volume) {
  // Values out of range are clamped, 1.7 to 1. NaN and infinity give full volume; clamp alone
  // would let NaN through.
  masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  applyListenerGain();
}

void AudioDevice::applyListenerGain() {
  if (!al_) return;
  al_->bind();
  alListenerf(AL_GAIN, muted_ ? 0.0f : masterVolume_);
}

void AudioDevice::suspend() {
  if (suspended_) return;
  suspended_ = true;
  if (!al_) return;
  al_->bind();
  al_->forEachSource([](Channel& c) {
    if (c.state != Play::Playing) return;
    // Must be settled now: alSourcePlay restarts a stopped source, so a finished sound left as
    // Playing would be heard again from its beginning on resume.
    if (Backend::alState(c) == AL_STOPPED)
      c.state = Play::Stopped;  // ran out on its own
    else
      alSourcePause(c.source);
  });
  if (al_->pauseDevice) al_->pauseDevice(al_->device);
}

void AudioDevice::resume() {
  if (!suspended_) return;
  suspended_ = false;
  if (!al_) return;
  al_->bind();
  if (al_->resumeDevice) al_->resumeDevice(al_->device);
  // Whatever was sounding carries on; whatever was started meanwhile starts now.
  al_->forEachSource([](Channel& c) {
    // Channels paused or stopped during the suspend are no longer Playing, so they stay as they
    // were left.
    if (c.state == Play::Playing) alSourcePlay(c.source);
  });
}

AudioDevice::Counts AudioDevice::counts() const {
  Counts counts;
  if (!al_) return counts;
  al_->bind();
  counts.buffers = static_cast<int>(al_->buffers.size());
  al_->forEachSource([&](Channel& c) {
    ++counts.sources;
    const ALint state = Backend::alState(c);
    if (state == AL_PLAYING) ++counts.playing;
    if (state == AL_PAUSED) ++counts.paused;
  });
  return counts;
}

void AudioDevice::setListener(const glm::mat4& view) {
  if (!al_) return;
  al_->bind();
  // OpenAL holds positions in eye space, so a new view makes those of positional channels stale.
  // Flat ones do not depend on it.
  al_->listener = view;
  al_->forEachSource([&](Channel& c) {
    if (c.at) al_->place(c);
  });
}

void AudioDevice::draw(Engine& engine) {
  // Unscaled time keeps a fade at its real length when game time slows or stops. Without a
  // renderer or an active camera the last view stays in force.
  stepFades(engine.time().unscaledDeltaTime);
  if (const Renderer* renderer = engine.service<Renderer>())
    if (const Camera* camera = renderer->activeCamera()) setListener(camera->view());
}

std::vector<int16_t> AudioDevice::render(int frames) {
  if (!al_ || !al_->renderSamples || frames <= 0) return {};
  al_->bind();
  std::vector<int16_t> mix(static_cast<size_t>(frames) * 2);
  al_->renderSamples(al_->device, mix.data(), frames);
  return mix;
}

int AudioDevice::openChannel() {
  if (!al_) return -1;
  al_->bind();
  if (!al_->freeChannels.empty()) {
    const int index = al_->freeChannels.back();
    al_->freeChannels.pop_back();
    al_->channels[static_cast<size_t>(index)].inUse = true;
    return index;
  }
  const ALuint source = al_->makeSource();
  if (!source) return -1;
  al_->channels.push_back(Channel{source, true});
  return static_cast<int>(al_->channels.size() - 1);
}

void AudioDevice::closeChannel(int channel) {
  Channel* c = al_ ? al_->own(channel) : nullptr;
  if (!c) return;
  // A sound on its way out keeps its channel until stepFades brings it to silence and frees it.
  // Meanwhile own() refuses the index, so its former source can no longer change it.
  if (c->fadeRate < 0 && c->state == Play::Playing) {
    c->closing = true;
    c->pauseAfterFade = false;
    return;
  }
  al_->free(*c, channel);
}

void AudioDevice::fadeInChannel(int channel, double seconds) {
  Channel* c = al_ ? al_->own(channel) : nullptr;
  if (!c || seconds <= 0) return;
  // A channel caught at 0.4 on its way down climbs from 0.4: with 2 seconds the rate is 0.5, and
  // it is full after 1.2 seconds.
  if (c->fadeRate == 0 && c->fade >= 1) c->fade = 0;  // from silence, unless already fading down
  c->fadeRate = static_cast<float>(1 / seconds);
  alSourcef(c->source, AL_GAIN, c->gain * c->fade);
}

void AudioDevice::fadeOutChannel(int channel, double seconds, bool thenPause) {
  Channel* c = al_ ? al_->own(channel) : nullptr;
  if (!c || c->state != Play::Playing) return;
  if (seconds <= 0) {
    thenPause ? al_->pause(*c) : al_->stop(*c);
    return;
  }
  c->fadeRate = static_cast<float>(-1 / seconds);
  c->pauseAfterFade = thenPause;
}

void AudioDevice::stepFades(double seconds) {
  // Fades stand still during a suspend, so a glide goes on from the level where it was held.
  if (!al_ || suspended_) return;
  al_->bind();
  for (size_t i = 0; i < al_->channels.size(); ++i) {
    Channel& c = al_->channels[i];
    if (!c.inUse || c.fadeRate == 0) continue;
    c.fade = std::clamp(c.fade + c.fadeRate * static_cast<float>(seconds), 0.0f, 1.0f);
    alSourcef(c.source, AL_GAIN, c.gain * c.fade);
    if (c.fade >= 1 && c.fadeRate > 0) c.fadeRate = 0;
    // A rising fade can still be at 0 after a frame of no length, so the rate is tested too. Past
    // this line the channel has reached silence on its way down.
    if (c.fade > 0 || c.fadeRate > 0) continue;
    c.fadeRate = 0;
    if (c.closing)
      al_->free(c, static_cast<int>(i));
    else if (c.pauseAfterFade)
      al_->pause(c);
    else
      al_->stop(c);
  }
}

void AudioDevice::startChannel(int channel, const ClipRef& clip, bool loop, float gain, float pitch) {
  if (Channel* c = al_ ? al_->own(channel) : nullptr; c && clip)
    al_->start(*c, clip, loop, gain, pitch, suspended_);
}

void AudioDevice::pauseChannel(int channel) {
  if (Channel* c = al_ ? al_->own(channel) : nullptr) al_->pause(*c);
}

void AudioDevice::resumeChannel(int channel) {
  if (Channel* c = al_ ? al_->own(channel) : nullptr) al_->resume(*c, suspended_);
}

void AudioDevice::stopChannel(int channel) {
  Channel* c = al_ ? al_->own(channel) : nullptr;
  if (!c) return;
  // AudioSource::onDisable starts a fade and then stops, and relies on the stop leaving that fade
  // to run out.
  if (c->fadeRate < 0 && c->state == Play::Playing)
    c->pauseAfterFade = false;  // already on its way out: it ends when silent, without a click
  else
    al_->stop(*c);
}

void AudioDevice::setChannelGain(int channel, float gain) {
  if (Channel* c = al_ ? al_->own(channel) : nullptr) {
    c->gain = gain;
    alSourcef(c->source, AL_GAIN, gain * c->fade);
  }
}

void AudioDevice::setChannelPitch(int channel, float pitch) {
  if (Channel* c = al_ ? al_->own(channel) : nullptr) alSourcef(c->source, AL_PITCH, pitch);
}

void AudioDevice::setChannelLoop(int channel, bool loop) {
  if (Channel* c = al_ ? al_->own(channel) : nullptr)
    alSourcei(c->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioDevice::placeChannel(int channel, const std::optional<glm::vec3>& at) {
  if (Channel* c = al_ ? al_->own(channel) : nullptr) {
    c->at = at;
    al_->place(*c);
  }
}

void AudioDevice::playOneShot(uint32_t owner, const ClipRef& clip, float gain, float scale, float pitch,
                              const std::optional<glm::vec3>& at) {
  if (!al_ || al_->pool.empty() || !clip) return;
  al_->bind();
  // A free channel (never used, or its sound is over), else the oldest one-shot.
  Channel* pick = nullptr;
  for (Channel& c : al_->pool) {
    // The suspend has already marked the sounds that ran out, so until resume a Playing channel is
    // held or waiting to start, and not free.
    if (c.state == Play::Stopped ||
        (c.state == Play::Playing && !suspended_ && Backend::alState(c) == AL_STOPPED)) {
      pick = &c;
      break;
    }
    // With start numbers 7, 4 and 9 all busy, 4 gives way and the new sound gets 10. A paused
    // one-shot can be displaced too.
    if (!pick || c.started < pick->started) pick = &c;
  }
  pick->owner = owner;
  pick->scale = scale;
  pick->started = ++al_->starts;
  pick->at = at;
  al_->start(*pick, clip, false, gain * scale, pitch, suspended_);
}

void AudioDevice::pauseOneShots(uint32_t owner) {
  if (!al_) return;
  al_->bind();
  for (Channel& c : al_->pool)
    if (c.owner == owner) al_->pause(c);
}

void AudioDevice::resumeOneShots(uint32_t owner) {
  if (!al_) return;
  al_->bind();
  for (Channel& c : al_->pool)
    if (c.owner == owner) al_->resume(c, suspended_);
}

void AudioDevice::stopOneShots(uint32_t owner) {
  if (!al_) return;
  al_->bind();
  for (Channel& c : al_->pool)
    if (c.owner == owner) {
      al_->stop(c);
      c.owner = 0;
    }
}

void AudioDevice::setOneShotGain(uint32_t owner, float gain) {
  if (!al_) return;
  al_->bind();
  // At volume 0.5 a one-shot with scale 0.4 gets 0.2. stepFades does not touch the pool, so there
  // is no fade to multiply in.
  for (Channel& c : al_->pool)
    if (c.owner == owner) alSourcef(c.source, AL_GAIN, gain * c.scale);
}

void AudioDevice::setOneShotPitch(uint32_t owner, float pitch) {
  if (!al_) return;
  al_->bind();
  for (Channel& c : al_->pool)
    if (c.owner == owner) alSourcef(c.source, AL_PITCH, pitch);
}

}  // namespace sky
