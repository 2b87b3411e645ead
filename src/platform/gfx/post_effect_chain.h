#pragma once
// The camera's full-screen effects, run in order over the rendered frame. A pass whose material is missing,
// whose shader is not supported, or that runs while image effects are off leaves the frame as it was.
#include <vector>

#include "platform/gfx/image.h"
#include "platform/gfx/material.h"

namespace borvak {

class PostEffectChain {
 public:
  void Clear() { _passes.clear(); }
  // The material must outlive the next Run; null stands for a pass that copies.
  void Add(const Material* material) { _passes.push_back(material); }
  // Room for this many passes over a frame of this many pixels, so that running them allocates nothing.
  void Reserve(std::size_t passes, std::size_t pixels) {
    _passes.reserve(passes);
    _scratch.Reserve(pixels);
  }
  std::size_t Size() const { return _passes.size(); }
  bool Empty() const { return _passes.empty(); }

  // Runs every pass over frame, in place.
  void Run(Image& frame);

 private:
  std::vector<const Material*> _passes;
  Image _scratch;
};

}  // namespace borvak
