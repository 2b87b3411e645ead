#pragma once
// A material: the name of a shader plus named float and texture parameters. Names are looked up by a stable
// 32-bit hash, so a caller can hash a name once and set it by id every frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/image.h"

namespace borvak {

// FNV-1a, 32 bit. Stable across runs and platforms.
constexpr std::uint32_t Fnv1a32(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

class Material {
 public:
  Material() { _floats.reserve(8); }  // the few values an effect sets, so that setting them allocates nothing
  explicit Material(std::string shader) : _shader(std::move(shader)) {}

  static constexpr std::uint32_t PropertyToId(std::string_view name) { return Fnv1a32(name); }

  const std::string& Shader() const { return _shader; }
  void SetShader(std::string shader) { _shader = std::move(shader); }

  void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
  void SetFloat(std::uint32_t id, float value);
  float GetFloat(std::string_view name, float fallback = 0) const { return GetFloat(PropertyToId(name), fallback); }
  float GetFloat(std::uint32_t id, float fallback = 0) const;
  bool HasFloat(std::uint32_t id) const;

  // Textures are shared: the asset that owns an image outlives any material pointing at it.
  void SetTexture(std::string_view name, std::shared_ptr<const Image> texture) {
    SetTexture(PropertyToId(name), std::move(texture));
  }
  void SetTexture(std::uint32_t id, std::shared_ptr<const Image> texture);
  const Image* GetTexture(std::string_view name) const { return GetTexture(PropertyToId(name)); }
  const Image* GetTexture(std::uint32_t id) const;

 private:
  std::string _shader;
  // A handful of entries each: a flat list beats a map.
  std::vector<std::pair<std::uint32_t, float>> _floats;
  std::vector<std::pair<std::uint32_t, std::shared_ptr<const Image>>> _textures;
};

}  // namespace borvak
