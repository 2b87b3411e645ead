#pragma once
// A gesture-switched full-screen effect through a ready material asset (assets/materials).
#include "effects/toggled_effect.h"
#include "platform/assets.h"

namespace borvak {

class EnableMaterial : public ToggledEffect {
 public:
  AssetRef<Material> m_material;

 protected:
  const Material* ToggledMaterial() const override { return m_material.Get(); }
};

}  // namespace borvak
