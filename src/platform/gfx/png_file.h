#pragma once
// Reading and writing PNG files. Needs no display: image decoding works on plain memory surfaces.
#include <string>

#include "platform/gfx/image.h"

namespace borvak {

class PngFile {
 public:
  // Any format the image decoder reads (PNG in practice), converted to RGBA8.
  static ImageResult Load(const std::string& path);
  static SaveResult Save(const Image& image, const std::string& path);
};

}  // namespace borvak
