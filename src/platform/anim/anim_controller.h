#pragma once
// An animation controller asset as loaded: parameters, layers, states, sub-machines and transitions, with
// every name already resolved to an index. Immutable once loaded and shared by all runtimes that use it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/anim_curve.h"
#include "platform/anim/anim_types.h"

namespace borvak {

struct AnimParameterDef {
  std::string name;
  int hash = 0;
  AnimParamType type = AnimParamType::FLOAT;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimCondition {
  int parameter = 0;  // index into AnimController::parameters
  AnimConditionOp op = AnimConditionOp::TRIGGERED;
  float floatValue = 0;
  int intValue = 0;
};

// A transition goes to a state, or into a sub-machine through its entry.
struct AnimTarget {
  int index = 0;
  bool subMachine = false;
  constexpr bool operator==(const AnimTarget&) const = default;
};

struct AnimTransition {
  AnimTarget target;
  std::vector<AnimCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 0;   // normalised time in the current pass
  bool toSelf = false;  // any-state only: may restart the state it is already in
};

struct AnimEventDef {
  float time = 0;  // normalised, 0..1
  std::string function;
  AnimValue arg;  // monostate, int, float or string
};

struct AnimStateDef {
  std::string name;
  int hash = 0;
  std::vector<std::string> spriteNames;
  std::vector<int> spriteIds;  // parallel to spriteNames
  float length = 1;            // seconds at speed 1, > 0
  bool loop = false;
  float speed = 1;
  int speedParameter = -1;  // float parameter multiplying the speed, or -1
  std::vector<AnimCurve> curves;
  std::vector<AnimEventDef> events;  // sorted by time, file order among equal times
  std::vector<AnimTransition> transitions;
  int subMachine = -1;  // the sub-machine this state belongs to, or -1
};

struct AnimBehaviourDesc {
  std::string type;
  std::vector<std::pair<std::string, AnimValue>> args;

  // The argument of that name, or nullptr.
  const AnimValue* Arg(std::string_view name) const {
    for (const auto& [n, v] : args)
      if (n == name) return &v;
    return nullptr;
  }
};

struct AnimSubMachineDef {
  std::string name;
  int hash = 0;
  std::vector<int> states;           // state indices of the layer
  std::vector<AnimTransition> entry;  // conditions only; the first that holds picks the state
  int defaultState = 0;              // entered when no entry transition holds
  std::vector<AnimBehaviourDesc> behaviours;
};

struct AnimLayerDef {
  std::string name;
  std::vector<AnimStateDef> states;
  std::vector<AnimSubMachineDef> subMachines;
  std::vector<AnimTransition> anyState;  // checked before the current state's own transitions
  AnimTarget defaultTarget;
  std::vector<std::pair<int, int>> stateByHash;       // sorted (hash, state index)
  std::vector<std::pair<int, int>> subMachineByHash;  // sorted (hash, sub-machine index)
};

class AnimController {
 public:
  std::string name;  // where it was loaded from, for messages
  std::vector<AnimParameterDef> parameters;
  std::vector<AnimLayerDef> layers;

  // -1 when absent.
  int FindParameter(int hash) const;
  int FindState(int layer, int hash) const;
  int FindSubMachine(int layer, int hash) const;
  int FindLayer(std::string_view layerName) const;

  // Fills the hash lookup tables; the loader calls it once everything else is in place.
  void BuildLookups();

 private:
  std::vector<std::pair<int, int>> _parameterByHash;
};

}  // namespace borvak
