#pragma once
// Material assets: a JSON file naming a shader and its parameters, for components that take a ready material
// rather than a shader (docs/assets.md):
//   {"shader": "Greyscale", "floats": {"_Brightness": 0.1}, "textures": {"_NoiseTex": "noise"}}
// The shader need not be registered (a material of an unknown shader is simply not supported), but every
// key and value must be of its kind.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/gfx/image.h"
#include "platform/gfx/material.h"

namespace borvak {

struct MaterialResult {
  bool ok = false;
  std::string error;  // "file: what"
  Material material;
};

class MaterialLoader {
 public:
  // Finds a texture by name; null with a reason when there is none.
  using TextureLookup = std::function<std::shared_ptr<const Image>(std::string_view name, std::string& error)>;

  static MaterialResult Parse(const nlohmann::json& root, const std::string& fileName, const TextureLookup& textures);
};

}  // namespace borvak
