#pragma once
// One entry of a button's or slider's list: a named operation of a component, with a constant argument.
// Scene data: {"target": "Path#Type" or "Path", "operation": "Name", "argument": 3}. With "Path" alone the
// binding goes to the first component of that entity that has the operation.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/object.h"
#include "platform/registry.h"

namespace borvak {

struct UiBinding {
  Ref<Component> target;
  std::string operation;
  OpArg argument;

  // A target that is gone or an operation it lacks is skipped.
  void Invoke(const OpArg& arg) const;
  void Invoke() const { Invoke(argument); }
  static void InvokeAll(const std::vector<UiBinding>& bindings);
  // Each binding gets `value` unless it gives an argument of its own.
  static void InvokeAll(const std::vector<UiBinding>& bindings, const OpArg& value);
};

// Reads the record and checks at load time that the target has the operation and the argument suits it.
bool ReadValue(const nlohmann::json& j, UiBinding& v, LoadContext& ctx);
bool ReadValue(const nlohmann::json& j, std::vector<UiBinding>& v, LoadContext& ctx);

}  // namespace borvak
