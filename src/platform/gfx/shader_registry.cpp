/*
 * Holds one process-wide table from shader name to function, together with the image-effects
 * switch. Every public method reaches it through R(), which fills in the built-ins on first use.
 * IsSupported asks Find, so the two cannot disagree. There is no lock, so changes must not overlap
 * with other calls.
 */
#include "platform/gfx/shader_registry.h"

#include <map>

#include "platform/gfx/colour_kernels.h"
#include "platform/gfx/colour_separation.h"
#include "platform/gfx/resample_kernels.h"
#include "platform/gfx/sprite_kernels.h"

namespace borvak {
namespace {

struct Registry {
  // std::less<> lets Find search with a string_view without building a std::string.
  std::map<std::string, ShaderFunction, std::less<>> shaders;
  bool imageEffects = true;
  Registry() { AddBuiltIns(); }
  void AddBuiltIns() {
    shaders[ShaderRegistry::COLOUR_SEPARATION] = &ColourSeparation::Apply;
    shaders[ColourKernels::WHITENESS] = &ColourKernels::Whiteness;
    shaders[ColourKernels::GREYSCALE] = &ColourKernels::Greyscale;
    shaders[ColourKernels::DESATURATION] = &ColourKernels::Desaturation;
    shaders[ResampleKernels::SHAKE] = &ResampleKernels::Shake;
    shaders[ResampleKernels::DODGE_ZOOM] = &ResampleKernels::DodgeZoom;
    shaders[SpriteKernels::BOX_RESAMPLE] = &SpriteKernels::BoxResample;
    shaders[SpriteKernels::CHROMA_ABER] = &SpriteKernels::ChromaAber;
    shaders[SpriteKernels::GLITCH_NOISE] = &SpriteKernels::GlitchNoise;
    shaders[SpriteKernels::GLITCH_FADE] = &SpriteKernels::GlitchFade;
  }
};

Registry& R() {
  static Registry r;
  return r;
}

}  // namespace

void ShaderRegistry::Register(const std::string& name, ShaderFunction shader) { R().shaders[name] = std::move(shader); }

// Ends the life of the function a pointer from Find refers to; an unknown name does nothing.
void ShaderRegistry::Unregister(const std::string& name) { R().shaders.erase(name); }

bool ShaderRegistry::IsSupported(std::string_view name) { return Find(name) != nullptr; }

const ShaderFunction* ShaderRegistry::Find(std::string_view name) {
  Registry& r = R();
  if (!r.imageEffects) return nullptr;
  auto it = r.shaders.find(name);
  // A name registered with an empty function counts as unknown, so a non-null result can be
  // called.
  return it == r.shaders.end() || !it->second ? nullptr : &it->second;
}

bool ShaderRegistry::ImageEffectsSupported() { return R().imageEffects; }

void ShaderRegistry::SetImageEffectsSupported(bool supported) { R().imageEffects = supported; }

// Clearing first drops added shaders as well as replacements of built-ins. Pointers obtained from
// Find earlier are invalid afterwards.
void ShaderRegistry::Reset() {
  Registry& r = R();
  r.shaders.clear();
  r.AddBuiltIns();
  r.imageEffects = true;
}

}  // namespace borvak
