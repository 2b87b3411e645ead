#pragma once
// Where the fonts come from, and the open font faces by pixel size with their glyph caches. The one place
// that knows font paths. Internal to the renderer: the rest of the engine uses TextRenderer.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <SDL_ttf.h>

#include "platform/gfx/glyph_cache.h"

namespace borvak {

class FontLibrary {
 public:
  static constexpr const char* REGULAR_FILE = "DejaVuSans.ttf";
  static constexpr const char* BOLD_FILE = "DejaVuSans-Bold.ttf";

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The first folder that has the file, or empty.
  static std::string FontPath(bool bold);

  // Null on failure; Error() then says why.
  TTF_Font* Get(int pixelSize, bool bold);
  // The glyphs of that face; null like Get().
  GlyphCache* Glyphs(int pixelSize, bool bold);
  // Glyphs rasterised, over every face.
  std::size_t GlyphCount() const;
  const std::string& Error() const { return _error; }

 private:
  struct Face {
    TTF_Font* font = nullptr;
    std::unique_ptr<GlyphCache> glyphs;
  };
  Face* Open(int pixelSize, bool bold);

  bool _initialised = false;
  std::string _error;
  std::map<std::pair<int, bool>, Face> _fonts;
};

}  // namespace borvak
