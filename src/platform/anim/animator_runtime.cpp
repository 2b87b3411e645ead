/*
 * Runs each layer of a controller as a state machine: Update advances its clock and fires the
 * events passed, tries transitions, evaluates the layer's pose and finally merges all poses. State
 * changes go through EnterTarget, which runs sub-machine behaviours, picks the entry state and
 * ends in SetState. Handlers and behaviours may re-enter, so code that has just run one compares
 * _controllerGeneration (swaps and restarts) and the layer's generation (state entries) before
 * going on. Layers of a replaced controller go to _parked for reuse, or to _retired while a
 * callback is running.
 */
#include "platform/anim/animator_runtime.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/anim/name_hash.h"

namespace borvak {

namespace {

// A huge dt on a short looping state would otherwise fire its events thousands of times in one frame;
// beyond this many passes the remaining whole loops are skipped silently.
constexpr int MAX_PASSES_PER_UPDATE = 256;

// In passes, not seconds. At this size a float still has steps of 1/16 and its whole part fits an
// int, as the loop count needs.
constexpr float MAX_ADVANCE = 1e6f;

// LayerPose returns a reference, so an absent layer needs a pose that outlives the call.
const AnimPose EMPTY_POSE{};

// The count of completed passes stops at the largest int instead of wrapping.
int CountLoops(int loops, int more) { return loops > INT_MAX - more ? INT_MAX : loops + more; }

// A looping state keeps only the fraction, so 2.25 starts at 0.25; a one-shot state is held at its
// end, so 2.25 becomes 1.
float StartTime(float t, bool loop) {
  if (!(t > 0)) return 0;  // also NaN
  if (loop) return t - std::floor(t);
  return std::min(t, 1.0f);
}

}  // namespace

// Marks that a handler or behaviour is running. It counts instead of using a flag because a
// callback may call Play, which runs further behaviours; a handler set meanwhile is moved into
// place only when the outermost callback has returned.
class AnimatorRuntime::CallbackScope {
 public:
  explicit CallbackScope(AnimatorRuntime& rt) : _rt(rt) { ++_rt._callbackDepth; }
  ~CallbackScope() {
    if (--_rt._callbackDepth == 0 && _rt._handlerPending) {
      _rt._handlerPending = false;
      _rt._callbacks.onEvent = std::move(_rt._pendingHandler);
      // A moved-from std::function has an unspecified value, so it is emptied explicitly.
      _rt._pendingHandler = nullptr;
    }
  }
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;

 private:
  AnimatorRuntime& _rt;
};

// The callbacks are stored first, because SetController already makes behaviours through them and
// runs their enter calls.
AnimatorRuntime::AnimatorRuntime(std::shared_ptr<const AnimController> controller, AnimatorCallbacks callbacks)
    : _callbacks(std::move(callbacks)) {
  SetController(std::move(controller));
}

AnimatorRuntime::~AnimatorRuntime() = default;

void AnimatorRuntime::SetEventHandler(AnimEventHandler handler) {
  if (_callbackDepth > 0) {
    // The running handler may be this very function object; swap it in once it has returned.
    _pendingHandler = std::move(handler);
    // A separate flag, since an empty pending handler is a valid request to remove the present
    // one.
    _handlerPending = true;
    return;
  }
  _callbacks.onEvent = std::move(handler);
}

// The new values are worked out in a local vector while the old controller and _values are still
// in place. Then the old set is put away, the new one moved in, and the default states are entered
// last, when callbacks can see a complete runtime.
void AnimatorRuntime::SetController(std::shared_ptr<const AnimController> controller) {
  DropRetired();
  if (controller && controller == _controller) {
    EnterDefaultStates();  // every parameter exists in both, so all keep their values
    return;
  }
  // Taken out before Park runs below, which drops the oldest entry when the list is full and could
  // otherwise drop this very one.
  Parked incoming = Unpark(controller);
  std::vector<ParamValue> values = std::move(incoming.values);
  // Only the capacity is reused; the numbers from the controller's last use are discarded.
  values.clear();
  if (controller) {
    values.resize(controller->parameters.size());
    for (std::size_t i = 0; i < controller->parameters.size(); ++i) {
      const AnimParameterDef& p = controller->parameters[i];
      ParamValue& v = values[i];
      v.f = p.defaultFloat;
      v.i = p.defaultInt;
      v.b = p.defaultBool;
      if (!_controller) continue;
      const int old = _controller->FindParameter(p.hash);
      if (old >= 0) {
        const AnimParameterDef& o = _controller->parameters[static_cast<std::size_t>(old)];
        // The name is compared as well as the hash, since two names can share one. An INT of 7
        // present in both controllers stays 7; if the new one declares it FLOAT, it starts at the
        // new default.
        if (o.name == p.name && o.type == p.type) v = _values[static_cast<std::size_t>(old)];
      }
    }
  }
  if (_callbackDepth > 0) {
    // A behaviour or event handler of the old controller is still on the stack.
    _retired.push_back({std::move(_controller), std::move(_layers)});
  } else {
    // The behaviour instances are parked with the layers, so they come back with whatever they
    // hold when the controller returns.
    Park();
  }
  _controller = std::move(controller);
  _values = std::move(values);
  _layers = std::move(incoming.layers);
  // Layers that came from Park or Prepare are used as they are; they are built only when nothing
  // was kept.
  if (_layers.empty()) BuildLayers();
  EnterDefaultStates();
}

// The values go back first, because entering a default sub-machine tests its entry conditions
// against them.
void AnimatorRuntime::Restart() {
  DropRetired();
  if (_controller) {
    for (std::size_t i = 0; i < _values.size(); ++i) {
      const AnimParameterDef& p = _controller->parameters[i];
      _values[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
  }
  EnterDefaultStates();
}

// Leaves the layer storage and the behaviour instances where they are: a callback running on them (an
// event that disables the entity, say) returns into memory that is still valid and sees the generation
// change.
void AnimatorRuntime::EnterDefaultStates() {
  // Raised before anything else, so that an Update or a callback loop further up the stack notices
  // that its layers were reset.
  ++_controllerGeneration;
  _merged.Clear();
  std::size_t allChildren = 0;
  for (LayerRun& run : _layers) {
    // With no current state EnterTarget finds no old sub-machine, so a restart runs enter calls
    // but no exit calls.
    run.state = -1;
    run.time = 0;
    run.inclusive = true;
    run.wrapped = false;
    run.loops = 0;
    run.pose.Clear();
    allChildren += run.pose.children.capacity();
  }
  // The merged list holds each child once, so the layers' capacities added together are enough for
  // it.
  _merged.children.reserve(allChildren);
  if (!_controller) return;
  const std::uint32_t gen = _controllerGeneration;
  for (int i = 0; i < LayerCount(); ++i) {
    EnterTarget(i, _controller->layers[static_cast<std::size_t>(i)].defaultTarget, 0);
    if (gen != _controllerGeneration) return;  // a behaviour swapped the controller again
  }
  MergePoses();
}

// Finds the set by controller pointer and removes it from the list, handing ownership to the
// caller. An empty result means that nothing was kept.
AnimatorRuntime::Parked AnimatorRuntime::Unpark(const std::shared_ptr<const AnimController>& controller) {
  if (!controller) return {};
  for (auto it = _parked.begin(); it != _parked.end(); ++it) {
    if (it->controller != controller) continue;
    Parked found = std::move(*it);
    _parked.erase(it);
    return found;
  }
  return {};
}

// Leaves _controller, _values and _layers moved from, so the caller must fill them again. With
// MAX_PARKED sets already kept, the one at the front, the oldest, is freed.
void AnimatorRuntime::Park() {
  if (!_controller) return;
  if (_parked.size() == MAX_PARKED) _parked.erase(_parked.begin());
  if (_parked.capacity() < MAX_PARKED) _parked.reserve(MAX_PARKED);
  _parked.push_back({std::move(_controller), std::move(_values), std::move(_layers)});
}

void AnimatorRuntime::BuildLayers() {
  if (_controller) BuildLayers(*_controller, _layers);
}

// Writes only to the vector it is given, so Prepare can use it for a controller that is not the
// current one. Each layer gets room for its most demanding state: states with 2, 5 and 3 child
// curves reserve 5.
void AnimatorRuntime::BuildLayers(const AnimController& controller, std::vector<LayerRun>& layers) const {
  layers.resize(controller.layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const AnimLayerDef& def = controller.layers[i];
    LayerRun& run = layers[i];
    std::size_t children = 0;
    for (const auto& st : def.states) {
      std::size_t n = 0;
      for (const auto& c : st.curves) n += c.property == AnimProperty::CHILD_ACTIVE ? 1 : 0;
      children = std::max(children, n);
    }
    run.pose.children.reserve(children);  // Update then never allocates
    run.behaviours.resize(def.subMachines.size());
    if (!_callbacks.makeBehaviour) continue;
    for (std::size_t s = 0; s < def.subMachines.size(); ++s) {
      for (const auto& desc : def.subMachines[s].behaviours) {
        auto b = _callbacks.makeBehaviour(desc);
        // A declined behaviour leaves no slot, so CallBehaviours need not test for null.
        if (b) run.behaviours[s].push_back(std::move(b));
      }
    }
  }
}

void AnimatorRuntime::Prepare(const std::shared_ptr<const AnimController>& controller) {
  if (!controller || controller == _controller) return;
  for (const Parked& p : _parked)
    if (p.controller == controller) return;
  if (_parked.capacity() < MAX_PARKED) _parked.reserve(MAX_PARKED);
  // As Park would: the oldest kept goes when there is no room.
  if (_parked.size() == MAX_PARKED) _parked.erase(_parked.begin());
  Parked& p = _parked.emplace_back();
  p.controller = controller;
  // Room only; SetController clears the values and fills them at the swap.
  p.values.reserve(controller->parameters.size());
  BuildLayers(*controller, p.layers);
  std::size_t allChildren = 0;
  for (const LayerRun& run : p.layers) allChildren += run.pose.children.capacity();
  // The merged pose is shared by all controllers, so its room is made here too; reserve never
  // shrinks it and keeps the entries of the running one.
  _merged.children.reserve(allChildren);
}

// Inside a callback everything must stay, because a behaviour instance in the retired layers may
// still be on the stack.
void AnimatorRuntime::DropRetired() {
  if (_callbackDepth == 0) _retired.clear();
}

// Checks nothing: the layer must exist and must have entered a state, since run.state is -1 before
// that.
const AnimStateDef& AnimatorRuntime::CurrentState(int layer) const {
  const auto& run = _layers[static_cast<std::size_t>(layer)];
  return _controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run.state)];
}

// ---- time, events and transitions ----

void AnimatorRuntime::Update(float dt) {
  DropRetired();
  if (!_controller) return;
  // Covers negative steps and NaN. With 0 the clocks stand still, but transitions are still
  // tested.
  if (!(dt > 0)) dt = 0;
  const auto keep = _controller;  // callbacks may replace it while we still read it
  const std::uint32_t gen = _controllerGeneration;
  for (int i = 0; i < LayerCount(); ++i) {
    const bool stillOurs = AdvanceLayer(i, dt);
    if (gen != _controllerGeneration) return;  // the new controller is already in place and evaluated
    // A layer that a callback has just moved keeps that state for this frame: no transition is
    // tried on top of it, only its pose is evaluated.
    if (stillOurs) {
      EvaluateTransitions(i);
      if (gen != _controllerGeneration) return;
    }
    EvaluatePose(i);
  }
  MergePoses();
}

// False when a callback moved the layer to another state (or replaced the controller) meanwhile.
bool AnimatorRuntime::AdvanceLayer(int layer, float dt) {
  LayerRun& run = _layers[static_cast<std::size_t>(layer)];
  const AnimStateDef& st = CurrentState(layer);
  run.wrapped = false;
  float speed = st.speed * _speed;
  if (st.speedParameter >= 0) speed *= _values[static_cast<std::size_t>(st.speedParameter)].f;
  // A negative or NaN product stops the clock; time never runs backwards.
  if (!(speed > 0)) speed = 0;
  // A huge speed or step (a time scale of 1e30) would take the clock to infinity and its fraction to NaN:
  // beyond MAX_ADVANCE whole passes in one update the rest are dropped, as past MAX_PASSES_PER_UPDATE.
  float advance = dt * speed / st.length;
  // Written as a negated test so that NaN takes the limit too.
  if (!(advance <= MAX_ADVANCE)) advance = MAX_ADVANCE;
  float from = run.time;
  float to = from + advance;
  if (!st.loop) {
    // A one-shot state rests at 1. From then on both ends of the step are 1, and as the start is
    // exclusive, an event at 1 is not fired again.
    to = std::min(to, 1.0f);
    if (!FireEvents(layer, from, to)) return false;
    run.time = to;
    return true;
  }
  // With no events to fire in between, all whole passes are counted in one step: time 0.75 plus an
  // advance of 2.5 gives 3.25, which is 3 loops and time 0.25.
  if (to >= 1.0f && st.events.empty()) {
    const float whole = std::floor(to);
    run.loops = CountLoops(run.loops, static_cast<int>(whole));
    run.wrapped = true;
    run.inclusive = false;
    run.time = to - whole;
    return true;
  }
  int passes = 0;
  // One turn per pass keeps the events in order. From 0.75 with an advance of 1.5, the events
  // after 0.75 up to 1 fire, then a full pass from 0 to 1, then 0 to 0.25, leaving 2 more loops.
  while (to >= 1.0f) {
    if (!FireEvents(layer, from, 1.0f)) return false;
    run.wrapped = true;
    run.loops = CountLoops(run.loops, 1);
    to -= 1.0f;
    from = 0;
    // The new pass starts exactly at 0, and an event placed at 0 would be skipped if the start
    // were exclusive.
    run.inclusive = true;
    if (++passes == MAX_PASSES_PER_UPDATE) {
      // Whole passes are dropped but the fraction stays: 300.5 ends at time 0.5 with 256 loops
      // counted.
      to -= std::floor(to);
      break;
    }
  }
  if (!FireEvents(layer, from, to)) return false;
  // Set after the events, because FireEvents leaves run.time at the last event fired.
  run.time = to;
  return true;
}

// Fires the events after from and up to to, including from itself when the pass has just begun, so
// that adjoining steps neither repeat nor miss one. It stops at the first later event, so a
// state's events must be sorted by time. After false the caller must not write to the layer any
// more.
bool AnimatorRuntime::FireEvents(int layer, float from, float to) {
  LayerRun& run = _layers[static_cast<std::size_t>(layer)];
  const bool inclusive = run.inclusive;
  // Cleared before any handler runs: a handler that calls Play sets it again for the new state,
  // and that must survive.
  run.inclusive = false;
  const AnimStateDef& st = CurrentState(layer);
  if (!_callbacks.onEvent || st.events.empty()) return true;
  const std::uint32_t gen = _controllerGeneration;
  const std::uint32_t entry = run.generation;
  for (const auto& ev : st.events) {
    if (ev.time > to) break;
    if (inclusive ? ev.time < from : ev.time <= from) continue;
    run.time = ev.time;  // so a handler that asks sees the event's own time
    AnimEventCall call;
    call.layer = layer;
    call.state = st.name;
    call.function = ev.function;
    // Points into the controller's own event, so a handler that needs it for longer should copy
    // it.
    call.arg = &ev.arg;
    call.time = ev.time;
    {
      CallbackScope scope(*this);
      _callbacks.onEvent(call);
    }
    // This test comes first, because after a swap the new controller may have fewer layers and the
    // index below could be out of range.
    if (gen != _controllerGeneration) return false;
    if (_layers[static_cast<std::size_t>(layer)].generation != entry) return false;
  }
  return true;
}

// All conditions must hold; an empty list holds, so such a transition depends on its exit time
// alone. c.parameter indexes both the controller's parameters and _values.
bool AnimatorRuntime::ConditionsHold(const std::vector<AnimCondition>& conditions) const {
  for (const auto& c : conditions) {
    const AnimParameterDef& p = _controller->parameters[static_cast<std::size_t>(c.parameter)];
    const ParamValue& v = _values[static_cast<std::size_t>(c.parameter)];
    bool holds = false;
    switch (c.op) {
      case AnimConditionOp::GREATER:
        holds = p.type == AnimParamType::INT ? v.i > c.intValue : v.f > c.floatValue;
        break;
      case AnimConditionOp::LESS:
        holds = p.type == AnimParamType::INT ? v.i < c.intValue : v.f < c.floatValue;
        break;
      case AnimConditionOp::EQUALS: holds = v.i == c.intValue; break;
      case AnimConditionOp::NOT_EQUALS: holds = v.i != c.intValue; break;
      case AnimConditionOp::IS_TRUE:
      case AnimConditionOp::TRIGGERED: holds = v.b; break;
      case AnimConditionOp::IS_FALSE: holds = !v.b; break;
    }
    if (!holds) return false;
  }
  return true;
}

// Called only once the whole list has held, so a transition that fails on another condition does
// not use up its trigger.
void AnimatorRuntime::ConsumeTriggers(const std::vector<AnimCondition>& conditions) {
  for (const auto& c : conditions)
    if (c.op == AnimConditionOp::TRIGGERED) _values[static_cast<std::size_t>(c.parameter)].b = false;
}

void AnimatorRuntime::EvaluateTransitions(int layer) {
  const AnimLayerDef& def = _controller->layers[static_cast<std::size_t>(layer)];
  const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
  const AnimStateDef& st = def.states[static_cast<std::size_t>(run.state)];
  // A wrap counts as reaching any exit time. With exit time 0.9, a step from 0.85 to 1.05 leaves
  // the time at 0.05, and only the wrapped flag tells that 0.9 was passed.
  auto exitReached = [&](float exitTime) { return run.time >= exitTime || (st.loop && run.wrapped); };
  auto take = [&](const AnimTransition& t) {
    if (t.hasExitTime && !exitReached(t.exitTime)) return false;
    if (!ConditionsHold(t.conditions)) return false;
    ConsumeTriggers(t.conditions);
    // Behaviours run in here may replace the layers, so run is not read again after this call.
    EnterTarget(layer, t.target, 0);
    return true;
  };
  // Any-state transitions go before the state's own, and the first one taken ends the search, so
  // list order is priority.
  for (const auto& t : def.anyState) {
    // Without this test a condition that stays true would restart the same state on every Update.
    // For a sub-machine target, being in one of its states already counts as being there.
    if (!t.toSelf) {
      const bool self = t.target.subMachine ? st.subMachine == t.target.index : run.state == t.target.index;
      if (self) continue;
    }
    if (take(t)) return;
  }
  for (const auto& t : st.transitions)
    if (take(t)) return;
}

// ---- entering states ----

void AnimatorRuntime::EnterTarget(int layer, AnimTarget target, float normalisedTime) {
  // A behaviour may replace the controller; this copy keeps def valid until the function returns.
  const auto keep = _controller;
  const AnimLayerDef& def = _controller->layers[static_cast<std::size_t>(layer)];
  const int current = _layers[static_cast<std::size_t>(layer)].state;
  const int oldSub = current >= 0 ? def.states[static_cast<std::size_t>(current)].subMachine : -1;
  const int newSub = target.subMachine ? target.index : def.states[static_cast<std::size_t>(target.index)].subMachine;
  // Going into a sub-machine through its entry always counts as entering it, even from inside.
  if (oldSub != newSub || target.subMachine) {
    // Exit calls run before enter calls, and during both the layer still reports the old state,
    // since SetState comes last.
    if (oldSub >= 0 && !CallBehaviours(layer, oldSub, false)) return;
    if (newSub >= 0 && !CallBehaviours(layer, newSub, true)) return;
  }
  int state = target.index;
  if (target.subMachine) {
    // The entry list is tested after the enter calls, so parameters set by a behaviour already
    // count. The first match wins, and defaultState is used when none holds.
    const AnimSubMachineDef& sm = def.subMachines[static_cast<std::size_t>(target.index)];
    state = sm.defaultState;
    for (const auto& t : sm.entry) {
      if (ConditionsHold(t.conditions)) {
        ConsumeTriggers(t.conditions);
        state = t.target.index;
        break;
      }
    }
  }
  SetState(layer, state, normalisedTime);
}

// False when a behaviour moved the layer itself or replaced the controller; its choice stands.
bool AnimatorRuntime::CallBehaviours(int layer, int subMachine, bool enter) {
  const std::uint32_t gen = _controllerGeneration;
  const std::uint32_t entry = _layers[static_cast<std::size_t>(layer)].generation;
  auto& list = _layers[static_cast<std::size_t>(layer)].behaviours[static_cast<std::size_t>(subMachine)];
  for (std::size_t i = 0; i < list.size(); ++i) {
    {
      // While this scope lives, a SetController call from the behaviour retires the layers,
      // keeping the running instance alive.
      CallbackScope scope(*this);
      if (enter) list[i]->OnSubMachineEnter(*this, layer);
      else list[i]->OnSubMachineExit(*this, layer);
    }
    // After a swap, list belongs to the retired layers, so the loop must leave before using it
    // again.
    if (gen != _controllerGeneration) return false;
    if (_layers[static_cast<std::size_t>(layer)].generation != entry) return false;
  }
  return true;
}

// Raising the generation is what tells FireEvents and CallBehaviours that a callback moved the
// layer, even when it re-enters the same state. The poses are evaluated at once, so after Play the
// new one can be read without waiting for Update.
void AnimatorRuntime::SetState(int layer, int state, float normalisedTime) {
  LayerRun& run = _layers[static_cast<std::size_t>(layer)];
  run.state = state;
  // Needs run.state set first, because CurrentState reads it.
  run.time = StartTime(normalisedTime, CurrentState(layer).loop);
  run.inclusive = true;
  run.wrapped = false;
  run.loops = 0;
  ++run.generation;
  EvaluatePose(layer);
  MergePoses();
}

void AnimatorRuntime::Play(std::string_view state, int layer, float normalisedTime) {
  Play(NameHash(state), layer, normalisedTime);
}

void AnimatorRuntime::Play(int stateHash, int layer, float normalisedTime) {
  DropRetired();
  if (!_controller || layer < -1 || layer >= LayerCount()) return;
  const int first = layer < 0 ? 0 : layer;
  const int last = layer < 0 ? LayerCount() - 1 : layer;
  // Within a layer a state wins over a sub-machine of the same name, and the first layer that has
  // either ends the search.
  for (int i = first; i <= last; ++i) {
    const int s = _controller->FindState(i, stateHash);
    if (s >= 0) {
      EnterTarget(i, {s, false}, normalisedTime);
      return;
    }
    const int m = _controller->FindSubMachine(i, stateHash);
    if (m >= 0) {
      EnterTarget(i, {m, true}, normalisedTime);
      return;
    }
  }
}

// Negative values and NaN become 0.
void AnimatorRuntime::SetSpeed(float speed) { _speed = speed > 0 ? speed : 0; }

// ---- output ----

void AnimatorRuntime::EvaluatePose(int layer) {
  LayerRun& run = _layers[static_cast<std::size_t>(layer)];
  const AnimStateDef& st = CurrentState(layer);
  AnimPose& pose = run.pose;
  pose.Clear();
  if (!st.spriteIds.empty()) {
    const int n = static_cast<int>(st.spriteIds.size());
    // With 4 frames, time 0.5 shows frame 2; time 1, where a one-shot state rests, would give 4
    // and is clamped to the last frame, 3.
    const int frame = std::clamp(static_cast<int>(run.time * static_cast<float>(n)), 0, n - 1);
    pose.hasSprite = true;
    pose.frameIndex = frame;
    pose.spriteId = st.spriteIds[static_cast<std::size_t>(frame)];
    pose.spriteName = st.spriteNames[static_cast<std::size_t>(frame)];
  }
  for (const auto& curve : st.curves) {
    const float v = curve.Evaluate(run.time, st.length);
    if (curve.property == AnimProperty::CHILD_ACTIVE) pose.children.push_back({curve.child, v >= 0.5f});
    else pose.Set(curve.property, v);
  }
}

void AnimatorRuntime::MergePoses() {
  _merged.Clear();
  // Goes from the lowest layer up, property by property, so what a higher layer leaves unset still
  // shows from below.
  for (const auto& run : _layers) {
    const AnimPose& p = run.pose;
    if (p.hasSprite) {
      _merged.hasSprite = true;
      _merged.spriteId = p.spriteId;
      _merged.frameIndex = p.frameIndex;
      _merged.spriteName = p.spriteName;
    }
    for (int i = 0; i < ANIM_SCALAR_PROPERTY_COUNT; ++i) {
      const auto prop = static_cast<AnimProperty>(i);
      if (p.Has(prop)) _merged.Set(prop, p.values[static_cast<std::size_t>(i)]);
    }
    for (const auto& c : p.children) {
      // Each child appears once in the result: if layer 0 switches it off and layer 1 on, the
      // single entry ends up on.
      auto it = std::find_if(_merged.children.begin(), _merged.children.end(),
                             [&](const AnimChildActive& m) { return m.child == c.child; });
      if (it != _merged.children.end()) it->active = c.active;
      else _merged.children.push_back(c);
    }
  }
}

const AnimPose& AnimatorRuntime::LayerPose(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return EMPTY_POSE;
  return _layers[static_cast<std::size_t>(layer)].pose;
}

// ---- parameters ----

int AnimatorRuntime::ParamIndex(int hash, AnimParamType type) const {
  if (!_controller) return -1;
  const int i = _controller->FindParameter(hash);
  // A wrong type counts as absent, which makes the setters do nothing and the getters return 0 or
  // false.
  if (i < 0 || _controller->parameters[static_cast<std::size_t>(i)].type != type) return -1;
  return i;
}

// Ignores the type, so it can be true where a typed getter still returns its default.
bool AnimatorRuntime::HasParameter(int hash) const { return _controller && _controller->FindParameter(hash) >= 0; }

void AnimatorRuntime::SetFloat(int hash, float value) {
  if (int i = ParamIndex(hash, AnimParamType::FLOAT); i >= 0) _values[static_cast<std::size_t>(i)].f = value;
}
float AnimatorRuntime::GetFloat(int hash) const {
  const int i = ParamIndex(hash, AnimParamType::FLOAT);
  return i >= 0 ? _values[static_cast<std::size_t>(i)].f : 0.0f;
}
void AnimatorRuntime::SetInt(int hash, int value) {
  if (int i = ParamIndex(hash, AnimParamType::INT); i >= 0) _values[static_cast<std::size_t>(i)].i = value;
}
int AnimatorRuntime::GetInt(int hash) const {
  const int i = ParamIndex(hash, AnimParamType::INT);
  return i >= 0 ? _values[static_cast<std::size_t>(i)].i : 0;
}
void AnimatorRuntime::SetBool(int hash, bool value) {
  if (int i = ParamIndex(hash, AnimParamType::BOOL); i >= 0) _values[static_cast<std::size_t>(i)].b = value;
}
bool AnimatorRuntime::GetBool(int hash) const {
  const int i = ParamIndex(hash, AnimParamType::BOOL);
  return i >= 0 && _values[static_cast<std::size_t>(i)].b;
}
// Shares the b field with bools; the type check in ParamIndex keeps SetBool from touching a
// trigger.
void AnimatorRuntime::SetTrigger(int hash) {
  if (int i = ParamIndex(hash, AnimParamType::TRIGGER); i >= 0) _values[static_cast<std::size_t>(i)].b = true;
}
void AnimatorRuntime::ResetTrigger(int hash) {
  if (int i = ParamIndex(hash, AnimParamType::TRIGGER); i >= 0) _values[static_cast<std::size_t>(i)].b = false;
}
bool AnimatorRuntime::IsTriggerSet(int hash) const {
  const int i = ParamIndex(hash, AnimParamType::TRIGGER);
  return i >= 0 && _values[static_cast<std::size_t>(i)].b;
}

// The name overloads hash on each call; frequent callers can keep the NameHash result and use the
// int ones.
void AnimatorRuntime::SetFloat(std::string_view name, float value) { SetFloat(NameHash(name), value); }
float AnimatorRuntime::GetFloat(std::string_view name) const { return GetFloat(NameHash(name)); }
void AnimatorRuntime::SetInt(std::string_view name, int value) { SetInt(NameHash(name), value); }
int AnimatorRuntime::GetInt(std::string_view name) const { return GetInt(NameHash(name)); }
void AnimatorRuntime::SetBool(std::string_view name, bool value) { SetBool(NameHash(name), value); }
bool AnimatorRuntime::GetBool(std::string_view name) const { return GetBool(NameHash(name)); }
void AnimatorRuntime::SetTrigger(std::string_view name) { SetTrigger(NameHash(name)); }
void AnimatorRuntime::ResetTrigger(std::string_view name) { ResetTrigger(NameHash(name)); }
bool AnimatorRuntime::IsTriggerSet(std::string_view name) const { return IsTriggerSet(NameHash(name)); }

// ---- queries ----

int AnimatorRuntime::LayerIndex(std::string_view layerName) const {
  return _controller ? _controller->FindLayer(layerName) : -1;
}

int AnimatorRuntime::CurrentStateHash(int layer) const {
  // Covers a null controller as well, since _layers is then empty.
  if (layer < 0 || layer >= LayerCount()) return 0;
  return CurrentState(layer).hash;
}

// The view refers to the controller's own text and must not outlive it.
std::string_view AnimatorRuntime::CurrentStateName(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return {};
  return CurrentState(layer).name;
}

float AnimatorRuntime::NormalisedTime(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return _layers[static_cast<std::size_t>(layer)].time;
}

// Only looping states count passes; a one-shot state stays at 0 even when it has reached its end.
int AnimatorRuntime::CompletedLoops(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return _layers[static_cast<std::size_t>(layer)].loops;
}

float AnimatorRuntime::StateLength(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return CurrentState(layer).length;
}

bool AnimatorRuntime::IsInState(std::string_view state, int layer) const { return IsInState(NameHash(state), layer); }

bool AnimatorRuntime::IsInState(int stateHash, int layer) const {
  // The range test has to come first, because CurrentState does not check its index.
  return layer >= 0 && layer < LayerCount() && CurrentState(layer).hash == stateHash;
}

}  // namespace borvak
