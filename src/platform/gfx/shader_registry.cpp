#include "platform/gfx/shader_registry.h"

#include <map>

#include "platform/gfx/colour_separation.h"

namespace borvak {
namespace {

struct Registry {
  std::map<std::string, ShaderFunction, std::less<>> shaders;
  bool imageEffects = true;
  Registry() { AddBuiltIns(); }
  void AddBuiltIns() { shaders[ShaderRegistry::COLOUR_SEPARATION] = &ColourSeparation::Apply; }
};

Registry& R() {
  static Registry r;
  return r;
}

}  // namespace

void ShaderRegistry::Register(const std::string& name, ShaderFunction shader) { R().shaders[name] = std::move(shader); }

void ShaderRegistry::Unregister(const std::string& name) { R().shaders.erase(name); }

bool ShaderRegistry::IsSupported(std::string_view name) { return Find(name) != nullptr; }

const ShaderFunction* ShaderRegistry::Find(std::string_view name) {
  Registry& r = R();
  if (!r.imageEffects) return nullptr;
  auto it = r.shaders.find(name);
  return it == r.shaders.end() || !it->second ? nullptr : &it->second;
}

bool ShaderRegistry::ImageEffectsSupported() { return R().imageEffects; }

void ShaderRegistry::SetImageEffectsSupported(bool supported) { R().imageEffects = supported; }

void ShaderRegistry::Reset() {
  Registry& r = R();
  r.shaders.clear();
  r.AddBuiltIns();
  r.imageEffects = true;
}

}  // namespace borvak
