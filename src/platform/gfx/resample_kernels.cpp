/*
 * Displaces a whole frame by reading each destination pixel from another place in the source. Both
 * effects first fit dst to src, stop on an empty frame, and read their parameters through Finite,
 * so a NaN or infinite value acts as 0. Shake gets a whole-pixel offset from ShakeOffset and
 * copies row spans, while DodgeZoom works out a source column for each x and gathers through that
 * table. The table is per-thread scratch, so Reserve helps only when called on the thread that
 * will run DodgeZoom.
 */
#include "platform/gfx/resample_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace borvak {

namespace {
std::vector<int>& ZoomColumns() {
  thread_local std::vector<int> cols;
  return cols;
}
}  // namespace
namespace {

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// Finite has to come first, since std::clamp passes a NaN through. Clamping to one full size loses
// nothing: at that offset the frame already shows only the repeated edge.
int RoundClamped(float v, int limit) {
  const float l = static_cast<float>(limit);
  return static_cast<int>(std::lround(std::clamp(Finite(v), -l, l)));
}

void Fit(const Image& src, Image& dst) {
  if (dst.Width() != src.Width() || dst.Height() != src.Height()) dst.Resize(src.Width(), src.Height());
}

}  // namespace

// Finite factors can still overflow when multiplied, and the sine of an infinity is NaN;
// RoundClamped turns both into 0. With "_ResampleX" 0.02, width 400 and a sine of 1, x is 8.
ResampleKernels::Offset ResampleKernels::ShakeOffset(const Material& m, int width, int height) {
  const float t = Finite(m.GetFloat(TIME_ID, 0));
  const float ox = Finite(m.GetFloat(RESAMPLE_X_ID, 0)) * static_cast<float>(width) * std::sin(t * Finite(m.GetFloat(FREQ_X_ID, 0)));
  const float oy = Finite(m.GetFloat(RESAMPLE_Y_ID, 0)) * static_cast<float>(height) * std::cos(t * Finite(m.GetFloat(FREQ_Y_ID, 0)));
  return {RoundClamped(ox, width), RoundClamped(oy, height)};
}

void ResampleKernels::Shake(const Image& src, Image& dst, const Material& material) {
  Fit(src, dst);
  const int w = src.Width(), h = src.Height();
  if (w == 0 || h == 0) return;
  const Offset off = ShakeOffset(material, w, h);
  // dst(x, y) = src(x - dx, y + dy) with rows top to bottom, so a positive y offset lifts the picture.
  const int dx = off.x;
  const int lead = std::clamp(dx, 0, w);         // left columns that repeat the first source column
  const int tail = std::clamp(-dx, 0, w);        // right columns that repeat the last one
  // At most one of lead and tail is non-zero. With w = 10, dx = 3 copies s[0..6] to d[3..9], and
  // dx = -3 copies s[3..9] to d[0..6].
  const int span = w - lead - tail;
  for (int y = 0; y < h; ++y) {
    const int sy = std::clamp(y + off.y, 0, h - 1);
    const Pixel* s = src.Row(sy);
    Pixel* d = dst.Row(y);
    if (span > 0) std::memcpy(d + lead, s + (lead - dx), static_cast<std::size_t>(span) * sizeof(Pixel));
    std::fill(d, d + lead, s[0]);
    std::fill(d + w - tail, d + w, s[w - 1]);
  }
}

void ResampleKernels::Reserve(int width) { ZoomColumns().reserve(static_cast<std::size_t>(std::max(width, 0))); }

void ResampleKernels::DodgeZoom(const Image& src, Image& dst, const Material& material) {
  Fit(src, dst);
  const int w = src.Width(), h = src.Height();
  if (w == 0 || h == 0) return;
  const float zoom = std::clamp(Finite(material.GetFloat(ZOOM_ID, 0)), 0.0f, MAX_ZOOM);
  if (zoom == 0) {
    std::memcpy(dst.Data(), src.Data(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * sizeof(Pixel));
    return;
  }
  const float dir = std::clamp(Finite(material.GetFloat(X_DIR_ID, 0)), -1.0f, 1.0f);
  const float inv = 1.0f / (1.0f + zoom);
  const float cx = static_cast<float>(w) * (0.5f + 0.25f * dir);
  const float cy = static_cast<float>(h) * 0.5f;
  // Pixel centres map back through the zoom; the tables live as long as the thread, so a frame allocates
  // nothing once the size is known (ahead: Reserve).
  std::vector<int>& cols = ZoomColumns();
  cols.resize(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) {
    // With w = 400, dir 0 and zoom 1, x = 0 maps to 200 - 199.5 * 0.5 = 100.25, so column 100, and
    // x = 399 maps to column 299: the middle half fills the frame.
    const float sx = cx + (static_cast<float>(x) + 0.5f - cx) * inv;
    cols[static_cast<std::size_t>(x)] = std::clamp(static_cast<int>(std::floor(sx)), 0, w - 1);
  }
  const int* __restrict col = cols.data();
  int lastRow = -1;
  for (int y = 0; y < h; ++y) {
    const float syf = cy + (static_cast<float>(y) + 0.5f - cy) * inv;
    const int sy = std::clamp(static_cast<int>(std::floor(syf)), 0, h - 1);
    Pixel* __restrict d = dst.Row(y);
    // Source rows never decrease as y grows, so repeats are always neighbours and one remembered
    // row is enough. The initial -1 matches no clamped row, which keeps y = 0 from reading the row
    // before it.
    if (sy == lastRow) {
      std::memcpy(d, dst.Row(y - 1), static_cast<std::size_t>(w) * sizeof(Pixel));
      continue;
    }
    const Pixel* __restrict s = src.Row(sy);
    for (int x = 0; x < w; ++x) d[x] = s[col[x]];
    lastRow = sy;
  }
}

}  // namespace borvak
