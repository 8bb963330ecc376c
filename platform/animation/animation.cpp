/*
 * Advances named clips, each with its own clock and weight, and blends the playing ones into one
 * pose per update. Clips and their runs sit in two vectors matched by index; the runs may be the
 * shorter one until a clip is played. Playing, fading and stopping just change the runs, and the
 * next update acts on them. Events are collected while stepping and sent last, once the pose is
 * applied and finished clips are stopped.
 */
#include "platform/animation/animation.h"
#include "platform/animation/playback_speed.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace sky {

namespace {

// Clearing the time is what makes timePlayed give 0 for a stopped clip. sampleAt and endsNow are
// left, since update resets them before use.
void halt(auto& run) {
  run.playing = false;
  run.time = 0;
  run.weight = run.targetWeight = 0;
  run.fadeRate = 0;
}

}  // namespace

Animation::Animation(Settings settings) { setSettings(std::move(settings)); }

void Animation::setSettings(Settings settings) {
  settings.speed = checkedPlaybackSpeed("animation", settings.speed);
  settings_ = std::move(settings);
}

void Animation::addClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (!clip) {
    log::warn("animation on '{}': an empty clip was not added", gameObject().name);
    return;
  }
  if (name.empty()) name = clip->name();
  // The wrap mode is read here, before the next line moves the pointer away.
  Clip c{std::move(name), nullptr, clip->wrapMode()};
  c.clip = std::move(clip);
  if (const int i = find(c.name); i >= 0) {
    const auto k = static_cast<size_t>(i);
    // An event handler may replace a clip whose events are still being sent.
    if (state_->updating) state_->retired.push_back(clips_[k].clip);
    clips_[k] = std::move(c);
    // A replaced clip starts with a blank run, so it is stopped even if the old one was playing.
    if (k < state_->runs.size()) state_->runs[k] = {};
  } else {
    clips_.push_back(std::move(c));
  }
}

int Animation::find(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

int Animation::findLogged(std::string_view name, const char* what) const {
  const int i = find(name);
  if (i < 0) log::warn("animation on '{}': no clip '{}', {} ignored", gameObject().name, name, what);
  return i;
}

// Growing the vector can move the runs, so a reference from here must not be kept across a later
// addClip. Within a loop over the clips the first call makes room for them all.
Animation::ClipRun& Animation::run(size_t clip) {
  if (state_->runs.size() < clips_.size()) state_->runs.resize(clips_.size());
  return state_->runs[clip];
}

// Null stands for an unknown clip as well as one that has no run yet; the readers turn both into
// "not playing".
const Animation::ClipRun* Animation::runOf(int clip) const {
  if (clip < 0 || static_cast<size_t>(clip) >= state_->runs.size()) return nullptr;
  return &state_->runs[static_cast<size_t>(clip)];
}

void Animation::setWrapMode(std::string_view name, WrapMode mode) {
  if (const int i = findLogged(name, "setWrapMode"); i >= 0) clips_[static_cast<size_t>(i)].wrapMode = mode;
}

bool Animation::play() {
  if (!settings_.defaultClip.empty()) return play(settings_.defaultClip);
  if (clips_.empty()) {
    log::warn("animation on '{}': no clips to play", gameObject().name);
    return false;
  }
  return play(clips_.front().name);
}

bool Animation::play(std::string_view name) {
  const int i = findLogged(name, "play");
  if (i < 0) return false;
  for (size_t k = 0; k < clips_.size(); ++k) {
    ClipRun& s = run(k);
    if (static_cast<int>(k) != i) {
      halt(s);
      continue;
    }
    // A clip that is already playing keeps its time, but its weight still jumps to 1, even in the
    // middle of a fade.
    if (!s.playing) s.time = 0;
    s.playing = true;
    s.weight = s.targetWeight = 1;
    s.fadeRate = 0;
  }
  return true;
}

void Animation::crossFade(std::string_view name, double fadeLength) {
  const int i = findLogged(name, "crossFade");
  if (i < 0) return;
  if (fadeLength <= 0) {
    play(name);
    return;
  }
  // The rate is for a full change of weight. With a fade of 0.5 s it is 2 per second, so a clip
  // already at 0.4 reaches 1 after 0.3 s.
  const float rate = static_cast<float>(1.0 / fadeLength);
  for (size_t k = 0; k < clips_.size(); ++k) {
    ClipRun& s = run(k);
    if (static_cast<int>(k) == i) {
      // A clip caught while fading out keeps its time and weight and turns back from there.
      if (!s.playing) {
        s.time = 0;
        s.weight = 0;
      }
      s.playing = true;
      s.targetWeight = 1;
      s.fadeRate = rate;
    } else if (s.playing) {
      s.targetWeight = 0;
      s.fadeRate = rate;
    }
  }
}

void Animation::stop() {
  for (ClipRun& s : state_->runs) halt(s);
}

void Animation::stop(std::string_view name) {
  if (const int i = findLogged(name, "stop"); i >= 0) halt(run(static_cast<size_t>(i)));
}

bool Animation::isPlaying() const {
  const auto& runs = state_->runs;
  return std::any_of(runs.begin(), runs.end(), [](const ClipRun& s) { return s.playing; });
}

bool Animation::isPlaying(std::string_view name) const {
  const ClipRun* s = runOf(findLogged(name, "isPlaying"));
  return s && s->playing;
}

double Animation::timePlayed(std::string_view name) const {
  const ClipRun* s = runOf(findLogged(name, "timePlayed"));
  return s ? s->time : 0.0;
}

float Animation::weight(std::string_view name) const {
  const ClipRun* s = runOf(findLogged(name, "weight"));
  return s ? s->weight : 0.0f;
}

void Animation::update(double deltaTime) {
  State& state = *state_;
  if (state.updating) {
    log::warn("animation on '{}': update called from inside its own update, ignored", gameObject().name);
    return;
  }
  // Written this way round so that a delta that is not a number is turned away along with negative
  // ones.
  if (!(deltaTime >= 0)) return;
  state.updating = true;
  const double dt = deltaTime * settings_.speed;
  bool anyPose = false;
  // Clips are never removed, so there are at least as many clips as runs and the index fits both.
  for (size_t k = 0; k < state.runs.size(); ++k) {
    ClipRun& s = state.runs[k];
    const Clip& c = clips_[k];
    s.sampleAt = -1;
    s.endsNow = false;
    if (!s.playing) continue;
    // Fades use the scaled step: at speed 2 they take half the time, at speed 0 they stand still.
    if (s.weight != s.targetWeight) {
      const float step = s.fadeRate * static_cast<float>(dt);
      s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + step)
                                           : std::max(s.targetWeight, s.weight - step);
    }
    const bool loop = c.wrapMode == WrapMode::Loop;
    const double before = s.time;
    s.time += dt;
    const double length = c.clip->length();
    // For a clip of length 1, a step from 0.9 to exactly 1.0 ends it, and passing endsNow lets an
    // event at 1.0 still fire. A looping clip leaves that event to its next step, which starts
    // there.
    s.endsNow = !loop && s.time >= length;
    c.clip->forEachEventBetween(before, s.time, loop, s.endsNow,
                                [&](const AnimationEvent& e) { state.pendingEvents.push_back(&e); });
    s.sampleAt = c.clip->clipTime(s.time, loop);
    anyPose = true;
  }
  if (anyPose) {
    GameObject& root = gameObject();
    state.mixer.beginFrame();
    state.mixer.beginLayer();
    for (size_t k = 0; k < state.runs.size(); ++k)
      if (state.runs[k].sampleAt >= 0)
        state.mixer.add(root, *clips_[k].clip, state.runs[k].sampleAt, state.runs[k].weight);
    state.mixer.endLayer(1.0f);
    state.mixer.apply();
  }
  // Comes after mixing, so the last pose is applied with its weight, and before the events, so a
  // handler that plays the clip again is not undone.
  for (ClipRun& s : state.runs)
    if (s.playing && (s.endsNow || (s.targetWeight <= 0 && s.weight <= 0))) halt(s);
  // The pointers lead into the clips' own event lists, which is why replaced clips are held until
  // the list is cleared. The updating flag stays set meanwhile, so a nested update cannot add to
  // it.
  for (size_t i = 0; i < state.pendingEvents.size(); ++i)
    gameObject().sendMessage(state.pendingEvents[i]->function);
  state.pendingEvents.clear();
  state.retired.clear();
  state.updating = false;
}

void Animation::onStart() {
  // A clip started by other code before this point is left to play on.
  if (settings_.playAutomatically && !clips_.empty() && !isPlaying()) play();
}

void Animation::onUpdate() { update(time().deltaTime); }

}  // namespace sky
