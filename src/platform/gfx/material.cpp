/*
 * Keeps a material's parameters in flat lists of id and value, searched from the front. Setting an
 * id that is already there replaces its value in place, so an id appears at most once in its list
 * and a search can stop at the first match.
 */
#include "platform/gfx/material.h"

namespace borvak {

void Material::SetFloat(std::uint32_t id, float value) {
  for (auto& [k, v] : _floats) {
    if (k == id) {
      v = value;
      return;
    }
  }
  _floats.emplace_back(id, value);
}

float Material::GetFloat(std::uint32_t id, float fallback) const {
  for (const auto& [k, v] : _floats) {
    if (k == id) return v;
  }
  return fallback;
}

bool Material::HasFloat(std::uint32_t id) const {
  for (const auto& entry : _floats) {
    if (entry.first == id) return true;
  }
  return false;
}

void Material::SetTexture(std::uint32_t id, std::shared_ptr<const Image> texture) {
  for (auto& [k, v] : _textures) {
    if (k == id) {
      v = std::move(texture);
      return;
    }
  }
  _textures.emplace_back(id, std::move(texture));
}

const Image* Material::GetTexture(std::uint32_t id) const {
  for (const auto& [k, v] : _textures) {
    if (k == id) return v.get();
  }
  return nullptr;
}

}  // namespace borvak
