/*
 * Applies each usable pass by having its shader draw from the frame into a scratch image of equal
 * size, then swapping the two, so the next pass reads that result.
 */
#include "platform/gfx/post_effect_chain.h"

#include <utility>

#include "platform/gfx/shader_registry.h"

namespace borvak {

void PostEffectChain::Run(Image& frame) {
  for (const Material* m : _passes) {
    if (!m) continue;
    const ShaderFunction* shader = ShaderRegistry::Find(m->Shader());
    if (!shader) continue;
    if (_scratch.Width() != frame.Width() || _scratch.Height() != frame.Height()) {
      _scratch.Resize(frame.Width(), frame.Height());
    }
    (*shader)(frame, _scratch, *m);
    std::swap(frame, _scratch);  // swaps buffers, no pixel copy
  }
}

}  // namespace borvak
