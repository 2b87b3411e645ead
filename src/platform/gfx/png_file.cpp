/*
 * Moves images between files and RGBA8 memory by way of SDL surfaces. Both directions report
 * failure through ok and a message, and free the surfaces they made before returning.
 */
#include "platform/gfx/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/file_reader.h"

namespace borvak {

ImageResult PngFile::Load(const std::string& path) {
  ImageResult result;
  const FileReadResult file = ReadWholeFile(path, MEDIA_FILE_LIMIT);
  if (!file.ok) {
    result.error = file.error;
    return result;
  }
  // The decoder reads straight out of file.bytes, so the bytes must live until it returns. The 1
  // makes it close the memory stream itself, on failure as well.
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())), 1);
  if (!loaded) {
    result.error = ShownPath(path) + ": cannot read image: " + IMG_GetError();
    return result;
  }
  // Whatever layout the decoder chose is brought to bytes in the order R, G, B, A, the order of
  // Pixel, so rows can be copied as they are.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    result.error = ShownPath(path) + ": cannot convert image: " + SDL_GetError();
    return result;
  }
  result.image.Resize(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one at a time because the surface's pitch may be wider than its pixels,
    // while an Image packs its rows.
    std::memcpy(result.image.Row(y), static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * sizeof(Pixel));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  result.ok = true;
  return result;
}

SaveResult PngFile::Save(const Image& image, const std::string& path) {
  SaveResult result;
  if (image.Empty()) {
    result.error = path + ": cannot write an empty image";
    return result;
  }
  // The surface only borrows the pixels; nothing writes through it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(image.Data()), image.Width(),
                                                      image.Height(), 32, image.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    result.error = path + ": " + SDL_GetError();
    return result;
  }
  if (IMG_SavePNG(s, path.c_str()) != 0) {
    result.error = path + ": cannot write PNG: " + IMG_GetError();
  } else {
    result.ok = true;
  }
  SDL_FreeSurface(s);
  return result;
}

}  // namespace borvak
