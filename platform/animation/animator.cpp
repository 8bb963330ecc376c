/*
 * Steps one state machine per layer, blends their poses, works out root motion and then sends the
 * events the clocks have passed. The controller is read-only here; parameter values, layer runs
 * and waiting events live in the state, whose layers match the controller's by index. Setters just
 * store values, which transitions read at the next update. Layers are stepped in order over the
 * same parameters, so a trigger used up by one layer is gone for those after it.
 */
#include "platform/animation/animator.h"
#include "platform/animation/playback_speed.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_clip.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/setup_check.h"
#include "platform/time.h"

namespace sky {

namespace {

constexpr double kShortest = 1e-6;  // a state is never shorter than this, for normalized times
constexpr double kDampRate = 3.0;   // e^-3: about 5% of the way is left after the damp time

const char* typeLabel(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

// Counts whole runs as well: 3 seconds into a state of length 2 is 1.5. The lower bound keeps an
// empty state from dividing by zero.
double normalized(const AnimatorState& s, double time) { return time / std::max(s.length(), kShortest); }

}  // namespace

Animator::Animator(Settings settings) { setSettings(std::move(settings)); }

void Animator::setSettings(Settings settings) {
  // The new controller is held back and the current one put in its place, so that a real change
  // goes through setController, which rebuilds parameters and layers. Passing the same controller
  // again leaves both as they are.
  std::shared_ptr<const AnimatorController> controller = std::move(settings.controller);
  settings.controller = settings_.controller;
  settings_ = std::move(settings);
  setSpeed(settings_.speed);
  if (controller != settings_.controller) setController(std::move(controller));
}

void Animator::setSpeed(double speed) { settings_.speed = checkedPlaybackSpeed("animator", speed); }

// Puts parameters back to their defaults as well as layers to their default states; resetLayers
// alone keeps the parameter values.
void Animator::start() {
  State& s = *state_;
  s.parameters.clear();
  if (settings_.controller)
    for (const AnimatorParameter& def : settings_.controller->parameters())
      s.parameters.push_back({def.name, def.type, def.defaultValue});
  resetLayers();
}

// --- controller --------------------------------------------------------------

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  std::vector<Parameter> kept;
  if (controller) {
    kept.reserve(controller->parameters().size());
    for (const AnimatorParameter& def : controller->parameters()) {
      Parameter p{def.name, def.type, def.defaultValue};
      // A value survives the change when name and type both match. Triggers do not, so one set for
      // the old controller cannot set off a transition in the new one.
      const int old = find(def.name);
      if (old >= 0 && state_->parameters[static_cast<size_t>(old)].type == def.type &&
          def.type != AnimatorParameterType::Trigger)
        p.value = state_->parameters[static_cast<size_t>(old)].value;
      kept.push_back(std::move(p));
    }
  }
  // Replaced only now, because find in the loop above searches the old list.
  state_->parameters = std::move(kept);
  settings_.controller = std::move(controller);
  state_->mixer.clear(true);
  resetLayers();
  reportUnknownNames();
}

void Animator::resetLayers() {
  state_->layers.clear();
  state_->deltaPosition = glm::vec3(0.0f);
  state_->deltaRotation = glm::quat(1, 0, 0, 0);
  if (!settings_.controller) return;
  for (const AnimatorControllerLayer& l : settings_.controller->layers()) {
    LayerRun run;
    // A default outside the list is pulled in: 5 among three states gives 2. The empty case is
    // kept out because the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (!l.states.empty()) run.current = std::clamp(l.defaultState, 0, static_cast<int>(l.states.size()) - 1);
    run.weight = std::clamp(l.defaultWeight, 0.0f, 1.0f);
    // A layer without states gets a run too, which keeps the indices in step with the controller.
    state_->layers.push_back(run);
  }
}

// Names are reported here, when the controller is set, because stateSpeed and conditionsHold pass
// over unknown ones silently on each update.
void Animator::reportUnknownNames() const {
  if (!settings_.controller) return;
  auto check = [&](const std::string& name, const AnimatorState* s) {
    if (settings_.controller->findParameter(name) < 0)
      log::warn("animator controller '{}': '{}' uses a parameter '{}' it does not have",
                settings_.controller->name(), s ? s->fullName() : std::string("any state"), name);
  };
  for (const AnimatorControllerLayer& l : settings_.controller->layers()) {
    for (const AnimatorTransition& t : l.anyStateTransitions)
      for (const AnimatorCondition& c : t.conditions()) check(c.parameter, nullptr);
    for (const AnimatorState& s : l.states) {
      if (!s.speedParameter.empty()) check(s.speedParameter, &s);
      for (const AnimatorTransition& t : s.transitions())
        for (const AnimatorCondition& c : t.conditions()) check(c.parameter, &s);
    }
  }
}

// --- parameters --------------------------------------------------------------

int Animator::find(std::string_view name) const {
  for (size_t i = 0; i < state_->parameters.size(); ++i)
    if (state_->parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

Animator::Parameter* Animator::parameter(std::string_view name, AnimatorParameterType type,
                                         const char* what) {
  // Writing needs the exact type. A null result has already been logged, so the setters simply
  // skip the write.
  const int i = find(name);
  if (i < 0) {
    log::warn("animator on '{}': no parameter '{}', {} ignored", gameObject().name, name, what);
    return nullptr;
  }
  Parameter& p = state_->parameters[static_cast<size_t>(i)];
  if (p.type != type) {
    log::warn("animator on '{}': parameter '{}' is {}, not {}; {} ignored", gameObject().name, name,
              typeLabel(p.type), typeLabel(type), what);
    return nullptr;
  }
  return &p;
}

double Animator::value(std::string_view name, AnimatorParameterType type, const char* what) const {
  const int i = find(name);
  if (i < 0) {
    log::warn("animator on '{}': no parameter '{}' to {}", gameObject().name, name, what);
    return 0;
  }
  const Parameter& p = state_->parameters[static_cast<size_t>(i)];
  // A trigger may be read as a bool, though setBool will not write one.
  const bool boolLike = type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger;
  if (p.type != type && !boolLike) {
    log::warn("animator on '{}': parameter '{}' is {}, not {}", gameObject().name, name, typeLabel(p.type),
              typeLabel(type));
    return 0;
  }
  return p.value;
}

void Animator::setFloat(std::string_view name, double v) {
  if (Parameter* p = parameter(name, AnimatorParameterType::Float, "setFloat")) p->value = v;
}

void Animator::setFloat(std::string_view name, double target, double dampTime, double deltaTime) {
  Parameter* p = parameter(name, AnimatorParameterType::Float, "setFloat");
  if (!p) return;
  if (dampTime <= 0) {
    p->value = target;
    return;
  }
  if (deltaTime <= 0) return;
  // Closes a share of the gap that depends on the time step: with a damp time of 0.3 and a step of
  // 0.1, 1 - e^-1 or about 63% of it, so 0 heading for 10 becomes about 6.3. For a fixed target,
  // two half steps land where one whole step does.
  p->value += (target - p->value) * (1.0 - std::exp(-kDampRate * deltaTime / dampTime));
}

void Animator::setInt(std::string_view name, int v) {
  if (Parameter* p = parameter(name, AnimatorParameterType::Int, "setInt")) p->value = v;
}

void Animator::setBool(std::string_view name, bool v) {
  if (Parameter* p = parameter(name, AnimatorParameterType::Bool, "setBool")) p->value = v ? 1 : 0;
}

void Animator::setTrigger(std::string_view name) {
  // Stays set across updates until a transition that names it is taken, resetTrigger is called or
  // the parameters are rebuilt. Setting it twice before then counts once.
  if (Parameter* p = parameter(name, AnimatorParameterType::Trigger, "setTrigger")) p->value = 1;
}

void Animator::resetTrigger(std::string_view name) {
  if (Parameter* p = parameter(name, AnimatorParameterType::Trigger, "resetTrigger")) p->value = 0;
}

double Animator::getFloat(std::string_view name) const {
  return value(name, AnimatorParameterType::Float, "read");
}
int Animator::getInt(std::string_view name) const {
  return static_cast<int>(value(name, AnimatorParameterType::Int, "read"));
}
bool Animator::getBool(std::string_view name) const {
  return value(name, AnimatorParameterType::Bool, "read") != 0;
}

// --- states and layers ---------------------------------------------------------

const AnimatorState* Animator::state(size_t layer, int index) const {
  // An index out of range gives null, not an error; callers rely on this to read a next state of
  // -1 as "no fade running".
  if (!settings_.controller || layer >= settings_.controller->layers().size()) return nullptr;
  const auto& states = settings_.controller->layers()[layer].states;
  if (index < 0 || index >= static_cast<int>(states.size())) return nullptr;
  return &states[static_cast<size_t>(index)];
}

double Animator::stateSpeed(const AnimatorState& s) const {
  double v = s.speed;
  if (!s.speedParameter.empty()) {
    const int i = find(s.speedParameter);
    if (i >= 0)
      v *= state_->parameters[static_cast<size_t>(i)].value;  // unknown: reported when the controller was set
  }
  // States never run backwards: a speed of 1.5 with a parameter of -2 gives 0, which holds the
  // state still.
  return std::max(v, 0.0);
}

bool Animator::findForRequest(std::string_view name, int layer, const char* what, size_t& layerOut,
                              int& stateOut) const {
  if (!settings_.controller) {
    log::warn("animator on '{}': no controller, {} '{}' ignored", gameObject().name, what, name);
    return false;
  }
  const auto& layers = settings_.controller->layers();
  if (layer < -1 || layer >= static_cast<int>(layers.size())) {
    log::warn("animator on '{}': no layer {}, {} '{}' ignored", gameObject().name, layer, what, name);
    return false;
  }
  // With layer -1 all layers are searched in order and the first match wins, so a short name used
  // in two layers finds the lower one. A full name can tell them apart.
  for (size_t i = 0; i < layers.size(); ++i) {
    if (layer >= 0 && static_cast<int>(i) != layer) continue;
    for (const AnimatorState& s : layers[i].states)
      if (s.name() == name || s.fullName() == name) {
        layerOut = i;
        stateOut = s.index();
        return true;
      }
  }
  log::warn("animator on '{}': no state '{}' in controller '{}', {} ignored", gameObject().name, name,
            settings_.controller->name(), what);
  return false;
}

void Animator::play(std::string_view name, int layer, double normalizedTime) {
  size_t li = 0;
  int si = -1;
  if (!findForRequest(name, layer, "play", li, si)) return;
  // A request may come before the first update has made the layers; without this the index below
  // could run past the end.
  if (state_->layers.size() <= li) resetLayers();
  LayerRun& run = state_->layers[li];
  run.current = si;
  // The start is given as a share of the state: 0.5 in a state of length 2 begins at 1 second. A
  // state that is already current is restarted too, and a running fade is dropped.
  run.time = normalizedTime * state(li, si)->length();
  run.next = -1;
}

void Animator::crossFade(std::string_view name, double duration, int layer, double normalizedTime) {
  size_t li = 0;
  int si = -1;
  if (!findForRequest(name, layer, "crossFade", li, si)) return;
  if (state_->layers.size() <= li) resetLayers();
  LayerRun& run = state_->layers[li];
  if (run.next >= 0) {  // a fade in progress: start the new one from where it was heading
    // A layer blends two states at most, so the one that was fading out leaves the mix at once.
    run.current = run.next;
    run.time = run.nextTime;
    run.next = -1;
  }
  startFade(run, si, duration, normalizedTime * state(li, si)->length());
}

AnimatorStateInfo Animator::stateInfo(int layer, bool next) const {
  AnimatorStateInfo info;
  if (!settings_.controller) return info;
  if (layer < 0 || layer >= layerCount()) {
    log::warn("animator on '{}': no layer {} for state info", gameObject().name, layer);
    return info;
  }
  const LayerRun& run = state_->layers[static_cast<size_t>(layer)];
  const AnimatorState* s = state(static_cast<size_t>(layer), next ? run.next : run.current);
  if (!s) return info;
  info.valid = true;
  info.name = s->name();
  info.fullName = s->fullName();
  info.tag = s->tag;
  info.length = s->length();
  // Not wrapped, so a looping state goes past 1 and the whole part counts its finished rounds.
  info.normalizedTime = normalized(*s, next ? run.nextTime : run.time);
  // The state's own speed times its parameter; the animator's overall speed is not in it.
  info.speed = stateSpeed(*s);
  info.loop = s->loop;
  return info;
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && state_->layers[static_cast<size_t>(layer)].next >= 0;
}

int Animator::layerIndex(std::string_view name) const {
  const int i = settings_.controller ? settings_.controller->findLayer(name) : -1;
  if (i < 0) log::warn("animator on '{}': no layer '{}'", gameObject().name, name);
  return i;
}

float Animator::layerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return state_->layers[static_cast<size_t>(layer)].weight;
}

void Animator::setLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    log::warn("animator on '{}': no layer {}, weight ignored", gameObject().name, layer);
    return;
  }
  state_->layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// --- transitions -----------------------------------------------------------------

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  using Mode = AnimatorCondition::Mode;
  // All conditions must hold, so an empty list passes; ready deals with that case before calling.
  for (const AnimatorCondition& c : t.conditions()) {
    const int i = find(c.parameter);
    // A condition on an unknown parameter blocks its transition for good.
    if (i < 0) return false;
    const Parameter& p = state_->parameters[static_cast<size_t>(i)];
    const double v = p.value;
    bool holds = false;
    switch (c.mode) {
      case Mode::IsTrue: holds = v != 0; break;
      case Mode::IsFalse: holds = v == 0; break;
      case Mode::Greater: holds = v > c.threshold; break;
      case Mode::Less: holds = v < c.threshold; break;
      // Values are compared with a small tolerance, as they are floating-point numbers whatever
      // the parameter's type.
      case Mode::Equals: holds = std::abs(v - c.threshold) <= 1e-6; break;
      case Mode::NotEqual: holds = std::abs(v - c.threshold) > 1e-6; break;
      case Mode::Trigger: holds = p.type == AnimatorParameterType::Trigger && v != 0; break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::ready(const AnimatorTransition& t, const AnimatorState& source, double before,
                     double after) const {
  if (!t.exitTime) {
    // With neither an exit time nor a condition there is nothing to wait for, and the transition
    // is never taken.
    if (t.conditions().empty()) return false;
  } else {
    const double exit = *t.exitTime;
    // In a looping state an exit time below 1 comes round once per loop, and the conditions must
    // hold in the very update that passes it. With exit 0.75, going from 1.7 to 1.8 lifts the
    // floor from 0 to 1 and counts; 1.8 to 1.9 does not. Otherwise the point stays reached, and
    // the conditions may come true later.
    const bool reached =
        source.loop && exit < 1 ? std::floor(after - exit) > std::floor(before - exit) : after >= exit;
    if (!reached) return false;
  }
  return conditionsHold(t);
}

// Called once a transition is certain to be taken, so a trigger outlives the attempts that fail.
// It goes by the parameter's type, so a trigger tested as a bool is cleared as well.
void Animator::consumeTriggers(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions()) {
    const int i = find(c.parameter);
    if (i >= 0 && state_->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
      state_->parameters[static_cast<size_t>(i)].value = 0;
  }
}

void Animator::startFade(LayerRun& run, int destination, double duration, double startTime) {
  // A zero duration cuts straight over. This also keeps fadeDuration above zero whenever a fade
  // runs, which the divisions in mixPoses and workOutRootMotion need.
  if (duration <= 0) {
    run.current = destination;
    run.time = startTime;
    run.next = -1;
    return;
  }
  run.next = destination;
  run.nextTime = startTime;
  run.fadeElapsed = 0;
  run.fadeDuration = duration;
}

// --- stepping ----------------------------------------------------------------------

void Animator::queueEvents(const AnimatorState& s, double from, double to) {
  if (!s.clip) return;
  // The end is left out because the next step starts from it and would send the event again. State
  // time runs on past the length, so an event on the last moment of a state that does not loop is
  // still passed. Looping follows the state, not the clip's wrap mode.
  s.clip->forEachEventBetween(from, to, s.loop, false,
                              [&](const AnimationEvent& e) { state_->pendingEvents.push_back(&e); });
}

void Animator::stepLayer(size_t layer, double dt) {
  LayerRun& run = state_->layers[layer];
  const AnimatorState* cur = state(layer, run.current);
  if (!cur) return;  // a layer without states
  const double before = run.time;
  run.time += dt * stateSpeed(*cur);
  queueEvents(*cur, before, run.time);

  // While a fade runs both clocks advance and no transition is tried, not even in the update that
  // finishes the fade.
  if (const AnimatorState* next = state(layer, run.next)) {
    const double nextBefore = run.nextTime;
    run.nextTime += dt * stateSpeed(*next);
    queueEvents(*next, nextBefore, run.nextTime);
    // Counts the animator's time without the states' speeds, so a fade ends even between states
    // that stand still.
    run.fadeElapsed += dt;
    if (run.fadeElapsed >= run.fadeDuration) {
      run.current = run.next;
      run.time = run.nextTime;
      run.next = -1;
    }
    return;
  }
  run.next = -1;

  const AnimatorControllerLayer& l = settings_.controller->layers()[layer];
  // Both ends of the step are needed, since a looping exit time is found by being crossed.
  const double n0 = normalized(*cur, before), n1 = normalized(*cur, run.time);
  auto take = [&](const AnimatorTransition& t) {
    const AnimatorState* to = state(layer, t.destination());
    if (!to) return false;
    // Without this, an any-state transition whose condition stays true would keep restarting its
    // own destination.
    if (t.fromAnyState() && t.destination() == run.current && !t.canTransitionToSelf) return false;
    if (!ready(t, *cur, n0, n1)) return false;
    consumeTriggers(t);
    // The offset is a share of the destination: 0.25 of a state of length 2 starts it at 0.5
    // seconds.
    startFade(run, t.destination(), t.duration, t.offset * to->length());
    return true;
  };
  // Any-state transitions come before the state's own, each list in its order. The first one taken
  // ends the step, so a layer starts at most one transition per update.
  for (const AnimatorTransition& t : l.anyStateTransitions)
    if (take(t)) return;
  for (const AnimatorTransition& t : cur->transitions())
    if (take(t)) return;
}

void Animator::mixPoses() {
  // Skips the posing alone: clocks, transitions, events and root motion go on while the object is
  // out of sight.
  if (!state_->visible && !settings_.alwaysAnimate) return;
  GameObject& root = gameObject();
  state_->mixer.beginFrame();
  for (size_t i = 0; i < state_->layers.size(); ++i) {
    const LayerRun& run = state_->layers[i];
    const AnimatorState* cur = state(i, run.current);
    // A layer at zero weight adds no pose but has still been stepped, so it is at the right place
    // when its weight is raised.
    if (!cur || run.weight <= 0) continue;
    const AnimatorState* next = state(i, run.next);
    // A fade 0.1 seconds into 0.4 gives 0.25 to the next state and leaves 0.75 to the current one.
    const float fade =
        next ? static_cast<float>(std::clamp(run.fadeElapsed / run.fadeDuration, 0.0, 1.0)) : 0.0f;
    state_->mixer.beginLayer();
    if (cur->clip) state_->mixer.add(root, *cur->clip, cur->clip->clipTime(run.time, cur->loop), 1.0f - fade);
    if (next && next->clip)
      state_->mixer.add(root, *next->clip, next->clip->clipTime(run.nextTime, next->loop), fade);
    state_->mixer.endLayer(run.weight);
  }
  state_->mixer.apply();
}

void Animator::workOutRootMotion(double dt) {
  state_->deltaPosition = glm::vec3(0.0f);
  state_->deltaRotation = glm::quat(1, 0, 0, 0);
  if (state_->layers.empty() || dt <= 0) return;
  // Root motion comes from the first layer alone; the others affect just the pose.
  const LayerRun& run = state_->layers[0];
  const AnimatorState* cur = state(0, run.current);
  if (!cur) return;
  const AnimatorState* next = state(0, run.next);
  const double fade = next ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.0, 1.0) : 0.0;
  glm::vec3 linear(0.0f), angular(0.0f);
  auto add = [&](const AnimatorState& s, double time, double weight) {
    if (!s.rootMotion || weight <= 0) return;
    const RootMotionVelocity v = s.rootMotion(*this, normalized(s, time));
    // The animator's own speed is not applied here because it is already part of dt.
    const float scale = static_cast<float>(weight * stateSpeed(s));
    linear += v.linear * scale;
    angular += v.angular * scale;
  };
  add(*cur, run.time, 1.0 - fade);
  if (next) add(*next, run.nextTime, fade);

  const float step = static_cast<float>(dt);
  // The velocity is along the object's own axes, so it is turned by the current rotation before it
  // is added to a position.
  state_->deltaPosition = transform().rotation() * (linear * step);
  const float angle = glm::length(angular) * step;
  // The angular velocity's direction is the axis and its length the radians per second. A zero
  // vector has no direction to normalize, so the rotation then stays at identity.
  if (angle > 0) state_->deltaRotation = glm::angleAxis(angle, glm::normalize(angular));
  // A handler takes the place of the automatic move, even with applyRootMotion on. Both deltas are
  // stored first so that they are ready when it runs.
  if (state_->onAnimatorMove) {
    if (step > 0 && (glm::length(linear) > 0 || angle > 0)) state_->onAnimatorMove();
  } else if (settings_.applyRootMotion) {
    Transform& t = transform();
    t.setPosition(t.position() + state_->deltaPosition);
    // Multiplying on the right turns the object about its own axes, and normalizing keeps rounding
    // errors from building up over many frames.
    t.localRotation = glm::normalize(t.localRotation * state_->deltaRotation);
  }
}

void Animator::update(double deltaTime) {
  if (state_->updating) {
    log::warn("animator on '{}': update called from inside its own update, ignored", gameObject().name);
    return;
  }
  // Turns away negative deltas and ones that are not a number. Zero goes through: the clocks stand
  // still, but a transition whose conditions hold can still start.
  if (!settings_.controller || !(deltaTime >= 0)) return;
  const std::shared_ptr<const AnimatorController> keep =
      settings_.controller;  // an event may swap controllers
  // Makes the layers on the first update when nothing else has done so.
  if (state_->layers.size() != keep->layers().size()) resetLayers();
  state_->updating = true;
  const double dt = deltaTime * settings_.speed;
  for (size_t i = 0; i < state_->layers.size(); ++i) stepLayer(i, dt);
  mixPoses();
  workOutRootMotion(dt);
  // Sent last, so handlers find the pose and root motion of this update in place. The queued
  // pointers lead into the old controller's clips, which the copy above keeps alive, and the flag
  // stays set so that a nested update cannot change the queue.
  for (size_t i = 0; i < state_->pendingEvents.size(); ++i)
    gameObject().sendMessage(state_->pendingEvents[i]->function);
  state_->pendingEvents.clear();
  state_->updating = false;
}

void Animator::checkSetup(SetupCheck& check) const {
  if (!settings_.controller) check.fail("controller", "is empty");
}

// Each mode is stepped from one callback: AnimatePhysics is passed over here and handled in
// onFixedUpdate, so the clocks do not advance twice.
void Animator::onUpdate() {
  if (settings_.updateMode == AnimatorUpdateMode::Normal)
    update(time().deltaTime);
  else if (settings_.updateMode == AnimatorUpdateMode::UnscaledTime)
    update(time().unscaledDeltaTime);
}

void Animator::onFixedUpdate() {
  if (settings_.updateMode == AnimatorUpdateMode::AnimatePhysics) update(time().deltaTime);
}

}  // namespace sky
