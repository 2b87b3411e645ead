// The settings file in the data folder: missing, broken and well-formed files, values of the wrong kind,
// keys of other code kept through a write, and the broken file kept aside rather than lost.
#include "platform/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/data_dir.h"
#include "save/scratch_dir.h"

namespace borvak {
namespace {

// Gives each test its own data folder. The folder and the loaded settings are held statically, so
// setup points DataDir at the scratch folder and then resets the settings, and teardown resets
// them again and restores the former path, or one test's values would carry over into the next.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.Ok());
    _previous = DataDir::Path();
    DataDir::Set(dir.Path().string());
    SettingsFile::Reset();
  }
  void TearDown() override {
    SettingsFile::Reset();
    DataDir::Set(_previous);
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the caller loads it.
  void Write(const std::string& text) const { std::ofstream(SettingsFile::Path()) << text; }
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  test::ScratchDir dir;

 private:
  std::string _previous;
};

TEST_F(SettingsFileTest, AMissingFileMeansDefaultsAndTheFirstWriteCreatesIt) {
  std::string error;
  ASSERT_TRUE(SettingsFile::Load(error)) << error;
  EXPECT_EQ(SettingsFile::Find("reducedMotion"), nullptr);
  EXPECT_TRUE(SettingsFile::GetBool("reducedMotion", true));
  ASSERT_TRUE(SettingsFile::Set("reducedMotion", true, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(SettingsFile::Path() + ".tmp"));
  // Drops the values held in memory, so the true read below, against a default of false, has to
  // come from the file.
  SettingsFile::Reset();
  ASSERT_TRUE(SettingsFile::Load(error));
  EXPECT_TRUE(SettingsFile::GetBool("reducedMotion", false));
}

TEST_F(SettingsFileTest, KeysOfOtherCodeSurviveAWrite) {
  Write(R"({"window": {"width": 600, "height": 1000, "x": 10, "y": 20}, "reducedMotion": false})");
  std::string error;
  ASSERT_TRUE(SettingsFile::Load(error)) << error;
  ASSERT_TRUE(SettingsFile::Set("reducedMotion", true, error)) << error;
  // Parsed straight from the disk, so the check covers what was written and not what is held in
  // memory.
  const auto saved = nlohmann::json::parse(Read(SettingsFile::Path()));
  EXPECT_EQ(saved["window"]["width"], 600);
  EXPECT_EQ(saved["window"]["y"], 20);
  EXPECT_EQ(saved["reducedMotion"], true);
}

TEST_F(SettingsFileTest, AValueOfTheWrongKindIsNamedAndKeepsItsDefault) {
  Write(R"({"reducedMotion": "yes"})");
  std::string error;
  ASSERT_TRUE(SettingsFile::Load(error)) << error;
  // The file is valid JSON, so Load accepts it; the kind of a value is checked when it is asked
  // for.
  EXPECT_TRUE(SettingsFile::GetBool("reducedMotion", true, &error));
  EXPECT_NE(error.find("settings.json"), std::string::npos) << error;
  EXPECT_NE(error.find("\"reducedMotion\" must be true or false"), std::string::npos) << error;
}

TEST_F(SettingsFileTest, ABrokenFileIsReportedUnusedAndKeptAsideByTheNextWrite) {
  struct Case {
    std::string text, why;
  };
  // The first text is cut short and the second parses but is an array. Both rows use one folder
  // without a Reset, so the second Load has to drop the value set in the first pass, and the
  // second write has to replace the broken copy kept then.
  for (const Case& c : {Case{"{\"reducedMotion\": tru", "not valid JSON"}, Case{"[true]", "expected a JSON object"}}) {
    SCOPED_TRACE(c.text);
    Write(c.text);
    std::string error;
    EXPECT_FALSE(SettingsFile::Load(error));
    // Searching backwards from position 0 can match only at the start, so the message has to begin
    // with the path.
    EXPECT_EQ(error.rfind(SettingsFile::Path(), 0), 0u) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_EQ(SettingsFile::Find("reducedMotion"), nullptr);
    EXPECT_EQ(Read(SettingsFile::Path()), c.text);  // reading changes nothing
    error.clear();
    ASSERT_TRUE(SettingsFile::Set("reducedMotion", true, error)) << error;
    EXPECT_EQ(Read(SettingsFile::Path() + SettingsFile::BROKEN_SUFFIX), c.text);
    EXPECT_EQ(nlohmann::json::parse(Read(SettingsFile::Path()))["reducedMotion"], true);
  }
}

TEST_F(SettingsFileTest, AFolderInThePlaceOfTheFileIsAnErrorAndAWriteNamesItsFailure) {
  std::filesystem::create_directories(SettingsFile::Path() + "/inside");
  std::string error;
  EXPECT_FALSE(SettingsFile::Load(error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  // These folders are not created, so the write has nowhere to put its file.
  DataDir::Set((dir.Path() / "no" / "such" / "folder").string());
  SettingsFile::Reset();
  error.clear();
  EXPECT_FALSE(SettingsFile::Set("reducedMotion", true, error));
  EXPECT_NE(error.find("settings.json"), std::string::npos) << error;
  EXPECT_TRUE(SettingsFile::GetBool("reducedMotion", false));  // in force for the run all the same
}

}  // namespace
}  // namespace borvak
