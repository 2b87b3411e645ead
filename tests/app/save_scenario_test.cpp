// The save files as a player meets them: a save that cannot be written is told on standard error, on the
// screen and in the trace; a damaged save file is restored from the backup the menu keeps, and the screen
// says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx/pixel.h"
#include "platform/gfx/png_file.h"
#include "platform/notice.h"
#include "run_program.h"

namespace borvak::testing {
namespace {

// The notice's box is outlined in yellow; its left edge runs up from just above the screen's foot.
bool NoticeDrawn(const std::string& png) {
  const ImageResult shot = PngFile::Load(png);
  if (!shot.ok) return false;
  const Pixel p = shot.image.At(Notice::MARGIN, shot.image.Height() - Notice::MARGIN - 4);
  return PixelR(p) > 240 && PixelG(p) > 200 && PixelB(p) < 110;
}

nlohmann::json DumpedRecord(const std::string& file, const std::string& dir) {
  const ProgramRun dump = RunBorvak("--dump-save " + file, dir);
  const auto j = nlohmann::json::parse(dump.out, nullptr, false);
  return j.is_object() ? j["record"] : nlohmann::json();
}

TEST(SaveScenario, ADamagedSaveFileIsRestoredFromTheMenusBackupAndTheScreenSaysSo) {
  const std::string dir = ScratchDir("save_backup");
  const std::string data = dir + "/data";
  // Play the jungle from the menu for a while and leave it: the menu writes the backup on the way back.
  std::ofstream(dir + "/play.txt") << "1.0 tap-on ButtonArcade\n2.0 tap-on ButtonArcadeJungle\n"
                                      "20 tap-on ButtonPause\n21 tap-on ButtonExit\n";
  const ProgramRun play = RunBorvak("--headless --no-render --autoplay --seed 4 --seconds 26 --data-dir " + data +
                                        " --input " + dir + "/play.txt --trace " + dir + "/play.jsonl",
                                    dir);
  ASSERT_EQ(play.exitCode, 0) << play.err;
  const auto playTrace = ReadTrace(dir + "/play.jsonl");
  EXPECT_LT(Find(playTrace, "save", 0, {{"file", "backup.borvak"}}), playTrace.size());
  const nlohmann::json played = DumpedRecord(data + "/backup.borvak", dir);
  ASSERT_TRUE(played.is_object());
  const int best = played["highScores"][0].get<int>();
  ASSERT_GT(best, 0);

  // Damage the data file's body, then start again.
  std::vector<char> bytes;
  {
    std::ifstream in(data + "/data.borvak", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(bytes.size(), 100u);
  bytes[100] = static_cast<char>(bytes[100] ^ 0x5a);
  std::ofstream(data + "/data.borvak", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const std::vector<char> damaged = bytes;

  const ProgramRun again = RunBorvak("--headless --seconds 3 --data-dir " + data + " --trace " + dir +
                                         "/again.jsonl --screenshot " + dir + "/again.png --screenshot-at 1.5",
                                     dir);
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const auto trace = ReadTrace(dir + "/again.jsonl");
  EXPECT_LT(Find(trace, "load", 0, {{"file", "data.borvak"}, {"result", "invalid"}}), trace.size());
  const std::size_t notice = Find(trace, "notice");
  ASSERT_LT(notice, trace.size());
  EXPECT_EQ(trace[notice]["text"], "Your save file is damaged: your progress was restored from the backup.");
  EXPECT_NE(again.err.find(data + "/data.borvak could not be used: "), std::string::npos) << again.err;
  EXPECT_NE(again.err.find("progress restored from " + data + "/backup.borvak"), std::string::npos) << again.err;
  EXPECT_TRUE(NoticeDrawn(dir + "/again.png"));

  const nlohmann::json restored = DumpedRecord(data + "/data.borvak", dir);
  ASSERT_TRUE(restored.is_object());
  EXPECT_EQ(restored["highScores"][0], best);
  EXPECT_EQ(restored["totalDodges"], played["totalDodges"]);
  std::ifstream kept(data + "/data.borvak.bad", std::ios::binary);
  EXPECT_EQ(std::vector<char>(std::istreambuf_iterator<char>(kept), {}), damaged);
}

TEST(SaveScenario, ASaveThatCannotBeWrittenIsToldAndTriedAgainAtTheNextSavePoint) {
  const std::string dir = ScratchDir("save_failed");
  const std::string data = dir + "/data";
  // A folder under the temporary file's name: the save can neither remove nor create it.
  std::filesystem::create_directories(data + "/data.borvak.tmp/in-the-way");
  std::ofstream(dir + "/input.txt") << "1.0 tap-on ButtonOptions\n1.4 tap-on ButtonVibration\n";
  const ProgramRun run = RunBorvak("--headless --seconds 2 --data-dir " + data + " --input " + dir +
                                       "/input.txt --trace " + dir + "/trace.jsonl --screenshot " + dir +
                                       "/shot.png --screenshot-at 1.8",
                                   dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto trace = ReadTrace(dir + "/trace.jsonl");
  // The first run's save after the menu came up, the options' save, the quit save: each tried, each told.
  std::vector<double> tried;
  for (std::size_t i = Find(trace, "save"); i < trace.size(); i = Find(trace, "save", i + 1)) {
    if (trace[i]["file"] != "data.borvak") continue;
    EXPECT_EQ(trace[i]["result"], "failed");
    EXPECT_NE(trace[i]["reason"].get<std::string>().find("Is a directory"), std::string::npos);
    tried.push_back(trace[i]["t"].get<double>());
    ASSERT_LT(i + 1, trace.size());
    EXPECT_EQ(trace[i + 1]["event"], "notice");
    EXPECT_EQ(trace[i + 1]["text"], "Progress could not be saved: Is a directory. The game will try again.");
  }
  ASSERT_EQ(tried.size(), 3u);
  EXPECT_NEAR(tried[1], 1.4, 0.1);
  std::size_t lines = 0;
  for (std::size_t at = run.err.find("could not save " + data + "/data.borvak: "); at != std::string::npos;
       at = run.err.find("could not save " + data + "/data.borvak: ", at + 1))
    ++lines;
  EXPECT_EQ(lines, 3u) << run.err;
  EXPECT_TRUE(NoticeDrawn(dir + "/shot.png"));
  EXPECT_FALSE(std::filesystem::exists(data + "/data.borvak"));
}

}  // namespace
}  // namespace borvak::testing
