// The game in its window (SDL's offscreen video driver: no display needed): where the window is when the game
// ends is kept in the settings file, and the next start opens it there, or on the display when it no longer
// fits there.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include "run_program.h"

namespace borvak::testing {
namespace {

// The window's place in the settings file after a run of the windowed game that is ended by SIGTERM.
nlohmann::json RunWindowOnce(const std::string& dir, const std::string& settings) {
  std::filesystem::create_directories(dir + "/data");
  if (!settings.empty()) std::ofstream(dir + "/data/settings.json") << settings;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const pid_t pid = StartBorvak({"--data-dir", dir + "/data"}, dir);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_GT(pid, 0);
  if (pid <= 0) return {};
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  kill(pid, SIGTERM);
  const ProgramRun run = WaitBorvak(pid, dir, std::chrono::seconds(60));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto saved = nlohmann::json::parse(ReadText(dir + "/data/settings.json"), nullptr, false);
  return saved.is_object() && saved.contains("window") ? saved["window"] : nlohmann::json();
}

TEST(WindowScenario, TheWindowOpensWhereItWasLeftAsFarAsTheDesktopAllows) {
  const std::string dir = ScratchDir("window_place");
  const nlohmann::json first = RunWindowOnce(dir + "/first", "");
  if (first.is_null()) GTEST_SKIP() << "no offscreen video driver: " << ReadText(dir + "/first/stderr.txt");
  ASSERT_TRUE(first["width"].is_number_integer()) << first.dump();
  EXPECT_GT(first["height"].get<int>(), first["width"].get<int>());  // portrait

  // A place that fits comes back as it was, another setting beside it untouched.
  const std::string kept = R"({"reducedMotion": true, "window": {"width": 300, "height": 500, "x": 30, "y": 40}})";
  EXPECT_EQ(RunWindowOnce(dir + "/kept", kept), nlohmann::json::parse(kept)["window"]);
  EXPECT_EQ(nlohmann::json::parse(ReadText(dir + "/kept/data/settings.json"))["reducedMotion"], true);

  // Left on a display that has gone: back on the one there is, at the same size.
  const nlohmann::json moved =
      RunWindowOnce(dir + "/moved", R"({"window": {"width": 300, "height": 500, "x": 40000, "y": 40}})");
  EXPECT_EQ(moved["width"], 300);
  EXPECT_EQ(moved["height"], 500);
  EXPECT_LT(moved["x"].get<int>(), first["x"].get<int>() + first["width"].get<int>());
}

}  // namespace
}  // namespace borvak::testing
