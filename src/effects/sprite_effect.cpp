/*
 * Lends a material of its own to the entity's sprite renderer, once shader and values are set, and
 * takes it back on destruction unless another has replaced it.
 */
#include "effects/sprite_effect.h"

#include "platform/entity.h"

namespace borvak {

void SpriteEffect::OnCreate() {
  _mat.SetShader(shader);
  WriteMaterial();
  _sr = GetComponent<SpriteRenderer>();
  if (SpriteRenderer* sr = _sr.Get()) sr->material = &_mat;
}

// The renderer only borrows the material.
void SpriteEffect::OnDestroyed() {
  if (SpriteRenderer* sr = _sr.Get(); sr && sr->material == &_mat) sr->material = nullptr;
}

}  // namespace borvak
