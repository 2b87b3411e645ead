/*
 * Builds a Sprite either straight from a PNG or from a line-based text description. LoadFile
 * chooses by extension and hands everything that is not a PNG to Parse. Parse works in two stages:
 * one pass over the lines gathers settings, palette and unexamined pixel rows, then the gathered
 * values are checked against each other and turned into an image. Settings may therefore come in
 * any order, as long as they stand before 'rows'. No state is kept between calls, and a failure
 * comes back as a result with ok still false and an error text.
 */
#include "platform/gfx/sprite_loader.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/file_reader.h"
#include "platform/gfx/png_file.h"

namespace borvak {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The words are views into s, so they last only as long as its buffer. Runs of blanks give no
// empty words, and a trimmed, non-empty line always gives at least one, which is why Parse can
// read w[0] unchecked.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

std::optional<float> ParseFloat(std::string_view s) {
  // from_chars for float is not in every standard library we build with; strtof on a copy is.
  std::string copy(s);
  char* end = nullptr;
  const float v = std::strtof(copy.c_str(), &end);
  // The whole word must be consumed, so "1.5x" fails. Empty input needs its own test, because
  // there end equals both the start and the end of the copy. The isfinite test refuses "inf",
  // "nan" and values that overflow, such as "1e99".
  if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> ParseInt(std::string_view s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Overflow shows up in ec, trailing characters in p: "12px" parses 12 but leaves p at the 'p',
  // so it is refused.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Pixel> ParseHexColor(std::string_view s) {
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  std::uint32_t bytes[4] = {0, 0, 0, 255};
  // Runs three times for 7 characters and four times for 9, so the short form keeps the alpha of
  // 255 set above: "#FF8000" gives 255, 128, 0, 255.
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    const int hi = HexDigit(s[1 + i * 2]);
    const int lo = HexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<std::uint32_t>(hi * 16 + lo);
  }
  return PackRgba(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// The upper bound keeps keys below 128, the size of the tables they index in Parse. '#' is
// excluded because a pixel row starting with it would be skipped as a comment, and '.' because its
// meaning is fixed.
bool ValidKey(char c) { return c > ' ' && c <= '~' && c != '.' && c != '#'; }

}  // namespace

SpriteResult SpriteLoader::LoadFile(const std::string& path) {
  SpriteResult result;
  const std::filesystem::path p(path);
  std::string ext = p.extension().string();
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".png") {
    ImageResult img = PngFile::Load(path);
    if (!img.ok) {
      result.error = img.error;
      return result;
    }
    if (img.image.Width() > MAX_SIZE || img.image.Height() > MAX_SIZE) {
      result.error = ShownPath(path) + ": image larger than " + std::to_string(MAX_SIZE) + " pixels";
      return result;
    }
    result.sprite = Sprite(std::move(img.image), {0.5f, 0.5f}, Sprite::DEFAULT_PIXELS_PER_UNIT, p.stem().string());
    result.ok = true;
    return result;
  }
  TextFileResult file = ReadTextFile(path);
  if (!file.ok) {
    result.error = file.error;
    return result;
  }
  return Parse(file.text, ShownPath(path));
}

SpriteResult SpriteLoader::Parse(std::string_view text, const std::string& fileName) {
  SpriteResult result;
  auto fail = [&](int line, const std::string& what) {
    result.error = fileName + ":" + std::to_string(line) + ": " + what;
    return result;
  };

  int width = 0, height = 0, sizeLine = 0;
  Vec2 pivot{0.5f, 0.5f};
  std::optional<float> ppu;
  std::string imagePath;
  int imageLine = 0;
  Pixel palette[128] = {};
  // Records which keys are defined, since a zero in palette cannot tell an undefined key from one
  // whose colour packs to zero.
  bool hasKey[128] = {};
  hasKey[static_cast<int>('.')] = true;  // '.' is always transparent
  std::vector<std::pair<int, std::string_view>> rows;  // line number, content
  int rowsLine = 0;

  int lineNo = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view raw = text.substr(pos, nl - pos);
    // After a last line without '\n' this lands one past the end of text, which ends the loop.
    pos = nl + 1;
    ++lineNo;
    std::string_view line = Trim(raw);
    // Skipped lines still count in lineNo, so reported positions match the file. This also applies
    // after 'rows', where blank lines and comments do not count as pixel rows.
    if (line.empty() || line.front() == '#') continue;
    // Once 'rows' has been seen, no line is read as a keyword any more; a later 'size' line would
    // be taken as pixels.
    if (rowsLine != 0) {
      rows.emplace_back(lineNo, line);
      continue;
    }
    std::vector<std::string_view> w = Words(line);
    const std::string_view key = w[0];
    if (key == "size") {
      if (w.size() != 3) return fail(lineNo, "expected 'size WIDTH HEIGHT'");
      auto a = ParseInt(w[1]), b = ParseInt(w[2]);
      if (!a || !b || *a < 1 || *b < 1 || *a > MAX_SIZE || *b > MAX_SIZE) {
        return fail(lineNo, "size must be two whole numbers from 1 to " + std::to_string(MAX_SIZE));
      }
      width = *a;
      height = *b;
      sizeLine = lineNo;
    } else if (key == "pivot") {
      if (w.size() != 3) return fail(lineNo, "expected 'pivot X Y'");
      auto a = ParseFloat(w[1]), b = ParseFloat(w[2]);
      if (!a || !b) return fail(lineNo, "pivot must be two numbers");
      pivot = {*a, *b};
    } else if (key == "ppu") {
      if (w.size() != 2) return fail(lineNo, "expected 'ppu PIXELS_PER_UNIT'");
      auto a = ParseFloat(w[1]);
      if (!a || *a <= 0) return fail(lineNo, "ppu must be a number above 0");
      ppu = *a;
    } else if (key == "image") {
      if (w.size() != 2) return fail(lineNo, "expected 'image FILE.png'");
      imagePath = std::string(w[1]);
      imageLine = lineNo;
    } else if (key == "color") {
      if (w.size() != 3 || w[1].size() != 1) return fail(lineNo, "expected 'color KEY #RRGGBB' or '#RRGGBBAA'");
      const char k = w[1][0];
      if (!ValidKey(k)) return fail(lineNo, std::string("'") + k + "' cannot be a palette key");
      // Only palette keys refuse a second definition; a repeated 'size', 'pivot', 'ppu' or 'image'
      // replaces the earlier value.
      if (hasKey[static_cast<int>(k)]) return fail(lineNo, std::string("palette key '") + k + "' defined twice");
      auto c = ParseHexColor(w[2]);
      if (!c) return fail(lineNo, "colour '" + std::string(w[2]) + "' is not #RRGGBB or #RRGGBBAA");
      palette[static_cast<int>(k)] = *c;
      hasKey[static_cast<int>(k)] = true;
    } else if (key == "rows") {
      if (w.size() != 1) return fail(lineNo, "'rows' takes no value; the pixel rows follow on the next lines");
      rowsLine = lineNo;
    } else {
      return fail(lineNo, "unknown keyword '" + std::string(key) + "'");
    }
  }
  const int lastLine = lineNo > 0 ? lineNo : 1;

  if (!ppu) return fail(lastLine, "missing 'ppu'");
  const std::string name = std::filesystem::path(fileName).stem().string();

  if (!imagePath.empty()) {
    if (rowsLine != 0) return fail(rowsLine, "a sprite has either 'image' or 'rows', not both");
    std::filesystem::path full(imagePath);
    // With fileName "art/hero.sprite", the image "hero.png" is opened as "art/hero.png"; an
    // absolute path is used unchanged.
    if (full.is_relative()) full = std::filesystem::path(fileName).parent_path() / full;
    ImageResult img = PngFile::Load(full.string());
    if (!img.ok) return fail(imageLine, img.error);
    if (img.image.Width() > MAX_SIZE || img.image.Height() > MAX_SIZE) {
      return fail(imageLine, "image larger than " + std::to_string(MAX_SIZE) + " pixels");
    }
    // With an image, 'size' is optional and serves only as a check on the PNG's real dimensions.
    if (sizeLine != 0 && (img.image.Width() != width || img.image.Height() != height)) {
      return fail(sizeLine, "size " + std::to_string(width) + "x" + std::to_string(height) + " does not match the image (" +
                                std::to_string(img.image.Width()) + "x" + std::to_string(img.image.Height()) + ")");
    }
    result.sprite = Sprite(std::move(img.image), pivot, *ppu, name);
    result.ok = true;
    return result;
  }

  if (rowsLine == 0) return fail(lastLine, "missing 'rows' (or 'image')");
  if (sizeLine == 0) return fail(rowsLine, "missing 'size' before 'rows'");
  if (static_cast<int>(rows.size()) != height) {
    // Too many rows are reported at the first surplus one: with height 2 and three rows, that is
    // rows[2]. Too few are reported at the last line.
    const int at = rows.size() > static_cast<std::size_t>(height) ? rows[static_cast<std::size_t>(height)].first
                                                                  : lastLine;
    return fail(at, "expected " + std::to_string(height) + " pixel rows, found " + std::to_string(rows.size()));
  }
  Image img(width, height);
  for (int y = 0; y < height; ++y) {
    const auto& [rowLine, row] = rows[static_cast<std::size_t>(y)];
    if (static_cast<int>(row.size()) != width) {
      return fail(rowLine, "row has " + std::to_string(row.size()) + " pixels, expected " + std::to_string(width));
    }
    for (int x = 0; x < width; ++x) {
      const unsigned char k = static_cast<unsigned char>(row[static_cast<std::size_t>(x)]);
      // The range test must come first, because a byte of 128 or more would index past the end of
      // hasKey. Blanks inside a row also fail here, as ValidKey never lets them become keys.
      if (k >= 128 || !hasKey[k]) {
        return fail(rowLine, "column " + std::to_string(x + 1) + ": '" + std::string(1, static_cast<char>(k)) +
                                 "' is not in the palette");
      }
      img.Set(x, y, k == '.' ? 0 : palette[k]);
    }
  }
  result.sprite = Sprite(std::move(img), pivot, *ppu, name);
  result.ok = true;
  return result;
}

}  // namespace borvak
