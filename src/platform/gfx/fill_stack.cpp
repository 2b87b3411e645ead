#include "platform/gfx/fill_stack.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

namespace borvak {
namespace {

// A constant premultiplied colour gives every byte of a pixel the same rule, new = colour byte + byte * (255 -
// alpha) / 255, so eight pixels are 32 lanes of one computation. The lanes are widened to 16 bits once,
// every layer works on them there, and they are narrowed once at the end.
constexpr std::size_t BLOCK = 32;  // bytes
typedef std::uint8_t Bytes __attribute__((vector_size(BLOCK)));
typedef std::uint16_t Lanes __attribute__((vector_size(2 * BLOCK)));

struct Layer {
  Lanes colour;   // the premultiplied colour's bytes, four times over
  Lanes inverse;  // 255 - its alpha in every lane
};

// Out through a reference: a wide vector returned by value would depend on the instruction set in the ABI.
void Spread(Pixel p, Lanes& out) {
  Bytes b;
  for (std::size_t i = 0; i < BLOCK; i += 4) std::memcpy(reinterpret_cast<std::uint8_t*>(&b) + i, &p, 4);
  out = __builtin_convertvector(b, Lanes);
}

// (t + (t >> 8)) >> 8 with t = byte * inverse + 128 is Mul255 exactly, and stays within 16 bits. Each layer
// waits for the one below, so GROUP blocks go through the layers side by side to keep the processor busy.
constexpr std::size_t GROUP = 4;

template <std::size_t N>
inline void Lay(Lanes (&w)[N], const Layer* layers, int count) {
  for (int j = 0; j < count; ++j) {
    for (std::size_t g = 0; g < N; ++g) {
      const Lanes t = w[g] * layers[j].inverse + 128;
      w[g] = layers[j].colour + ((t + (t >> 8)) >> 8);
    }
  }
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// Wider steps where the processor has them; the result is the same either way.
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
void BlendBlocks(std::uint8_t* bytes, std::size_t blocks, const Layer* layers, int count, const Lanes* base) {
  std::size_t k = 0;
  for (; k + GROUP <= blocks; k += GROUP) {
    std::uint8_t* at = bytes + k * BLOCK;
    Lanes w[GROUP];
    for (std::size_t g = 0; g < GROUP; ++g) {
      if (base) {
        w[g] = *base;
      } else {
        Bytes in;
        std::memcpy(&in, at + g * BLOCK, BLOCK);
        w[g] = __builtin_convertvector(in, Lanes);
      }
    }
    Lay(w, layers, count);
    for (std::size_t g = 0; g < GROUP; ++g) {
      const Bytes out = __builtin_convertvector(w[g], Bytes);
      std::memcpy(at + g * BLOCK, &out, BLOCK);
    }
  }
  for (; k < blocks; ++k) {
    std::uint8_t* at = bytes + k * BLOCK;
    Lanes w[1];
    if (base) {
      w[0] = *base;
    } else {
      Bytes in;
      std::memcpy(&in, at, BLOCK);
      w[0] = __builtin_convertvector(in, Lanes);
    }
    Lay(w, layers, count);
    const Bytes out = __builtin_convertvector(w[0], Bytes);
    std::memcpy(at, &out, BLOCK);
  }
}

}  // namespace

void FillStack::Push(Pixel color) {
  const std::uint32_t a = PixelA(color);
  if (a == 0) return;
  if (a == 255) {
    _count = 0;
    _opaqueBase = true;
    _base = color;
    return;
  }
  assert(!Full() && "a full stack must be applied and cleared before another translucent colour");
  _premultiplied[static_cast<std::size_t>(_count++)] = Premultiply(color);
}

void FillStack::Apply(Pixel* first, std::size_t count, int rows, std::size_t stride) const {
  if (Empty() || count == 0) return;
  Layer layers[MAX_LAYERS];
  for (int j = 0; j < _count; ++j) {
    const Pixel pm = _premultiplied[static_cast<std::size_t>(j)];
    Spread(pm, layers[j].colour);
    layers[j].inverse = Lanes{} + static_cast<std::uint16_t>(255 - PixelA(pm));
  }
  Lanes base;
  Spread(_base, base);
  constexpr std::size_t PIXELS = BLOCK / sizeof(Pixel);
  const std::size_t blocks = count / PIXELS;
  for (int r = 0; r < rows; ++r) {
    Pixel* pixels = first + static_cast<std::size_t>(r) * stride;
    BlendBlocks(reinterpret_cast<std::uint8_t*>(pixels), blocks, layers, _count, _opaqueBase ? &base : nullptr);
    for (std::size_t i = blocks * PIXELS; i < count; ++i) {
      Pixel p = _opaqueBase ? _base : pixels[i];
      for (int j = 0; j < _count; ++j) p = BlendPremultiplied(_premultiplied[static_cast<std::size_t>(j)], p);
      pixels[i] = p;
    }
  }
}

}  // namespace borvak
