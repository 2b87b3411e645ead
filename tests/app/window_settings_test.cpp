// The window's place in the settings file: written as four whole numbers, read back, and a broken value
// named and not used.
#include <gtest/gtest.h>

#include <fstream>

#include "app/window_settings.h"
#include "platform/data_dir.h"
#include "platform/save/scratch_dir.h"
#include "platform/settings_file.h"

namespace borvak {
namespace {

// Each test gets its own scratch folder as the data directory. SetUp sets the folder before it
// resets SettingsFile, and TearDown resets it again, so settings held from one test don't reach
// the next.
class WindowSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(_dir.Ok());
    DataDir::Set(_dir.Path().string());
    SettingsFile::Reset();
  }
  void TearDown() override { SettingsFile::Reset(); }
  void Write(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it.
    std::ofstream(SettingsFile::Path()) << text;
    std::string error;
    ASSERT_TRUE(SettingsFile::Load(error)) << error;
  }
  test::ScratchDir _dir;
};

TEST_F(WindowSettingsTest, APlaceStoredIsThePlaceLoadedNextTimeBesideTheOtherSettings) {
  Write(R"({"reducedMotion": true})");
  std::string error;
  EXPECT_EQ(WindowSettings::Load(error), WindowPlacement{});
  EXPECT_TRUE(error.empty());
  ASSERT_TRUE(WindowSettings::Store({-20, 40, 388, 691}, error)) << error;
  // Reset and Load come between storing and comparing, so the place has to come back from the
  // file. The negative number shows that a window partly off the desktop is a valid place.
  SettingsFile::Reset();
  ASSERT_TRUE(SettingsFile::Load(error)) << error;
  EXPECT_EQ(WindowSettings::Load(error), (WindowPlacement{-20, 40, 388, 691}));
  EXPECT_TRUE(SettingsFile::GetBool("reducedMotion", false));
}

TEST_F(WindowSettingsTest, ABrokenPlaceIsNamedAndTheWindowOpensInItsDefaultPlace) {
  // In order: not an object, y missing, a fractional width, a width of zero, and an x too large
  // for a 32-bit integer.
  for (const char* text : {R"({"window": "big"})", R"({"window": {"width": 300, "height": 500, "x": 1}})",
                           R"({"window": {"width": 300.5, "height": 500, "x": 1, "y": 2}})",
                           R"({"window": {"width": 0, "height": 500, "x": 1, "y": 2}})",
                           R"({"window": {"width": 300, "height": 500, "x": 1e12, "y": 2}})"}) {
    SettingsFile::Reset();
    Write(text);
    std::string error;
    EXPECT_EQ(WindowSettings::Load(error), WindowPlacement{}) << text;
    EXPECT_NE(error.find(SettingsFile::Path() + ": \"window\" must be"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace borvak
