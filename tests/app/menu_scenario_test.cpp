// The boot scene and the menu, driven headless by taps and keys: the panels, the arcade start with its
// choices, the options, the chapter list of a finished story, and the keys that move the selection.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/input_script.h"
#include "persistence/persistence_fixture.h"
#include "run_program.h"

namespace borvak::testing {
namespace {

using Trace = std::vector<nlohmann::json>;

struct MenuRun {
  ProgramRun run;
  Trace trace;
  std::string data;  // the data directory
};

// A run from the first scene of the scene list with these input lines.
MenuRun RunMenu(const std::string& name, const std::string& input, double seconds, const std::string& setup = {}) {
  const std::string dir = ScratchDir(name);
  MenuRun r;
  r.data = dir + "/data";
  std::filesystem::create_directories(r.data);
  if (!setup.empty()) std::ofstream(r.data + "/data.borvak", std::ios::binary) << setup;
  std::ofstream(dir + "/input.txt") << input;
  r.run = RunBorvak("--headless --no-render --seconds " + std::to_string(seconds) + " --data-dir " + r.data +
                        " --input " + dir + "/input.txt --trace " + dir + "/trace.jsonl",
                    dir);
  r.trace = ReadTrace(dir + "/trace.jsonl");
  return r;
}

std::size_t Visit(const Trace& t, const std::string& screen, std::size_t from = 0) {
  return Find(t, "analytics", from, {{"name", "screen_visit"}, {"screen", screen}});
}

TEST(MenuScenario, WithoutASceneTheRunBootsAndReachesTheMenu) {
  MenuRun r = RunMenu("menu_boot", "", 1.5);
  ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
  const Trace& t = r.trace;
  const std::size_t boot = Find(t, "scene_loaded", 0, {{"scene", "Boot"}});
  ASSERT_LT(boot, t.size());
  EXPECT_EQ(t[boot]["frame"], 0);
  const std::size_t menu = Find(t, "scene_loaded", boot, {{"scene", "Menu"}});
  ASSERT_LT(menu, t.size());
  EXPECT_LT(Visit(t, "Main"), t.size());
  EXPECT_LT(Find(t, "analytics", 0, {{"name", "first_interaction"}}), t.size());
  EXPECT_EQ(r.run.Summary()["scene"], "Menu");
  EXPECT_EQ(r.run.Summary()["state"], nullptr);
}

TEST(MenuScenario, TheArcadePanelStartsTheChosenLevelWithTheChosenSongInArcadeMode) {
  MenuRun r = RunMenu("menu_arcade",
                  "1.0 tap-on ButtonArcade\n"
                  "1.3 tap-on ButtonLookMech\n"  // not owned: the press does nothing
                  "1.5 tap-on ButtonSong2\n"
                  "1.8 tap-on ButtonArcadeRiver\n",
                  5);
  ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
  const Trace& t = r.trace;
  const std::size_t arcade = Visit(t, "Arcade");
  ASSERT_LT(arcade, t.size());
  const std::size_t request = Find(t, "scene_request", arcade, {{"scene", "g_river"}});
  ASSERT_LT(request, t.size());
  EXPECT_EQ(t[request]["how"], "name");
  const std::size_t loaded = Find(t, "scene_loaded", request, {{"scene", "g_river"}});
  ASSERT_LT(loaded, t.size());
  EXPECT_EQ(Find(t, "story"), t.size());  // arcade mode: no story step
  EXPECT_EQ(Find(t, "analytics", 0, {{"name", "level_start"}}), t.size());
  const std::size_t music = Find(t, "music", loaded);
  ASSERT_LT(music, t.size());
  EXPECT_EQ(t[music]["clip"], "level_song_2");
  const auto s = r.run.Summary();
  EXPECT_EQ(s["scene"], "g_river");
  EXPECT_EQ(s["lanes"], 3);
  EXPECT_EQ(s["state"], "GAMEPLAY");
}

TEST(MenuScenario, TheVibrationSwitchIsSavedAndBackReturnsToTheMainPanel) {
  MenuRun r = RunMenu("menu_options",
                  "1.0 tap-on ButtonOptions\n"
                  "1.3 tap-on ButtonVibration\n"
                  "1.6 tap-on ButtonBack\n",
                  2.5);
  ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
  const std::size_t options = Visit(r.trace, "Options");
  ASSERT_LT(options, r.trace.size());
  EXPECT_LT(Visit(r.trace, "Main", options), r.trace.size());
  const std::string dir = ScratchDir("menu_options_dump");
  const ProgramRun dump = RunBorvak("--dump-save " + r.data + "/data.borvak", dir);
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  const auto saved = nlohmann::json::parse(dump.out, nullptr, false);
  ASSERT_TRUE(saved.is_object()) << dump.out;
  EXPECT_EQ(saved["record"]["vibrationEnabled"], false);
}

TEST(MenuScenario, KeysMoveAndPressTheSelectionInMenusAndStaySwipesInLevels) {
  MenuRun r = RunMenu("menu_keys",
                  "1.0 key down\n"     // STORY -> ARCADE
                  "1.2 key return\n"   // opens the arcade panel: JUNGLE is selected
                  "1.5 key down\n"     // -> RIVER
                  "1.7 key space\n"    // starts it
                  "6.0 key left\n",    // in the level: a swipe
                  6.5);
  ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
  const Trace& t = r.trace;
  const std::size_t arcade = Visit(t, "Arcade");
  ASSERT_LT(arcade, t.size());
  EXPECT_NEAR(t[arcade]["t"].get<double>(), 1.2, 0.02);
  const std::size_t loaded = Find(t, "scene_loaded", arcade, {{"scene", "g_river"}});
  ASSERT_LT(loaded, t.size());
  EXPECT_NEAR(t[loaded]["t"].get<double>(), 1.7, 0.02);
  EXPECT_LT(Find(t, "dodge", loaded, {{"direction", -1}}), t.size());
}

TEST(MenuScenario, EscapeAndBackspaceCloseAPanelLikeItsBackAndDoNothingOnTheMainPanel) {
  MenuRun r = RunMenu("menu_escape",
                      "1.0 tap-on ButtonArcade\n1.5 key escape\n"
                      "2.0 tap-on ButtonOptions\n2.5 key backspace\n"
                      "3.0 key escape\n3.5 key backspace\n",
                      4);
  ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
  const Trace& t = r.trace;
  std::size_t at = Visit(t, "Main");
  for (const auto& [panel, closed] : {std::pair{"Arcade", 1.5}, std::pair{"Options", 2.5}}) {
    at = Visit(t, panel, at);
    ASSERT_LT(at, t.size()) << panel;
    at = Visit(t, "Main", at);
    ASSERT_LT(at, t.size()) << panel << " was not closed";
    EXPECT_NEAR(t[at]["t"].get<double>(), closed, 0.02);
  }
  EXPECT_EQ(Find(t, "analytics", at + 1, {{"name", "screen_visit"}}), t.size());
  EXPECT_EQ(Find(t, "scene_request", at), t.size());
  EXPECT_NEAR(r.run.Summary()["seconds"].get<double>(), 4.0, 0.02);  // the main panel's Escape quits nothing
}

TEST(MenuScenario, AFinishedStoryOpensTheChapterListWhichResumesAtItsStep) {
  SaveData sd;
  sd.storyCompleted = true;
  sd.tutorialCompleted = true;
  sd.storyProgression = 19;
  const auto file = persistence_test::FileFor(persistence_test::Stamped(sd));
  MenuRun r = RunMenu("menu_chapters",
                  "1.0 tap-on ButtonStory\n"
                  "2.0 tap-on ButtonChapter3\n",
                  2.5, std::string(file.begin(), file.end()));
  ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
  const Trace& t = r.trace;
  const std::size_t chapters = Visit(t, "Chapters");
  ASSERT_LT(chapters, t.size());
  const std::size_t request = Find(t, "scene_request", chapters);
  ASSERT_LT(request, t.size());
  EXPECT_GE(t[request]["t"].get<double>(), 2.0);  // the story button alone loads nothing
  const std::size_t step = Find(t, "story", chapters);
  ASSERT_LT(step, t.size());
  EXPECT_EQ(t[step]["progression"], 6);
}

TEST(MenuScenario, QuitEndsTheRun) {
  MenuRun r = RunMenu("menu_quit", "1.0 tap-on ButtonQuit\n", 10);
  ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
  EXPECT_LT(r.run.Summary()["seconds"].get<double>(), 1.2);
}

TEST(InputScriptKeys, KeyLinesWaitUntilDueAndNameTheirLineWhenWrong) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.Parse("0.5 key return\n1 key left\n", "in.txt", error)) << error;
  ASSERT_EQ(s.Events().size(), 2u);  // decided when due, not turned into touches now
  EXPECT_EQ(s.Events()[0].kind, ScriptedEvent::Kind::KEY);
  EXPECT_EQ(s.Events()[0].key, "return");
  EXPECT_EQ(s.Events()[1].key, "left");
  EXPECT_FALSE(s.Parse("1 key tab\n", "in.txt", error));
  EXPECT_EQ(error.rfind("in.txt:1:", 0), 0u) << error;
}

// After an arcade game the menu opens on the arcade panel, whichever way the game was left: its level
// buttons are at hand at once (a tap-on of a hidden one would stop the run).
TEST(MenuScenario, AfterAnArcadeGameTheMenuOpensOnTheArcadePanel) {
  struct Case {
    const char* name;
    const char* leave;  // from the start of the jungle at 2.0 s
    double back;        // by then the menu is up again
  } cases[] = {
      {"menu_back_exit", "6 tap-on ButtonPause\n7 tap-on ButtonExit\n", 11},
      // Untouched, the jungle's first wave runs out of time; the sheet then offers GIVE UP.
      {"menu_back_give_up", "30 tap-on ButtonGiveUp\n", 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuRun r = RunMenu(c.name,
                        "1.0 tap-on ButtonArcade\n2.0 tap-on ButtonArcadeJungle\n" + std::string(c.leave) +
                            std::to_string(c.back) + " tap-on ButtonArcadeRiver\n",
                        c.back + 2);
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    const Trace& t = r.trace;
    const std::size_t jungle = Find(t, "scene_loaded", 0, {{"scene", "g_jungle"}});
    const std::size_t menu = Find(t, "scene_loaded", jungle, {{"scene", "Menu"}});
    ASSERT_LT(menu, t.size());
    EXPECT_LT(Visit(t, "Arcade", menu), Visit(t, "Main", menu));
    EXPECT_LT(Find(t, "scene_loaded", menu, {{"scene", "g_river"}}), t.size());
  }
  // A menu that follows anything else opens on its first panel.
  MenuRun boot = RunMenu("menu_back_boot", "", 1.5);
  EXPECT_LT(Visit(boot.trace, "Main"), Visit(boot.trace, "Arcade"));
}

}  // namespace
}  // namespace borvak::testing
