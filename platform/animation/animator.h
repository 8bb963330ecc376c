#pragma once
// Runs an AnimatorController on its object: parameters, the current state of
// each layer, cross-fades, clip poses on the child parts, animation events and
// root motion.
//
// Time: in the Normal update mode the animator advances in onUpdate by the
// frame's scaled time (slow motion slows it, a pause stops it); AnimatePhysics
// advances in onFixedUpdate by each physics step; UnscaledTime in onUpdate by
// real time. `speed` multiplies all of them. update(dt) steps it by hand.
//
// One step, per layer: the current state (and, during a cross-fade, the next
// one) advances by dt times its speed; at the end of a cross-fade the next
// state becomes current; otherwise the transitions from any state and then the
// current state's own are looked at in order and the first ready one starts.
// A cross-fade runs to its end: no transition interrupts it (play() and
// crossFade() called meanwhile do; crossFade first jumps to where the running
// fade was heading). Then the poses of every layer are mixed into the parts,
// root motion is worked out (from the base layer) and, last, the animation
// events whose clip time was passed fire as named messages to this object
// (GameObject::sendMessage). An event fires once each time its time is
// passed (from <= t < to), once per loop in a looping state, and never while
// time stands still; the outgoing and incoming states of a cross-fade both
// fire theirs.
//
// Root motion: a state's RootMotionFunction gives a velocity in the object's
// own axes, scaled by the state's speed and blended across a cross-fade. Each
// step turns it into deltaPosition() (world space) and deltaRotation() (in
// the object's own axes); with applyRootMotion on, the animator also moves and
// turns the object by them, otherwise it only reports them.
//
// Settings (controller, update mode, speed, root motion, always animate) are
// copied with the object; a copy plays from its controller's default states
// with the default parameter values, and has no onAnimatorMove.
//
//   robot.add<Animator>(Animator::Settings{.controller = ground, .applyRootMotion = true});
//
// Swapping the controller puts every layer in the new controller's default
// state at time 0 and the parts back at rest. Parameters the new controller
// has under the same name and type keep their values (so input the game has
// set survives a swap); the others start at the new controller's defaults,
// and every trigger is cleared.
//
// Unknown parameter, state and layer names, and a parameter set with the wrong
// type, are logged and ignored.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/animator_controller.h"
#include "platform/animation/pose_mixer.h"
#include "platform/component.h"
#include "platform/fresh.h"

namespace sky {

struct AnimationEvent;

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

// What a layer is playing. The strings belong to the controller: keep them no
// longer than the animator keeps that controller.
struct AnimatorStateInfo {
  bool valid = false;
  std::string_view name;
  std::string_view fullName;
  std::string_view tag;
  double normalizedTime = 0;  // not wrapped: 2.25 is a quarter into the third loop
  double length = 0;          // seconds
  double speed = 1;
  bool loop = false;

  bool isName(std::string_view n) const { return valid && (n == name || n == fullName); }
  bool isTag(std::string_view t) const { return valid && t == tag; }
};

class Animator : public Component {
 public:
  struct Settings {
    std::shared_ptr<const AnimatorController> controller{};
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    double speed = 1;  // multiplies every step
    bool applyRootMotion = false;
    // Animate even when not visible. A renderer reports visibility through
    // setVisible; an invisible animator without this flag still runs its state
    // machine, events and root motion but leaves the parts where they are.
    bool alwaysAnimate = true;
  };

  Animator() = default;
  explicit Animator(Settings settings);

  const Settings& settings() const { return settings_; }
  // A new controller is swapped in as by setController. A speed that is not a
  // number is reported and replaced by 1, a negative one by 0.
  void setSettings(Settings settings);
  void setController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return settings_.controller; }
  void setSpeed(double speed);
  void setAlwaysAnimate(bool on) { settings_.alwaysAnimate = on; }

  // Parameters.
  void setFloat(std::string_view name, double value);
  // Moves the parameter towards `value`, damped: after `dampTime` seconds of
  // calls with the same target it has covered about 95% of the way. Call it
  // every frame with that frame's time.
  void setFloat(std::string_view name, double value, double dampTime, double deltaTime);
  void setInt(std::string_view name, int value);
  void setBool(std::string_view name, bool value);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  double getFloat(std::string_view name) const;
  int getInt(std::string_view name) const;
  bool getBool(std::string_view name) const;  // bools and triggers
  bool hasParameter(std::string_view name) const { return find(name) >= 0; }

  // Jumps to a state (by name or full name; layer -1: the first layer that has it).
  void play(std::string_view state, int layer = -1, double normalizedTime = 0);
  // Cross-fades to a state over `duration` seconds.
  void crossFade(std::string_view state, double duration, int layer = -1, double normalizedTime = 0);

  AnimatorStateInfo currentStateInfo(int layer = 0) const { return stateInfo(layer, false); }
  AnimatorStateInfo nextStateInfo(int layer = 0) const {
    return stateInfo(layer, true);
  }  // not valid unless in a transition
  bool isInTransition(int layer = 0) const;

  int layerCount() const { return static_cast<int>(state_->layers.size()); }
  int layerIndex(std::string_view name) const;
  float layerWeight(int layer) const;
  void setLayerWeight(int layer, float weight);

  // When set, called in place of applyRootMotion each step the current state
  // produces motion, so a controller can move the body itself.
  void setOnAnimatorMove(std::function<void()> onMove) { state_->onAnimatorMove = std::move(onMove); }
  glm::vec3 deltaPosition() const { return state_->deltaPosition; }
  glm::quat deltaRotation() const { return state_->deltaRotation; }

  void setVisible(bool visible) { state_->visible = visible; }
  bool visible() const { return state_->visible; }

  // Advances by `deltaTime` seconds now.
  void update(double deltaTime);

  void checkSetup(SetupCheck& check) const override;

 protected:
  void onUpdate() override;
  void onFixedUpdate() override;
  void onCloned(const CloneMap&) override { start(); }

 private:
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    double value = 0;
  };
  struct LayerRun {
    int current = -1;
    double time = 0;  // seconds the current state has played (speed applied)
    int next = -1;    // the state faded to, or -1
    double nextTime = 0;
    double fadeElapsed = 0;
    double fadeDuration = 0;
    float weight = 1;
  };

  struct State {
    std::vector<Parameter> parameters;
    std::vector<LayerRun> layers;
    PoseMixer mixer;
    std::vector<const AnimationEvent*> pendingEvents;
    glm::vec3 deltaPosition{0.0f};
    glm::quat deltaRotation{1, 0, 0, 0};
    std::function<void()> onAnimatorMove;
    bool visible = true;
    bool updating = false;
  };

  // The parameters at the controller's defaults, every layer in its default state.
  void start();
  AnimatorStateInfo stateInfo(int layer, bool next) const;
  int find(std::string_view name) const;
  Parameter* parameter(std::string_view name, AnimatorParameterType type, const char* what);
  double value(std::string_view name, AnimatorParameterType type, const char* what) const;
  void resetLayers();
  void reportUnknownNames() const;
  const AnimatorState* state(size_t layer, int index) const;
  double stateSpeed(const AnimatorState& s) const;
  bool conditionsHold(const AnimatorTransition& t) const;
  bool ready(const AnimatorTransition& t, const AnimatorState& source, double before, double after) const;
  void consumeTriggers(const AnimatorTransition& t);
  void startFade(LayerRun& run, int destination, double duration, double offset);
  void stepLayer(size_t layer, double dt);
  void queueEvents(const AnimatorState& s, double from, double to);
  void mixPoses();
  void workOutRootMotion(double dt);
  bool findForRequest(std::string_view name, int layer, const char* what, size_t& layerOut,
                      int& stateOut) const;

  Settings settings_;
  Fresh<State> state_;
};

}  // namespace sky
