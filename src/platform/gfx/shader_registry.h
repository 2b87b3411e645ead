#pragma once
// Shaders are C++ functions over whole images, registered by name. A material names its shader; a shader that
// is not registered is "not supported", and so is every shader while image effects are switched off.
#include <functional>
#include <string>
#include <string_view>

#include "platform/gfx/image.h"
#include "platform/gfx/material.h"

namespace borvak {

// dst has the size of src on entry and must be fully written; src and dst never alias.
using ShaderFunction = std::function<void(const Image& src, Image& dst, const Material& material)>;

class ShaderRegistry {
 public:
  static constexpr const char* COLOUR_SEPARATION = "ColourSeparation";

  // Replaces an earlier shader of the same name.
  static void Register(const std::string& name, ShaderFunction shader);
  static void Unregister(const std::string& name);
  static bool IsSupported(std::string_view name);
  // Null when the shader is unknown or image effects are off.
  static const ShaderFunction* Find(std::string_view name);

  static bool ImageEffectsSupported();
  static void SetImageEffectsSupported(bool supported);
  // Back to the built-in shaders with image effects on (for tests).
  static void Reset();
};

}  // namespace borvak
