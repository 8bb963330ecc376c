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
// An unknown clip name is logged and ignored.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/pose_mixer.h"
#include "platform/component.h"

namespace sky {

class Animation : public Component {
 public:
  Animation() = default;
  Animation(const Animation& other);  // the clips and settings; nothing playing

  // `name` defaults to the clip's own name; a second clip of a name replaces the first.
  void addClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
  bool hasClip(std::string_view name) const { return find(name) >= 0; }
  void setWrapMode(std::string_view name, WrapMode mode);

  // Played by play() and, with playAutomatically, when the component starts.
  // Empty: the first clip added.
  std::string defaultClip;
  bool playAutomatically = true;
  double speed = 1;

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
  struct ClipState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    WrapMode wrapMode = WrapMode::Once;
    bool playing = false;
    double time = 0;
    float weight = 0;
    float targetWeight = 0;
    float fadeRate = 0;    // weight per second towards the target
    double sampleAt = -1;  // clip time of this frame's pose, or -1
    bool endsNow = false;
  };

  int find(std::string_view name) const;
  int findLogged(std::string_view name, const char* what) const;
  static void halt(ClipState& s);

  std::vector<ClipState> clips_;
  PoseMixer mixer_;
  std::vector<const AnimationEvent*> pendingEvents_;
  std::vector<std::shared_ptr<const AnimationClip>> retired_;  // replaced while their events were being sent
  bool updating_ = false;
};

}  // namespace sky
