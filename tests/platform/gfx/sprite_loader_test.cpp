/*
 * Turns sprite descriptions and PNG files into sprites and checks the result, or the error when
 * that fails. Parse takes the text itself plus a name to show in errors, while LoadFile takes the
 * path of a .sprite or .png file. Both give a SpriteResult: the tests assert ok before they read
 * the sprite, and look at the error text after a failure. The arrow fixture comes from the test
 * data folder, while the PNG test writes its own files into the process's temporary directory.
 */
#include "process_temp_dir.h"
#include "platform/gfx/sprite_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/gfx/png_file.h"

namespace borvak {
namespace {

TEST(SpriteLoaderTest, ParsesPaletteRowsPivotAndRuns) {
  const SpriteResult r = SpriteLoader::LoadFile(std::string(BORVAK_TEST_DATA) + "/gfx/arrow.sprite");
  ASSERT_TRUE(r.ok) << r.error;
  const Sprite& s = r.sprite;
  // The name is the file name without its folder and extension.
  EXPECT_EQ(s.Name(), "arrow");
  EXPECT_EQ(s.Width(), 8);
  EXPECT_EQ(s.Height(), 6);
  EXPECT_EQ(s.Pivot(), (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(s.PixelsPerUnit(), 4);
  // Size in pixels over pixels per unit: 8 / 4 = 2 wide and 6 / 4 = 1.5 high.
  EXPECT_EQ(s.WorldSize(), (Vec2{2, 1.5f}));
  EXPECT_EQ(s.Pixels().At(0, 2), PackRgba(255, 0, 0, 255));  // #RRGGBB is opaque
  EXPECT_EQ(s.Pixels().At(0, 0), 0u);                          // '.' is transparent
  // The last two digits of an eight-digit palette colour are its alpha, here 0x80.
  EXPECT_EQ(s.Pixels().At(7, 5), PackRgba(0, 0, 0, 0x80));
  EXPECT_FALSE(s.FullyOpaque());

  // Row 5 "....w.ss": an opaque run, then a partly transparent one; transparent pixels have none.
  std::vector<SpriteRun> runs(s.RunsBegin(5), s.RunsEnd(5));
  // A run is half-open, so x0 = 6 and x1 = 8 covers columns 6 and 7. The size is asserted first
  // because indexing a shorter vector would be undefined.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].x0, 4);
  EXPECT_EQ(runs[0].x1, 5);
  EXPECT_TRUE(runs[0].opaque);
  EXPECT_EQ(runs[1].x0, 6);
  EXPECT_EQ(runs[1].x1, 8);
  EXPECT_FALSE(runs[1].opaque);
}

TEST(SpriteLoaderTest, CommentsAndDefaultsAndWindowsLineEnds) {
  const SpriteResult r = SpriteLoader::Parse("# tiny\r\nsize 2 1\r\nppu 16\r\ncolor # #000000\r\n", "x.sprite");
  EXPECT_FALSE(r.ok);  // '#' cannot be a key: a line starting with it is a comment
  // The carriage return must be dropped from each line: left on, "k." would count as three pixels
  // in a sprite two wide. The comment inside the rows is not a pixel row either, or the height of
  // 1 would be exceeded. With no pivot line the pivot is the centre.
  const SpriteResult ok =
      SpriteLoader::Parse("# tiny\r\nsize 2 1\r\nppu 16\r\ncolor k #000000\r\nrows\r\n# comment row\r\nk.\r\n", "x.sprite");
  ASSERT_TRUE(ok.ok) << ok.error;
  EXPECT_EQ(ok.sprite.Pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(ok.sprite.Pixels().At(0, 0), PackRgba(0, 0, 0, 255));
}

TEST(SpriteLoaderTest, BrokenFilesNameFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"size 2 1\nppu 4\nrows\nab\n", "bad.sprite:4: column 1: 'a' is not in the palette"},
      {"size 2 1\nppu 4\ncolor a #FF0000\nrows\naaa\n", "bad.sprite:5: row has 3 pixels, expected 2"},
      {"size 2 2\nppu 4\nrows\n..\n", "bad.sprite:4: expected 2 pixel rows, found 1"},
      {"size 2 1\nppu 4\nrows\n..\n..\n", "bad.sprite:5: expected 1 pixel rows, found 2"},
      {"size 2\n", "bad.sprite:1: expected 'size WIDTH HEIGHT'"},
      {"size 0 3\n", "bad.sprite:1: size must be two whole numbers"},
      {"size 2 1\nppu 0\n", "bad.sprite:2: ppu must be a number above 0"},
      {"size 2 1\nppu x\n", "bad.sprite:2: ppu must be a number above 0"},
      {"size 2 1\npivot 0.5 y\n", "bad.sprite:2: pivot must be two numbers"},
      {"size 2 1\nppu 4\ncolor a #FF00\n", "bad.sprite:3: colour '#FF00' is not #RRGGBB or #RRGGBBAA"},
      {"size 2 1\nppu 4\ncolor a #GG0000\n", "bad.sprite:3: colour '#GG0000' is not"},
      {"color a #FF0000\ncolor a #00FF00\n", "bad.sprite:2: palette key 'a' defined twice"},
      {"color . #FF0000\n", "bad.sprite:1: '.' cannot be a palette key"},
      {"colour a #FF0000\n", "bad.sprite:1: unknown keyword 'colour'"},
      {"size 2 1\nrows\n..\n", "bad.sprite:3: missing 'ppu'"},
      {"size 2 1\nppu 4\n", "bad.sprite:2: missing 'rows' (or 'image')"},
      {"ppu 4\nrows\n..\n", "bad.sprite:2: missing 'size' before 'rows'"},
      {"ppu 4\nimage nowhere.png\n", "bad.sprite:2: "},
      {"", "bad.sprite:1: missing 'ppu'"},
  };
  for (const Case& c : cases) {
    const SpriteResult r = SpriteLoader::Parse(c.text, "bad.sprite");
    EXPECT_FALSE(r.ok) << c.text;
    // rfind with position 0 tests for a prefix, so a case may give just the start of the message,
    // as the one for nowhere.png does.
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << "text:\n" << c.text << "\nerror: " << r.error;
  }
}

TEST(SpriteLoaderTest, PngSpritesBareAndThroughASpriteFile) {
  const std::filesystem::path dir = std::filesystem::path(::borvak_test::ProcessTempDir()) / "borvak_sprite_png";
  std::filesystem::create_directories(dir);
  Image img(3, 2);
  img.Set(0, 0, PackRgba(10, 20, 30, 255));
  img.Set(2, 1, PackRgba(200, 100, 50, 128));
  ASSERT_TRUE(PngFile::Save(img, (dir / "rock.png").string()).ok);

  // A bare PNG has nowhere to state pivot or scale, so it gets the centre and the default.
  const SpriteResult bare = SpriteLoader::LoadFile((dir / "rock.png").string());
  ASSERT_TRUE(bare.ok) << bare.error;
  EXPECT_EQ(bare.sprite.Pixels(), img);
  EXPECT_EQ(bare.sprite.Pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(bare.sprite.PixelsPerUnit(), Sprite::DEFAULT_PIXELS_PER_UNIT);

  // The temporary stream closes at the end of the statement, so the file is complete before
  // LoadFile opens it. The image name has no folder and is found beside the .sprite file; without
  // a size line the image sets the size.
  std::ofstream(dir / "rock.sprite") << "image rock.png\npivot 0.5 0\nppu 8\n";
  const SpriteResult meta = SpriteLoader::LoadFile((dir / "rock.sprite").string());
  ASSERT_TRUE(meta.ok) << meta.error;
  EXPECT_EQ(meta.sprite.Pixels(), img);
  EXPECT_EQ(meta.sprite.Pivot(), (Vec2{0.5f, 0}));
  EXPECT_FLOAT_EQ(meta.sprite.PixelsPerUnit(), 8);

  // A size given along with an image is a check on it, and a mismatch is reported at the size
  // line.
  std::ofstream(dir / "wrong.sprite") << "image rock.png\nsize 4 4\nppu 8\n";
  const SpriteResult wrong = SpriteLoader::LoadFile((dir / "wrong.sprite").string());
  EXPECT_FALSE(wrong.ok);
  EXPECT_NE(wrong.error.find("wrong.sprite:2: size 4x4 does not match the image (3x2)"), std::string::npos)
      << wrong.error;

  std::ofstream(dir / "broken.png") << "not a png";
  const SpriteResult broken = SpriteLoader::LoadFile((dir / "broken.png").string());
  EXPECT_FALSE(broken.ok);
  EXPECT_NE(broken.error.find("broken.png"), std::string::npos) << broken.error;

  // A file that cannot be opened has no line to blame, so the message carries the path alone.
  const SpriteResult missing = SpriteLoader::LoadFile((dir / "missing.sprite").string());
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("missing.sprite: cannot open the file"), std::string::npos) << missing.error;
}

}  // namespace
}  // namespace borvak
