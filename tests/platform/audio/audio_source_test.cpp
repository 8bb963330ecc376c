// What a source says it is playing, with no sound output at all: the game's
// state (and these tests) rely on it being right on a silent machine.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/log.h"
#include "tests/platform/audio/audio_fixture.h"

namespace skytest {
namespace {

using namespace sky;

using AudioSourceState = AudioFixture;

TEST_F(AudioSourceState, PlayPauseResumeAndStop) {
  AudioSource& s = source("speaker", toneClip(1.0));
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_TRUE(s.isPlaying());
  // Runs 16 frames of 1/64 s, which add up to 0.25 exactly.
  run(0.25);
  EXPECT_DOUBLE_EQ(s.playbackPosition(), 0.25);

  s.pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.isPaused());
  run(0.5);
  EXPECT_DOUBLE_EQ(s.playbackPosition(), 0.25);  // the clock holds

  s.resume();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FALSE(s.isPaused());
  run(0.25);
  EXPECT_DOUBLE_EQ(s.playbackPosition(), 0.5);

  // Calling play on a source that is already playing rewinds it from 0.5 to 0.
  s.play();  // from the start again
  EXPECT_DOUBLE_EQ(s.playbackPosition(), 0);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  s.resume();  // nothing held, nothing to carry on
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceState, ClipThatDoesNotLoopStopsOnceItsLengthHasPassed) {
  AudioSource& once = source("once", toneClip(0.5));
  AudioSource& looped = source("looped", toneClip(0.5), true);
  once.play();
  looped.play();
  // 0.484375 s is 31 frames of 1/64 s; the 32nd brings the clock to 0.5, the clip's length.
  run(0.484375);  // one frame short
  EXPECT_TRUE(once.isPlaying());
  run(kAudioFrame);
  EXPECT_FALSE(once.isPlaying());
  // A clip that ran out reports position 0, not its length.
  EXPECT_DOUBLE_EQ(once.playbackPosition(), 0);

  run(0.75);
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_DOUBLE_EQ(looped.playbackPosition(), 0.25);  // 1.25 s into a 0.5 s loop

  // The loop stands at 0.25, so 15 more frames bring it to 0.484375 and the 16th ends it at 0.5.
  // Clearing the loop flag must not cut the sound short at once.
  looped.setLoop(false);  // plays out the round it is in
  run(0.234375);
  EXPECT_TRUE(looped.isPlaying());
  run(kAudioFrame);
  EXPECT_FALSE(looped.isPlaying());
}

TEST_F(AudioSourceState, ClockRunsOnRealTimeTimesThePitch) {
  struct Case {
    const char* what;
    double timeScale;
    float pitch;
    double expected;  // position after half a real second
  };
  // The clock moves by real frame time times pitch: 32 frames of 1/64 s at pitch 2 give 1.0, at
  // pitch 0.5 they give 0.25. The time scale is left out of it.
  const Case cases[] = {
      {"normal", 1, 1, 0.5},
      {"slow motion leaves sound alone", 0.3, 1, 0.5},
      {"the game's pause leaves sound alone", 0.00001, 1, 0.5},
      {"double pitch plays twice as fast", 1, 2, 1.0},
      {"low pitch plays slower", 1, 0.5f, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.setTimeScale(c.timeScale);
    // Two seconds are long enough that even the double pitch case, which reaches 1.0, doesn't run
    // into the end of the clip.
    AudioSource& s = source(c.what, toneClip(2.0));
    s.setPitch(c.pitch);
    s.play();
    run(0.5);
    EXPECT_DOUBLE_EQ(s.playbackPosition(), c.expected);
  }
}

TEST_F(AudioSourceState, VolumeAndPitchStayInTheirRanges) {
  AudioSource& s = source();
  // One given value goes to both setters, which shows where the ranges differ: 1.7 is cut to 1 as
  // a volume but kept as a pitch.
  struct Case {
    float given, volume, pitch;
  };
  const Case cases[] = {
      {-0.5f, 0, AudioSource::kMinPitch},
      {0, 0, AudioSource::kMinPitch},
      {0.3f, 0.3f, 0.3f},
      {1, 1, 1},
      {1.7f, 1, 1.7f},
      {5, 1, AudioSource::kMaxPitch},
  };
  for (const Case& c : cases) {
    s.setVolume(c.given);
    s.setPitch(c.given);
    EXPECT_FLOAT_EQ(s.volume(), c.volume) << c.given;
    EXPECT_FLOAT_EQ(s.pitch(), c.pitch) << c.given;
  }

  // Capture starts after the loop, so the counts below cover only what follows. A volume that is
  // not a number is dropped with a warning and the earlier 0.4 stays.
  log::LogCapture capture;
  s.setVolume(0.4f);
  s.setVolume(std::numeric_limits<float>::quiet_NaN());
  s.setPitch(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(s.volume(), 0.4f);
  EXPECT_FLOAT_EQ(s.pitch(), AudioSource::kMaxPitch);
  EXPECT_EQ(capture.count("volume", log::Level::Warn), 1);
  EXPECT_EQ(capture.count("pitch", log::Level::Warn), 1);

  // Settings given whole are held to the same ranges.
  AudioSource& clamped = engine.scene()->create("clamped").add<AudioSource>(
      AudioSource::Settings{.clip = nullptr, .volume = 1.5f, .pitch = 0});
  EXPECT_FLOAT_EQ(clamped.volume(), 1);
  EXPECT_FLOAT_EQ(clamped.pitch(), AudioSource::kMinPitch);
  AudioSource& unknown = engine.scene()->create("unknown").add<AudioSource>(
      AudioSource::Settings{.clip = nullptr, .volume = std::numeric_limits<float>::quiet_NaN()});
  // With no earlier value to fall back on, a volume that is not a number becomes 1.
  EXPECT_FLOAT_EQ(unknown.volume(), 1);
  // One warning came from the setter and one from the settings of "unknown"; the 1.5 given to
  // "clamped" was cut to 1 without adding any.
  EXPECT_EQ(capture.count("volume", log::Level::Warn), 2);
}

TEST_F(AudioSourceState, OneShotsOverlapEachEndingAfterItsOwnLength) {
  AudioSource& s = source("gun", toneClip(2.0), true);
  const ClipRef shortShot = toneClip(0.25, "short");
  const ClipRef longShot = toneClip(0.5, "long");
  s.play();
  s.playOneShot(shortShot, 0.5f);
  s.playOneShot(longShot, 1.5f);
  // A negative scale is clamped to 0, yet the one-shot still counts as started and playing.
  s.playOneShot(longShot, -1);
  EXPECT_EQ(s.oneShotsPlaying(), 3);
  EXPECT_EQ(s.oneShotsStarted(), 3);
  ASSERT_NE(s.lastOneShot(), nullptr);
  EXPECT_EQ(s.lastOneShot()->clip, longShot);

  // The short shot ends here, while both long ones are halfway through their 0.5 s.
  run(0.25);
  EXPECT_EQ(s.oneShotsPlaying(), 2);
  s.pause();  // holds the one-shots too
  // A full second would outlast both long shots if their clocks ran on during the pause. They
  // still have 0.25 s left, which the run after resume uses up.
  run(1.0);
  EXPECT_EQ(s.oneShotsPlaying(), 2);
  s.resume();
  run(0.25);
  EXPECT_EQ(s.oneShotsPlaying(), 0);
  EXPECT_TRUE(s.isPlaying());  // the clip goes on under them

  // The record still lists one-shots that have finished, in the order they were started.
  const auto recent = s.recentOneShots();
  ASSERT_EQ(recent.size(), 3u);
  EXPECT_EQ(recent[0].clip, shortShot);
  EXPECT_FLOAT_EQ(recent[0].volumeScale, 0.5f);
  EXPECT_FLOAT_EQ(recent[1].volumeScale, 1);  // clamped
  EXPECT_FLOAT_EQ(recent[2].volumeScale, 0);

  s.playOneShot(longShot);
  s.stop();  // stops the one-shots as well
  EXPECT_EQ(s.oneShotsPlaying(), 0);
  // A running total: the three earlier shots plus this one, not reset by stop.
  EXPECT_EQ(s.oneShotsStarted(), 4);
}

TEST_F(AudioSourceState, RecordKeepsTheLatestOneShotsOldestFirstAndOnlySoManySound) {
  AudioSource& s = source();
  const ClipRef shot = toneClip(1.0);
  // Four more than can sound at once, so shots 0 to 3 have to give way to the last four.
  const int count = AudioSource::kMaxOneShots + 4;
  for (int i = 0; i < count; ++i) {
    // Each shot's volume scale is its index over count, which marks it so that the record below
    // can be checked shot by shot.
    s.playOneShot(shot, static_cast<float>(i) / count);
    run(kAudioFrame);
  }
  EXPECT_EQ(s.oneShotsStarted(), count);
  EXPECT_EQ(s.oneShotsPlaying(), AudioSource::kMaxOneShots);
  const auto recent = s.recentOneShots();
  ASSERT_EQ(recent.size(), static_cast<size_t>(AudioSource::kOneShotRecord));
  // The record holds the last kOneShotRecord shots, so entry 0 must be shot number count -
  // kOneShotRecord and the final entry shot number count - 1.
  for (size_t i = 0; i < recent.size(); ++i)
    EXPECT_FLOAT_EQ(recent[i].volumeScale,
                    static_cast<float>(count - AudioSource::kOneShotRecord + static_cast<int>(i)) / count);
  EXPECT_LT(recent.front().startedAt, recent.back().startedAt);
  // The oldest gave way: when the first four would have ended, all that sound still do.
  run(1.0 - static_cast<double>(count) * kAudioFrame);
  EXPECT_EQ(s.oneShotsPlaying(), AudioSource::kMaxOneShots);
  // Shot i starts at frame i and lasts 64 frames, so it ends at frame 64 + i. The clock stands at
  // frame 64 here; seven more frames reach 71, which ends shots 4, 5, 6 and 7.
  run(7 * kAudioFrame);  // the next four were started a frame apart
  EXPECT_EQ(s.oneShotsPlaying(), AudioSource::kMaxOneShots - 4);
}

TEST_F(AudioSourceState, PlayIsRefusedWithOneWarningWhenItCannotPlay) {
  // A clip object that holds no sound, as opposed to the null reference of the case before it.
  const std::shared_ptr<const AudioClip> empty = std::make_shared<const AudioClip>();
  struct Case {
    const char* what;
    ClipRef clip;
    bool objectOn, sourceOn;
  };
  // Each case has just one thing wrong, so a refusal can only come from that. The text also names
  // the object, and the warning has to contain it.
  const Case cases[] = {
      {"no clip", nullptr, true, true},
      {"empty clip", empty, true, true},
      {"object switched off", toneClip(1), false, true},
      {"source disabled", toneClip(1), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioSource& s = source(c.what, c.clip);
    s.gameObject().setActive(c.objectOn);
    s.setEnabled(c.sourceOn);
    // Made after the object and source are switched off, so the single line expected below can
    // only come from play.
    log::LogCapture capture;
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(capture.count(c.what, log::Level::Warn), 1);
    EXPECT_EQ(capture.lines().size(), 1u);
  }
  log::LogCapture capture;
  AudioSource& s = source("one-shot without a clip");
  s.playOneShot(nullptr);
  // A refused one-shot is left out of the running total.
  EXPECT_EQ(s.oneShotsStarted(), 0);
  EXPECT_EQ(capture.count("one-shot without a clip", log::Level::Warn), 1);
}

TEST_F(AudioSourceState, SwitchingOffStopsAndPlayOnEnableStartsAgain) {
  AudioSource& s = source("engine", toneClip(1.0), true);
  s.play();
  s.playOneShot(toneClip(1.0));
  run(0.25);
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.oneShotsPlaying(), 0);
  s.gameObject().setActive(true);
  // Switching off stops the sound instead of holding it, so switching back on does not carry on by
  // itself.
  EXPECT_FALSE(s.isPlaying());

  s.setPlayOnEnable(true);
  s.setEnabled(false);
  s.setEnabled(true);
  EXPECT_TRUE(s.isPlaying());
  // Playback begins anew at 0, not at the 0.25 reached before the switch-off.
  EXPECT_DOUBLE_EQ(s.playbackPosition(), 0);

  // The same start has to happen when it is the object that is switched on, here for a source
  // added while its object was off.
  GameObject& later = engine.scene()->create("later");
  later.setActive(false);
  AudioSource& waiting = later.add<AudioSource>(AudioSource::Settings{.clip = toneClip(1.0)});
  waiting.setPlayOnEnable(true);
  EXPECT_FALSE(waiting.isPlaying());
  later.setActive(true);
  EXPECT_TRUE(waiting.isPlaying());
}

TEST_F(AudioSourceState, NewClipStopsTheOldOne) {
  const ClipRef first = toneClip(1.0, "first");
  AudioSource& s = source("speaker", first);
  s.play();
  s.setClip(first);  // the same clip: nothing changes
  EXPECT_TRUE(s.isPlaying());
  // A different clip stops playback and does not start by itself; the source waits for the next
  // play.
  s.setClip(toneClip(1.0, "second"));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.clip()->name(), "second");
}

TEST_F(AudioSourceState, CopyOfATemplateTakesTheSettingsAndStartsSilent) {
  AudioSource& original = source("template", toneClip(1.0), true);
  original.setVolume(0.3f);
  original.setPitch(1.5f);
  original.play();
  original.playOneShot(toneClip(1.0));
  // The copy is made while the original plays both its clip and a one-shot, so any playing state
  // carried over would show in the checks below.
  const AudioSource& copy = *engine.scene()->instantiate(original.gameObject()).get<AudioSource>();
  // Both sources refer to the same clip object; the sound itself is not duplicated.
  EXPECT_EQ(copy.clip(), original.clip());
  EXPECT_TRUE(copy.loop());
  EXPECT_FLOAT_EQ(copy.volume(), 0.3f);
  EXPECT_FLOAT_EQ(copy.pitch(), 1.5f);
  EXPECT_FALSE(copy.isPlaying());
  EXPECT_EQ(copy.oneShotsStarted(), 0);
  EXPECT_EQ(copy.lastOneShot(), nullptr);
  EXPECT_TRUE(original.isPlaying());  // and the original plays on
}

}  // namespace
}  // namespace skytest
