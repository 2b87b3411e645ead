/*
 * Opens font faces on demand, one for a pixel size and weight, and hands out a face's font or its
 * glyph cache. Get and Glyphs both go through Open, which looks in the map first and records
 * failures there too, leaving the reason in _error.
 */
#include "platform/gfx/font_library.h"

#include <filesystem>

namespace borvak {

FontLibrary::FontLibrary() {
  if (TTF_Init() == 0) {
    _initialised = true;
  } else {
    _error = std::string("cannot start the font engine: ") + TTF_GetError();
  }
}

FontLibrary::~FontLibrary() {
  for (auto& [key, face] : _fonts) {
    // The cache keeps the bare font pointer, so it goes before the font it points to.
    face.glyphs.reset();
    if (face.font) TTF_CloseFont(face.font);
  }
  if (_initialised) TTF_Quit();
}

std::string FontLibrary::FontPath(bool bold) {
  static const char* const DIRS[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                     "/usr/share/fonts/TTF", "/usr/local/share/fonts"};
  const char* file = bold ? BOLD_FILE : REGULAR_FILE;
  for (const char* dir : DIRS) {
    std::filesystem::path p = std::filesystem::path(dir) / file;
    std::error_code ec;
    // The overload with an error code keeps a missing or unreadable folder from throwing, so the
    // search moves on to the next.
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
  Face* face = Open(pixelSize, bold);
  return face ? face->font : nullptr;
}

GlyphCache* FontLibrary::Glyphs(int pixelSize, bool bold) {
  Face* face = Open(pixelSize, bold);
  return face && face->font ? face->glyphs.get() : nullptr;
}

std::size_t FontLibrary::GlyphCount() const {
  std::size_t n = 0;
  for (const auto& [key, face] : _fonts) {
    if (face.glyphs) n += face.glyphs->Size();
  }
  return n;
}

FontLibrary::Face* FontLibrary::Open(int pixelSize, bool bold) {
  if (!_initialised) return nullptr;
  const auto key = std::make_pair(pixelSize, bold);
  auto it = _fonts.find(key);
  // A face that failed to open is found here too, with a null font. Map entries do not move, so
  // the pointer stays good as more faces are added.
  if (it != _fonts.end()) return &it->second;
  const std::string path = FontPath(bold);
  TTF_Font* font = nullptr;
  if (path.empty()) {
    _error = std::string("font ") + (bold ? BOLD_FILE : REGULAR_FILE) + " not found";
  } else {
    font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) _error = path + ": " + TTF_GetError();
  }
  // A failed size stays failed: no retry every frame.
  Face& face = _fonts[key];
  face.font = font;
  if (font) face.glyphs = std::make_unique<GlyphCache>(font);
  return &face;
}

}  // namespace borvak
