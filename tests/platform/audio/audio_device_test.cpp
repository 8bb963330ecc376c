// Sources on a real OpenAL mixer (its null output), and the silent runs when
// there is no output to open.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <span>

#include "platform/audio/sound_library.h"
#include "platform/log.h"
#include "tests/platform/audio/audio_fixture.h"

namespace skytest {
namespace {

using namespace sky;

using AudioDeviceOutput = AudioFixture;

AudioDevice::Settings withPool(int oneShotChannels) {
  AudioDevice::Settings settings;
  settings.oneShotChannels = oneShotChannels;
  return settings;
}

TEST_F(AudioDeviceOutput, PlayingMakesSourcesAndOneBufferPerClip) {
  AudioDevice& d = openDevice(withPool(4));
  ASSERT_TRUE(d.isOpen());
  const AudioDevice::Counts before = d.counts();
  EXPECT_EQ(before.sources, 4);  // the one-shot pool
  EXPECT_EQ(before.buffers, 0);

  const ClipRef music = toneClip(2.0, "music");
  AudioSource& a = source("a", music, true);
  AudioSource& b = source("b", music);
  AudioSource& c = source("c", toneClip(2.0, "other"));
  AudioSource& quiet = source("quiet", music);
  a.play();
  b.play();
  c.play();
  EXPECT_TRUE(a.hasChannel());
  EXPECT_FALSE(quiet.hasChannel());  // a source that never played holds no OpenAL source

  const AudioDevice::Counts after = d.counts();
  EXPECT_EQ(after.sources, 4 + 3);
  EXPECT_EQ(after.buffers, 2);
  EXPECT_EQ(after.playing, 3);
}

TEST_F(AudioDeviceOutput, PauseResumeAndStopReachOpenAL) {
  AudioDevice& d = openDevice();
  AudioSource& s = source("s", toneClip(2.0), true);
  s.play();
  s.playOneShot(toneClip(2.0));
  EXPECT_EQ(d.counts().playing, 2);
  s.pause();
  EXPECT_EQ(d.counts().playing, 0);
  EXPECT_EQ(d.counts().paused, 2);
  s.resume();
  EXPECT_EQ(d.counts().playing, 2);
  s.stop();
  EXPECT_EQ(d.counts().playing, 0);
  EXPECT_EQ(d.counts().paused, 0);
}

TEST_F(AudioDeviceOutput, OneShotsShareThePoolAndTheOldestGivesWay) {
  AudioDevice& d = openDevice(withPool(2));
  AudioSource& first = source("first");
  AudioSource& second = source("second");
  const ClipRef shot = toneClip(2.0);
  first.playOneShot(shot);
  second.playOneShot(shot);
  first.playOneShot(shot);  // takes first's own first one-shot's channel
  EXPECT_EQ(d.counts().sources, 2);
  EXPECT_EQ(d.counts().playing, 2);
  EXPECT_EQ(first.oneShotsPlaying(), 2);  // what the game asked for stays on record

  // Pausing one source holds only its own one-shots.
  first.pause();
  EXPECT_EQ(d.counts().paused, 1);
  EXPECT_EQ(d.counts().playing, 1);
  // The oldest start gives way, here second's own earlier one: first's stays held.
  second.playOneShot(shot);
  EXPECT_EQ(d.counts().paused, 1);
  first.resume();
  EXPECT_EQ(d.counts().playing, 2);
  second.stop();
  EXPECT_EQ(d.counts().playing, 1);
  first.stop();
  EXPECT_EQ(d.counts().playing, 0);
}

TEST_F(AudioDeviceOutput, SuspendHoldsEverySoundAndEveryClock) {
  AudioDevice& d = openDevice();
  AudioSource& music = source("music", toneClip(4.0), true);
  AudioSource& held = source("held", toneClip(4.0));
  music.play();
  held.play();
  held.pause();  // the game's own pause, before the window loses focus
  run(0.25);

  d.suspend();
  EXPECT_EQ(d.counts().playing, 0);
  EXPECT_EQ(d.counts().paused, 2);
  run(1.0);
  EXPECT_DOUBLE_EQ(music.playbackPosition(), 0.25);
  EXPECT_TRUE(music.isPlaying());  // as far as the game is concerned

  AudioSource& late = source("late", toneClip(4.0));
  late.play();  // started while suspended: waits for the focus to come back
  EXPECT_EQ(d.counts().playing, 0);

  d.resume();
  EXPECT_EQ(d.counts().playing, 2);  // music and late
  EXPECT_EQ(d.counts().paused, 1);   // held stays held until the game resumes it
  run(0.25);
  EXPECT_DOUBLE_EQ(music.playbackPosition(), 0.5);
}

TEST_F(AudioDeviceOutput, DestroyedSourceGivesItsChannelBack) {
  AudioDevice& d = openDevice(withPool(1));
  AudioSource& gone = source("gone", toneClip(2.0));
  gone.play();
  engine.scene()->destroy(gone.gameObject());
  run(kAudioFrame);
  EXPECT_EQ(d.counts().playing, 0);
  source("next", toneClip(2.0)).play();
  EXPECT_EQ(d.counts().sources, 2);  // reused, not a new one
  EXPECT_EQ(d.counts().playing, 1);
}

TEST_F(AudioDeviceOutput, SourcesCarryOnSilentlyOnceTheDeviceIsGone) {
  openDevice();
  AudioSource& s = source("s", toneClip(1.0));
  s.play();
  closeDevice();
  s.setVolume(0.5f);
  s.pause();
  s.resume();
  run(0.5);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_DOUBLE_EQ(s.playbackPosition(), 0.5);
}

void shortTone(Synth& s) {
  Tone t;
  t.seconds = 0.1;
  s.tone(t);
}
constexpr SoundRecipe kShortTone{"short_tone", 0.2, false, false, shortTone};

TEST_F(AudioDeviceOutput, APromisedClipIsMadeWhenItFirstReachesTheOutput) {
  openDevice();
  const SoundLibrary library(std::span(&kShortTone, 1));
  const ClipRef clip = library.get("short_tone");
  AudioSource& s = source("speaker", clip);
  EXPECT_FALSE(clip->ready());
  s.play();
  EXPECT_TRUE(clip->ready());
  EXPECT_EQ(device->counts().buffers, 1);
  EXPECT_EQ(device->counts().playing, 1);
}

TEST_F(AudioDeviceOutput, WithoutAnOutputTheGameRunsSilentAndSaysSoOnce) {
  struct Case {
    const char* what;
    AudioDevice::Settings settings;
  };
  const Case cases[] = {
      {"no such output", AudioDevice::Settings{"no such output"}},
      {"silent by request", AudioDevice::Settings{{}, 12, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log::LogCapture capture;
    struct stat before {
    }, after{};
    ASSERT_EQ(fstat(STDERR_FILENO, &before), 0);
    AudioDevice& d = openDevice(c.settings);
    EXPECT_FALSE(d.isOpen());
    // The back-ends' chatter was held aside while opening; the error stream is ours again.
    ASSERT_EQ(fstat(STDERR_FILENO, &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_dev, before.st_dev);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 20; ++i) {
      AudioSource& s = source("speaker", toneClip(1.0));
      s.play();
      s.playOneShot(toneClip(0.5));
      sources.push_back(&s);
    }
    d.suspend();
    d.resume();
    run(0.25);
    for (AudioSource* s : sources) {
      EXPECT_TRUE(s->isPlaying());
      EXPECT_EQ(s->oneShotsPlaying(), 1);
      EXPECT_FALSE(s->hasChannel());
    }
    EXPECT_EQ(d.counts().sources, 0);
    EXPECT_EQ(capture.count("Audio"), 1);
    EXPECT_EQ(capture.count(c.what), 1);
    for (AudioSource* s : sources) engine.scene()->destroy(s->gameObject());
    run(kAudioFrame);
    closeDevice();
  }
}

}  // namespace
}  // namespace skytest
