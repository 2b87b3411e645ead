#pragma once
// Runs one animation controller: parameters, the current state of every layer, transitions, events and
// sub-machine behaviours. It knows nothing of entities: after each Update the owner reads the poses and
// applies sprite, offsets, scale, colour and child flags itself, and it receives events through a callback.
//
// Names given at run time that the controller does not have (states, parameters, triggers) are quiet
// no-ops, as is using a parameter as the wrong type. Callbacks may call back into the runtime (set
// parameters, Play, even SetController), but must not call Update or destroy it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/anim_controller.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/sub_machine_behaviour.h"

namespace borvak {

using AnimEventHandler = std::function<void(const AnimEventCall&)>;
// Turns a behaviour description from the asset into an instance; nullptr skips it.
using AnimBehaviourFactory = std::function<std::unique_ptr<SubMachineBehaviour>(const AnimBehaviourDesc&)>;

struct AnimatorCallbacks {
  AnimEventHandler onEvent;
  AnimBehaviourFactory makeBehaviour;
};

class AnimatorRuntime {
 public:
  // Every layer enters its default state at once (running sub-machine behaviours); a null controller
  // gives a runtime with no layers on which everything is a no-op.
  explicit AnimatorRuntime(std::shared_ptr<const AnimController> controller, AnimatorCallbacks callbacks = {});
  ~AnimatorRuntime();
  AnimatorRuntime(const AnimatorRuntime&) = delete;
  AnimatorRuntime& operator=(const AnimatorRuntime&) = delete;

  // Replaces the whole controller. Parameters whose name and type exist in both keep their values (set
  // triggers stay set); the others start at the new defaults. Every layer restarts in its default state.
  // The layers and behaviour instances of the last few controllers are kept, so swapping between a few
  // allocates only the first time each is seen.
  void SetController(std::shared_ptr<const AnimController> controller);
  // Starts over as a freshly made runtime would: parameters at their defaults, every layer entering its
  // default state. Keeps its storage and behaviour instances, so it allocates nothing.
  void Restart();
  // Makes ahead what a later SetController(controller) would make (layers, behaviour instances, room for
  // its parameters) and keeps it with the controllers used before, entering no state and running nothing,
  // so that the swap allocates nothing. Nothing is done for the present controller or one already kept.
  void Prepare(const std::shared_ptr<const AnimController>& controller);
  const std::shared_ptr<const AnimController>& Controller() const { return _controller; }
  void SetEventHandler(AnimEventHandler handler);

  // dt in seconds, already scaled by the caller. Per layer: time advances (firing the events passed, in
  // order), then at most one transition is taken; the new state starts at its time 0 on the next Update.
  void Update(float dt);

  void SetFloat(std::string_view name, float value);
  void SetFloat(int hash, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int hash) const;
  void SetInt(std::string_view name, int value);
  void SetInt(int hash, int value);
  int GetInt(std::string_view name) const;
  int GetInt(int hash) const;
  void SetBool(std::string_view name, bool value);
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int hash) const;
  // A set trigger stays set until a transition that uses it is taken (that consumes it) or it is reset.
  void SetTrigger(std::string_view name);
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int hash);
  bool IsTriggerSet(std::string_view name) const;
  bool IsTriggerSet(int hash) const;
  bool HasParameter(int hash) const;

  // Jumps to a state (or into a sub-machine through its entry) from normalisedTime, restarting it when it
  // is the current one. layer -1: the first layer that has the name.
  void Play(std::string_view state, int layer = -1, float normalisedTime = 0);
  void Play(int stateHash, int layer = -1, float normalisedTime = 0);

  // Multiplies every state's speed. 0 freezes time; transitions that need no exit time still happen.
  void SetSpeed(float speed);
  float Speed() const { return _speed; }

  int LayerCount() const { return static_cast<int>(_layers.size()); }
  int LayerIndex(std::string_view layerName) const;  // -1 when absent
  // For a layer that does not exist: hash 0, empty name, time 0, false.
  int CurrentStateHash(int layer = 0) const;
  std::string_view CurrentStateName(int layer = 0) const;
  float NormalisedTime(int layer = 0) const;  // within the current pass, 0..1
  int CompletedLoops(int layer = 0) const;    // passes finished since the state was entered
  float StateLength(int layer = 0) const;     // seconds at speed 1
  bool IsInState(std::string_view state, int layer = 0) const;
  bool IsInState(int stateHash, int layer = 0) const;

  // What the layer's current state shows; an empty pose for a layer that does not exist.
  const AnimPose& LayerPose(int layer) const;
  // All layers together: a higher layer overrides what a lower one sets.
  const AnimPose& Pose() const { return _merged; }

 private:
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerRun {
    int state = -1;
    float time = 0;         // normalised, in the current pass
    bool inclusive = true;  // events exactly at `time` are still due (the pass has just begun)
    bool wrapped = false;   // a pass ended during the last advance
    int loops = 0;
    std::uint32_t generation = 0;  // counts state entries, so callbacks that Play are noticed
    AnimPose pose;
    std::vector<std::vector<std::unique_ptr<SubMachineBehaviour>>> behaviours;  // per sub-machine
  };
  struct Retired {
    std::shared_ptr<const AnimController> controller;
    std::vector<LayerRun> layers;
  };
  // A controller used before, with the storage it had, for when it comes back.
  struct Parked {
    std::shared_ptr<const AnimController> controller;
    std::vector<ParamValue> values;
    std::vector<LayerRun> layers;
  };
  static constexpr std::size_t MAX_PARKED = 4;
  class CallbackScope;

  int ParamIndex(int hash, AnimParamType type) const;
  const AnimStateDef& CurrentState(int layer) const;
  void BuildLayers();
  void BuildLayers(const AnimController& controller, std::vector<LayerRun>& layers) const;
  void EnterDefaultStates();
  Parked Unpark(const std::shared_ptr<const AnimController>& controller);
  void Park();
  bool AdvanceLayer(int layer, float dt);
  bool FireEvents(int layer, float from, float to);
  void EvaluateTransitions(int layer);
  bool ConditionsHold(const std::vector<AnimCondition>& conditions) const;
  void ConsumeTriggers(const std::vector<AnimCondition>& conditions);
  void EnterTarget(int layer, AnimTarget target, float normalisedTime);
  bool CallBehaviours(int layer, int subMachine, bool enter);
  void SetState(int layer, int state, float normalisedTime);
  void EvaluatePose(int layer);
  void MergePoses();
  void DropRetired();

  std::shared_ptr<const AnimController> _controller;
  AnimatorCallbacks _callbacks;
  std::vector<ParamValue> _values;  // parallel to the controller's parameters
  std::vector<LayerRun> _layers;
  AnimPose _merged;
  float _speed = 1;
  std::uint32_t _controllerGeneration = 0;
  int _callbackDepth = 0;
  bool _handlerPending = false;
  AnimEventHandler _pendingHandler;  // set from inside a callback, applied once it returns
  std::vector<Retired> _retired;     // replaced from inside a callback, freed once none runs
  std::vector<Parked> _parked;       // oldest first
};

}  // namespace borvak
