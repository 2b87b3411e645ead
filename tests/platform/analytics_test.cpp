/*
 * Sends analytics events and compares what comes out in three places: a file of one JSON object
 * per line in the data directory, the trace, and a list captured in memory. The service's state is
 * global, so the fixture points it at an emptied scratch folder, closes its file and clears the
 * capture before each test. The tests then send events, read the outputs back and compare them by
 * position, so the order of sending matters. They also cover appending, a data directory that
 * changes between events, and paths that cannot be written.
 */
#include "platform/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data_dir.h"
#include "platform/trace.h"
#include "process_temp_dir.h"

namespace borvak {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Any test of the binary may reach code that reports an event, most without setting a data directory of
// their own; this keeps all of them off the player's real one.
class ScratchDataDir : public ::testing::Environment {
 public:
  void SetUp() override { DataDir::Set(::borvak_test::ProcessTempDir() + "data"); }
};
// GoogleTest must know its environments before the tests run, so the registration happens while
// this variable is initialised. GoogleTest owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const scratchDataDir = ::testing::AddGlobalTestEnvironment(new ScratchDataDir);

// A line that is not valid JSON becomes a discarded value instead of an exception, so it still
// counts towards the size. A missing file gives an empty list.
std::vector<json> Lines(const fs::path& file) {
  std::vector<json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line, nullptr, false));
  return out;
}

class AnalyticsService : public ::testing::Test {
 protected:
  // Only the path is set here: neither the folder nor its data subfolder exists again until a test
  // or the first event needs it.
  void SetUp() override {
    dir = fs::path(::borvak_test::ProcessTempDir()) / "analytics";
    fs::remove_all(dir);
    DataDir::Set((dir / "data").string());
    Analytics::CloseFile();
    Analytics::ClearCaptured();
  }
  // Closing the trace keeps events of later tests out of this test's trace file.
  void TearDown() override {
    Trace::Close();
    Analytics::CloseFile();
    Analytics::ClearCaptured();
  }
  // Built from dir and not from DataDir, so it still names the first file after a test has moved
  // the data directory.
  fs::path File() const { return dir / "data" / std::string(Analytics::FILE_NAME); }

  fs::path dir;
};

// The quoted level name also holds a newline. Unescaped, it would split its event over two lines,
// and the file would have 13 lines for 12 cases.
TEST_F(AnalyticsService, EveryEventIsOneLineInTheFileTheTraceAndTheCapture) {
  using SN = Analytics::SocialNetwork;
  const std::string tracePath = (dir / "trace.jsonl").string();
  fs::create_directories(dir);
  std::string error;
  ASSERT_TRUE(Trace::Open(tracePath, error)) << error;

  struct Case {
    std::function<void()> send;
    json line;
  } cases[] = {
      {[] { Analytics::GameStart(); }, {{"event", "game_start"}}},
      {[] { Analytics::GameOver(); }, {{"event", "game_over"}}},
      {[] { Analytics::LevelStart("g_river", 13); }, {{"event", "level_start"}, {"level", "g_river"}, {"index", 13}}},
      {[] { Analytics::LevelComplete("g_cave", 16); }, {{"event", "level_complete"}, {"level", "g_cave"}, {"index", 16}}},
      {[] { Analytics::LevelFail("g_grass", -1); }, {{"event", "level_fail"}, {"level", "g_grass"}, {"index", -1}}},
      {[] { Analytics::LevelQuit("a \"quoted\"\nname", 0); },
       {{"event", "level_quit"}, {"level", "a \"quoted\"\nname"}, {"index", 0}}},
      {[] { Analytics::TutorialStart("QK"); }, {{"event", "tutorial_start"}, {"tutorial_id", "QK"}}},
      {[] { Analytics::TutorialStep(3, "QK"); }, {{"event", "tutorial_step"}, {"tutorial_id", "QK"}, {"step", 3}}},
      {[] { Analytics::TutorialComplete("QK"); }, {{"event", "tutorial_complete"}, {"tutorial_id", "QK"}}},
      {[] { Analytics::FirstInteraction(); }, {{"event", "first_interaction"}}},
      {[] { Analytics::ScreenVisit("Options"); }, {{"event", "screen_visit"}, {"screen", "Options"}}},
      {[] { Analytics::SocialShare(Analytics::ShareType::NONE, SN::INSTAGRAM); },
       {{"event", "social_share"}, {"share_type", "none"}, {"network", "instagram"}}},
  };
  for (const Case& c : cases) c.send();

  // Flushed per event: readable while the service still holds the file open.
  const std::vector<json> file = Lines(File());
  const std::vector<json> trace = Lines(tracePath);
  const auto& captured = Analytics::Captured();
  // The sizes are asserted first because the loop below indexes all three lists by case.
  ASSERT_EQ(file.size(), std::size(cases));
  ASSERT_EQ(trace.size(), std::size(cases));
  ASSERT_EQ(captured.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const json& want = cases[i].line;
    EXPECT_EQ(file[i], want);
    // The capture keeps the event's name apart from its parameters, so the name is taken out of
    // the expected object before comparing.
    json params = want;
    params.erase("event");
    EXPECT_EQ(captured[i].name, want["event"]);
    EXPECT_EQ(captured[i].params, params) << want;
    // The trace line keeps its own event name; the standard event's name is a field of it.
    json traced = trace[i];
    EXPECT_EQ(traced["event"], "analytics");
    EXPECT_EQ(traced["name"], want["event"]);
    // With the trace's own fields removed, exactly the parameters must remain: for the first
    // level_start, level "g_river" and index 13. An extra field would fail the comparison.
    for (const char* own : {"t", "frame", "event", "name"}) traced.erase(own);
    EXPECT_EQ(traced, params) << want;
  }
}

TEST_F(AnalyticsService, TheFileIsAppendedToAndFollowsTheDataDirectory) {
  fs::create_directories(File().parent_path());
  // The temporary stream closes at the end of this statement, so the line is on disk before the
  // service opens the file. With the two events below that makes three lines.
  std::ofstream(File()) << R"({"event":"game_start"})" << "\n";
  Analytics::LevelStart("g_jungle", 12);
  Analytics::CloseFile();  // as at the end of one run and the start of the next
  Analytics::LevelFail("g_jungle", 12);
  ASSERT_EQ(Lines(File()).size(), 3u);
  EXPECT_EQ(Lines(File())[2]["event"], "level_fail");

  // No CloseFile here: the service has to notice the new directory by itself and create it.
  DataDir::Set((dir / "other").string());
  Analytics::GameOver();
  EXPECT_EQ(Lines(File()).size(), 3u);
  const std::vector<json> moved = Lines(dir / "other" / std::string(Analytics::FILE_NAME));
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0]["event"], "game_over");
}

TEST_F(AnalyticsService, AFileThatCannotBeWrittenIsNamedOnceAndTheEventsGoOn) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& data)> spoil;
  } cases[] = {
      {"the file's name is taken by a folder", [](const fs::path& data) {
         fs::create_directories(data / std::string(Analytics::FILE_NAME));
       }},
      {"the data folder's name is taken by a file", [](const fs::path& data) {
         fs::create_directories(data.parent_path());
         std::ofstream(data) << "not a folder";
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case has its own folder, spoilt0 then spoilt1, so the second failure concerns a new
    // path and must be reported afresh.
    const fs::path data = dir / ("spoilt" + std::to_string(n++));
    c.spoil(data);
    DataDir::Set(data.string());
    Analytics::ClearCaptured();
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW({
      Analytics::ScreenVisit("Menu");
      Analytics::ScreenVisit("Options");
    }) << c.what;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Analytics::Captured().size(), 2u) << c.what;
    EXPECT_NE(err.find(data.string()), std::string::npos) << c.what << ": " << err;
    // The first and last positions agree when the prefix was printed once; a second message for
    // "Options" would set them apart. They would also agree if nothing was printed, which the path
    // check above rules out.
    EXPECT_EQ(err.find("analytics:"), err.rfind("analytics:")) << c.what << ": said more than once: " << err;
  }
}

}  // namespace
}  // namespace borvak
