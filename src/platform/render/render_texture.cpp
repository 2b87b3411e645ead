/*
 * Keeps the requested size apart from the pixel buffer: SetSize only records it, and Pixels
 * resizes when the two differ.
 */
#include "platform/render/render_texture.h"

namespace borvak {

bool RenderTexture::SetSize(int width, int height) const {
  if (width < 1 || height < 1) return false;
  _width = width;
  _height = height;
  return true;
}

Image& RenderTexture::Pixels() const {
  if (_pixels.Width() != _width || _pixels.Height() != _height) _pixels.Resize(_width, _height);
  return _pixels;
}

}  // namespace borvak
