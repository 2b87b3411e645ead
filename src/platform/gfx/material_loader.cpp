/*
 * Builds a material from parsed JSON, checking keys and values before they are set. The first
 * problem ends the parse with the file's name and the reason in the error; ok turns true at the
 * very end, when nothing is left to check.
 */
#include "platform/gfx/material_loader.h"

#include <cmath>

namespace borvak {

MaterialResult MaterialLoader::Parse(const nlohmann::json& root, const std::string& fileName, const TextureLookup& textures) {
  MaterialResult r;
  auto fail = [&](const std::string& what) {
    r.error = fileName + ": " + what;
    // The result goes back as filled so far, so after a failure its material may be partly set and
    // is of use only when ok is true.
    return r;
  };
  if (!root.is_object()) return fail("expected an object with \"shader\", \"floats\" and \"textures\"");
  for (const auto& [key, value] : root.items()) {
    if (key != "shader" && key != "floats" && key != "textures") return fail("unknown key \"" + key + "\"");
  }
  if (!root.contains("shader") || !root["shader"].is_string() || root["shader"].get<std::string>().empty())
    return fail("\"shader\" must name a shader");
  r.material.SetShader(root["shader"].get<std::string>());
  if (root.contains("floats")) {
    const auto& floats = root["floats"];
    if (!floats.is_object()) return fail("\"floats\" must be an object of names and numbers");
    for (const auto& [name, value] : floats.items()) {
      if (!value.is_number() || !std::isfinite(value.get<double>())) return fail("float \"" + name + "\" must be a number");
      r.material.SetFloat(name, value.get<float>());
    }
  }
  if (root.contains("textures")) {
    const auto& tex = root["textures"];
    if (!tex.is_object()) return fail("\"textures\" must be an object of names and texture names");
    for (const auto& [name, value] : tex.items()) {
      if (!value.is_string()) return fail("texture \"" + name + "\" must name a texture");
      std::string why;
      // An empty lookup function counts as finding nothing, so a caller without one gets an error
      // as soon as the file names a texture.
      auto image = textures ? textures(value.get<std::string>(), why) : nullptr;
      if (!image) return fail("texture \"" + name + "\": " + (why.empty() ? "not found" : why));
      r.material.SetTexture(name, std::move(image));
    }
  }
  r.ok = true;
  return r;
}

}  // namespace borvak
