#pragma once
// A simple clip player without a state machine: named clips, play, cross-fade
// and stop. For props (doors, turrets, pickups) that only need a clip or two.
//
//   auto& anim = door.add<Animation>();
//   anim.addClip(openClip);            // named after the clip: "Open"
//   anim.play("Open");
//
// Each clip plays once (and stops at its end, holding its last pose) or loops,
// from the clip's wrap mode unless set here. play() stops every other clip; a
// clip that is already playing carries on from where it is. crossFade() fades
// the clip in and every other playing clip out over the fade time, and stops
// those once they are faded out. Stopping leaves the parts where they are.
// Time is the frame's scaled time, times `speed`. Events fire as with the
// Animator: once each time a clip's time passes them, once per loop.
// An unknown clip name is logged and ignored. A copy keeps the clips and
// settings and has nothing playing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/pose_mixer.h"
#include "platform/component.h"
#include "platform/fresh.h"

namespace sky {

class Animation : public Component {
 public:
  struct Settings {
    // Played by play() and, with playAutomatically, when the component starts.
    // Empty: the first clip added.
    std::string defaultClip{};
    bool playAutomatically = true;
    double speed = 1;
  };

  Animation() = default;
  explicit Animation(Settings settings);

  const Settings& settings() const { return settings_; }
  // A speed that is not a number is reported and replaced by 1, a negative one by 0.
  void setSettings(Settings settings);

  // `name` defaults to the clip's own name; a second clip of a name replaces the first.
  void addClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
  bool hasClip(std::string_view name) const { return find(name) >= 0; }
  void setWrapMode(std::string_view name, WrapMode mode);

  bool play();
  bool play(std::string_view name);
  void crossFade(std::string_view name, double fadeLength = 0.3);
  void stop();
  void stop(std::string_view name);

  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;
  // Seconds the clip has played (speed applied), 0 when it is not playing.
  double timePlayed(std::string_view name) const;
  float weight(std::string_view name) const;

  // Advances by `deltaTime` seconds now.
  void update(double deltaTime);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  struct Clip {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    WrapMode wrapMode = WrapMode::Once;
  };
  struct ClipRun {
    bool playing = false;
    double time = 0;
    float weight = 0;
    float targetWeight = 0;
    float fadeRate = 0;    // weight per second towards the target
    double sampleAt = -1;  // clip time of this frame's pose, or -1
    bool endsNow = false;
  };
  struct State {
    std::vector<ClipRun> runs;  // one per clip, made as the clips are first played
    PoseMixer mixer;
    std::vector<const AnimationEvent*> pendingEvents;
    std::vector<std::shared_ptr<const AnimationClip>> retired;  // replaced while their events were being sent
    bool updating = false;
  };

  int find(std::string_view name) const;
  int findLogged(std::string_view name, const char* what) const;
  ClipRun& run(size_t clip);
  const ClipRun* runOf(int clip) const;

  Settings settings_;
  std::vector<Clip> clips_;
  Fresh<State> state_;
};

}  // namespace sky
