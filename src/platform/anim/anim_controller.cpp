/*
 * Turns name hashes into indices by binary search over sorted tables of (hash, index) pairs.
 * BuildLookups fills those tables, so the hash lookups find nothing until it has run, and they go
 * stale if parameters, states or sub-machines change afterwards. FindLayer compares names directly
 * and needs no table.
 */
#include "platform/anim/anim_controller.h"

#include <algorithm>

namespace borvak {

namespace {

// Indices start at 0, so searching for (hash, -1) lands on the first pair with that hash. With (5,
// 0) and (9, 2), 9 gives 2; 7 also stops at the second pair, and the equality test turns that into
// -1.
int Lookup(const std::vector<std::pair<int, int>>& table, int hash) {
  auto it = std::lower_bound(table.begin(), table.end(), std::pair<int, int>{hash, -1});
  return it != table.end() && it->first == hash ? it->second : -1;
}

}  // namespace

int AnimController::FindParameter(int hash) const { return Lookup(_parameterByHash, hash); }

int AnimController::FindState(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  return Lookup(layers[static_cast<std::size_t>(layer)].stateByHash, hash);
}

int AnimController::FindSubMachine(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  return Lookup(layers[static_cast<std::size_t>(layer)].subMachineByHash, hash);
}

int AnimController::FindLayer(std::string_view layerName) const {
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

void AnimController::BuildLookups() {
  _parameterByHash.clear();
  for (std::size_t i = 0; i < parameters.size(); ++i) _parameterByHash.emplace_back(parameters[i].hash, static_cast<int>(i));
  std::sort(_parameterByHash.begin(), _parameterByHash.end());
  for (auto& layer : layers) {
    layer.stateByHash.clear();
    layer.subMachineByHash.clear();
    for (std::size_t i = 0; i < layer.states.size(); ++i) layer.stateByHash.emplace_back(layer.states[i].hash, static_cast<int>(i));
    for (std::size_t i = 0; i < layer.subMachines.size(); ++i)
      layer.subMachineByHash.emplace_back(layer.subMachines[i].hash, static_cast<int>(i));
    std::sort(layer.stateByHash.begin(), layer.stateByHash.end());
    std::sort(layer.subMachineByHash.begin(), layer.subMachineByHash.end());
  }
}

}  // namespace borvak
