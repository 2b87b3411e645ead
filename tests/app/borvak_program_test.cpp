/*
 * Drives the built executable from outside and judges it by its exit code, its output and the
 * files it leaves. Most tests start it and wait for its end in one call; the signal test starts
 * and awaits it separately so that it can act in between, and the file-size test forks by hand to
 * set a limit on the child alone. Across these tests 0 means a completed run, 1 a run that could
 * not go on and 2 a refused command line. Each of these tests works in its own scratch directory,
 * and one last test calls the option parser directly.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <fstream>
#include <thread>
#include <utility>

#include "app/options.h"
#include "run_program.h"

namespace borvak::testing {
namespace {

TEST(BorvakProgram, HeadlessRunWithInputWritesTraceAndSummary) {
  const std::string dir = ScratchDir("e2e");
  std::ofstream(dir + "/input.txt") << "# a tap, a swipe each way and a raw touch\n"
                                       "0.5 tap 270 480\n"
                                       "1.0 swipe left\n"
                                       "1.5 swipe right\n"
                                       "2.0 touch 1 began 100 100\n"
                                       "2.1 touch 1 ended 100 100\n"
                                       "2.5 key escape\n";
  const ProgramRun run = RunBorvak("--headless --scene g_jungle --seconds 3 --seed 7 --data-dir " + dir +
                                       "/data --input " + dir + "/input.txt --trace " + dir + "/trace.jsonl",
                                   dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto summary = run.Summary();
  ASSERT_TRUE(summary.is_object()) << run.out;
  EXPECT_EQ(summary["scene"], "g_jungle");
  // Headless time advances in fixed steps of 1/60 s, so 3 seconds give exactly 3 * 60 = 180 frames
  // however fast the machine is.
  EXPECT_EQ(summary["frames"], 180);
  EXPECT_EQ(summary["seconds"], 3.0);
  EXPECT_EQ(summary["lanes"], 5);
  const auto trace = ReadTrace(dir + "/trace.jsonl");
  auto loaded = std::find_if(trace.begin(), trace.end(), [](const auto& e) { return e["event"] == "scene_loaded"; });
  // The iterator is dereferenced below, so a trace without the event has to stop the test here.
  ASSERT_NE(loaded, trace.end());
  EXPECT_EQ((*loaded)["scene"], "g_jungle");
  EXPECT_EQ((*loaded)["t"], 0.0);
  EXPECT_EQ((*loaded)["frame"], 0);
  for (const auto& e : trace) {
    EXPECT_TRUE(e.contains("t") && e.contains("frame") && e.contains("event")) << e.dump();
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/data"));
}

TEST(BorvakProgram, ExitCodesTellABadCommandLineFromARunThatCannotGoOn) {
  const std::string dir = ScratchDir("exit");
  std::ofstream(dir + "/bad_input.txt") << "0.1 tap 1 2\n\n0.2 swipe up\n";
  std::ofstream(dir + "/off_screen.txt") << "0.1 tap 540 960\n0.2 tap 541 100\n";
  std::ofstream(dir + "/off_screen_touch.txt") << "0.1 touch 0 began 0 0\n0.2 touch 0 moved 200 -0.5\n";
  std::ofstream(dir + "/broken.json") << "{\"entities\": [\n{\"name\": \"x\", \"components\": [{\"type\": \"Nope\"}]}]}";
  // 1e400 is beyond the range of a double. The number fills columns 28 to 32 of the second line,
  // and the expected position 2:32 is its last digit.
  std::ofstream(dir + "/overflow.json") << "{\"entities\": [\n{\"name\": \"x\", \"position\": [1e400, 0]}]}";
  // 1e300 is a valid double but far too large for a finger number, so parsing it as a number is
  // not enough to accept it.
  std::ofstream(dir + "/finger.txt") << "0.1 touch 1e300 began 1 2\n";
  std::filesystem::create_directories(dir + "/folder");
  // Nobody ever writes to this pipe, so opening it for reading in the usual blocking way would
  // hang. The program has to look at the file's type first.
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  struct Case {
    std::string args;
    int code;
    std::string message;
  };
  // Each message is only a part of the expected error text, matched anywhere in stderr, so the
  // paths in front of it do not matter.
  const Case cases[] = {
      {"--headless --frames", 2, "--frames needs a whole number"},
      {"--headless --seconds -1", 2, "--seconds needs a number"},
      {"--headless --frames 10 --seconds 1", 2, "not both"},
      {"--headless --fly", 2, "unknown argument '--fly'"},
      {"--frames 10", 2, "go with --headless"},
      {"--headless --scene nowhere", 1, "unknown scene 'nowhere'"},
      {"--headless --scene g_jungel", 1, "; the scenes are Boot, Menu, g_jungle, g_river, g_grass, g_cliff, s_pre_prologue"},
      {"--headless --scene " + dir + "/broken.json", 1, "broken.json: entity 'x', component 'Nope'"},
      {"--headless --input " + dir + "/bad_input.txt", 1, "bad_input.txt:3: expected 'TIME swipe left'"},
      {"--headless --input " + dir + "/off_screen.txt", 1, "off_screen.txt:2: (541, 100) is outside the 540 x 960 screen"},
      {"--headless --input " + dir + "/off_screen_touch.txt", 1, "off_screen_touch.txt:2: (200, -0.5) is outside"},
      // Nothing is read without end, waited on or let through as an exception.
      {"--headless --scene " + dir + "/overflow.json", 1, "overflow.json:2:32: not valid JSON: number overflow parsing '1e400'"},
      {"--headless --scene /dev/zero", 1, "/dev/zero: not a regular file"},
      {"--headless --input /dev/zero", 1, "/dev/zero: not a regular file"},
      {"--headless --input " + dir + "/folder", 1, "folder: not a regular file"},
      {"--headless --input " + dir + "/fifo", 1, "fifo: not a regular file"},
      {"--headless --input " + dir + "/finger.txt", 1, "finger.txt:1: expected 'TIME touch FINGER PHASE X Y': FINGER"},
      {"--headless --seconds 1e300", 2, "--seconds needs a number of seconds from 0 to"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunBorvak(c.args + " --data-dir " + dir + "/data", dir);
    EXPECT_EQ(run.exitCode, c.code) << c.args << "\n" << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << "\n" << run.err;
    // Only a refused command line is answered with the usage text as well.
    if (c.code == 2) {
      EXPECT_NE(run.err.find("usage: borvak"), std::string::npos) << c.args;
    }
  }
}

TEST(BorvakProgram, ScreenshotsShowTheFrameAtTheirTime) {
  const std::string dir = ScratchDir("shot");
  const std::string common = "--headless --scene g_jungle --seconds 2 --data-dir " + dir + "/data ";
  // Without --screenshot-at the picture is taken at the end of the run, here at 2 seconds, against
  // 0.5 seconds for the second one.
  ProgramRun run = RunBorvak(common + "--screenshot " + dir + "/end.png", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  run = RunBorvak(common + "--screenshot " + dir + "/early.png --screenshot-at 0.5", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string end = ReadText(dir + "/end.png"), early = ReadText(dir + "/early.png");
  ASSERT_GT(end.size(), 8u);
  // The first byte of the PNG signature is not text, so the letters are read from offset 1.
  EXPECT_EQ(end.substr(1, 3), "PNG");
  EXPECT_NE(end, early);  // the scenery scrolled between the two
  // A screenshot needs rendering, so the pair is refused as a bad command line. The next run drops
  // the screenshot and passes, which shows that --no-render alone is not the cause.
  run = RunBorvak(common + "--no-render --screenshot " + dir + "/none.png", dir);
  EXPECT_EQ(run.exitCode, 2);
  run = RunBorvak(common + "--no-render", dir);
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST(BorvakProgram, AScreenshotThatCannotBeWrittenIsRefusedBeforeTheRun) {
  const std::string dir = ScratchDir("shot_unwritable");
  std::filesystem::create_directories(dir + "/a_folder.png");
  // Two ways to be unwritable: the parent folder does not exist, or the path is itself a folder.
  for (const std::string& shot : {dir + "/no/such/folder/shot.png", dir + "/a_folder.png"}) {
    const ProgramRun run = RunBorvak("--headless --scene g_jungle --seconds 60 --data-dir " + dir + "/data --trace " +
                                         dir + "/trace.jsonl --screenshot " + shot,
                                     dir);
    EXPECT_EQ(run.exitCode, 2) << shot;
    EXPECT_NE(run.err.find("--screenshot: cannot write '" + shot + "'"), std::string::npos) << run.err;
    // The trace path is the same in both rounds, so this also relies on the earlier round not
    // having created it.
    EXPECT_FALSE(std::filesystem::exists(dir + "/trace.jsonl")) << shot << ": the run started";
  }
  // A writable one is only looked at: nothing is left behind by the check when the run then fails.
  const ProgramRun failing = RunBorvak("--headless --scene nowhere --data-dir " + dir + "/data --screenshot " + dir +
                                           "/later.png",
                                       dir);
  // Code 1 and not 2 shows that the screenshot path passed its check and the unknown scene ended
  // the run.
  EXPECT_EQ(failing.exitCode, 1) << failing.err;
  EXPECT_FALSE(std::filesystem::exists(dir + "/later.png"));
}

TEST(BorvakProgram, WithoutADisplayTheWindowSaysHowToRunHeadless) {
  const std::string dir = ScratchDir("nodisplay");
  // The variables are removed for the child only, so the result does not depend on whether the
  // tests run on a desktop.
  const ProgramRun run = RunBorvak("--data-dir " + dir + "/data", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", dir);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

// A headless run leaves a save behind (the quit save); --dump-save reads it back with the same password.
TEST(BorvakProgram, DumpSavePrintsAValidSaveAndSaysWhyOtherFilesAreNot) {
  const std::string dir = ScratchDir("dump");
  const std::string data = dir + "/data";
  ASSERT_EQ(RunBorvak("--headless --frames 5 --save-password pw-for-test --data-dir " + data, dir).exitCode, 0);
  const ProgramRun good = RunBorvak("--dump-save " + data + "/data.borvak --save-password pw-for-test", dir);
  ASSERT_EQ(good.exitCode, 0) << good.err;
  const auto dump = nlohmann::json::parse(good.out, nullptr, false);
  ASSERT_TRUE(dump.is_object()) << good.out;
  EXPECT_EQ(dump["header"]["version"], 1);
  // The salt is compared by length alone and not by value.
  EXPECT_EQ(dump["header"]["salt"].get<std::string>().size(), 16u);
  EXPECT_EQ(dump["record"].size(), 42u);
  EXPECT_EQ(dump["record"]["versionID"], 1);
  EXPECT_EQ(dump["record"]["highScores"].size(), 6u);
  // The password was given on the command line and must not be echoed in the dump.
  EXPECT_EQ(good.out.find("pw-for-test"), std::string::npos);

  // Five bytes, fewer than the 12 of the header, so the file is refused for its length before any
  // password matters.
  std::ofstream(dir + "/short.borvak") << "short";
  struct Case {
    std::string args, message;
  } cases[] = {
      // The built-in password does not fit.
      {"--dump-save " + data + "/data.borvak", "data.borvak: could not be decrypted with that password, or it is not a save file"},
      {"--dump-save " + dir + "/short.borvak", "shorter than its 12-byte header"},
      {"--dump-save " + dir + "/none.borvak", "none.borvak"},
  };
  for (const Case& c : cases) {
    const ProgramRun bad = RunBorvak(c.args, dir);
    EXPECT_EQ(bad.exitCode, 1) << c.args;
    EXPECT_TRUE(bad.out.empty()) << c.args;
    EXPECT_NE(bad.err.find(c.message), std::string::npos) << c.args << "\n" << bad.err;
    // Exactly one newline: the failure is a single line, without a usage text after it.
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1) << bad.err;
  }
}

// Ctrl-C in a terminal, or a service manager stopping the game: the run ends as a quit does.
TEST(BorvakProgram, SigintAndSigtermEndTheRunLikeAQuitWithTheQuitSaveAndTheSummary) {
  for (const auto& [signal, name] : {std::pair{SIGINT, "SIGINT"}, std::pair{SIGTERM, "SIGTERM"}}) {
    const std::string dir = ScratchDir(std::string("signal_") + name);
    const std::string trace = dir + "/trace.jsonl";
    // The requested time is far longer than the test will wait, so that the signal is what ends
    // the run and not the clock.
    const pid_t pid = StartBorvak({"--headless", "--scene", "g_jungle", "--no-render", "--seconds", "100000",
                                   "--data-dir", dir + "/data", "--trace", trace},
                                  dir);
    ASSERT_GT(pid, 0);
    // Into the frames, past the set-up.
    for (int i = 0; i < 2000 && ReadText(trace).find("\"time_left\"") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above lasts at most 2000 polls of 10 ms plus the reading, roughly 20 seconds, and
    // the signal is then sent whether or not a frame was seen.
    ASSERT_EQ(kill(pid, signal), 0);
    const ProgramRun run = WaitBorvak(pid, dir, std::chrono::seconds(60));
    // A process killed by the signal would not exit with 0, so this shows that the program caught
    // it and left in its own way.
    ASSERT_EQ(run.exitCode, 0) << name << "\n" << run.err;
    const auto summary = run.Summary();
    ASSERT_TRUE(summary.is_object()) << name << "\n" << run.out;
    EXPECT_EQ(summary["scene"], "g_jungle");
    EXPECT_LT(summary["seconds"].get<double>(), 100000.0);
    const auto events = ReadTrace(trace);
    const std::size_t caught = Find(events, "signal", 0, {{"name", name}});
    ASSERT_LT(caught, events.size()) << name;
    // The search starts at the signal's entry, so a save made earlier in the run cannot pass for
    // the quit save.
    EXPECT_LT(Find(events, "save", caught, {{"file", "data.borvak"}}), events.size()) << name << ": no quit save";
    // No password was given to the run, so the dump is made without one too. Its success shows
    // that the save was written whole.
    const ProgramRun dump = RunBorvak("--dump-save " + dir + "/data/data.borvak", dir);
    EXPECT_EQ(dump.exitCode, 0) << name << "\n" << dump.err;
  }
}

// Paths are bytes: a scene, a screenshot or a save file whose name is not UTF-8 is used as it is, and the
// trace, the summary and the dump show the name with its odd bytes escaped.
TEST(BorvakProgram, PathsThatAreNotUtf8WorkAndAreShownEscaped) {
  const std::string dir = ScratchDir("bytes");
  // Each name holds a single byte, 0xE9 or 0xFF, that is not valid UTF-8 where it stands.
  const std::string scene = dir + "/caf\xe9.json", shot = dir + "/shot\xff.png";
  std::ofstream(scene) << R"({"entities": []})";
  const ProgramRun run = RunBorvak("--headless --frames 3 --scene '" + scene + "' --screenshot '" + shot +
                                       "' --trace " + dir + "/trace.jsonl --data-dir " + dir + "/data",
                                   dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The expected text holds a backslash, an x and two hex digits in place of the byte. JSON
  // strings have to be UTF-8, and nlohmann's dump() throws by default on other bytes, so names are
  // escaped before they go in. The folder and the extension are left out of the scene's name.
  EXPECT_EQ(run.Summary()["scene"], "caf\\xe9");
  EXPECT_TRUE(std::filesystem::exists(shot));
  const auto trace = ReadTrace(dir + "/trace.jsonl");
  EXPECT_LT(Find(trace, "scene_loaded", 0, {{"scene", "caf\\xe9"}}), trace.size());
  // Unlike the scene, the screenshot is traced with its full path.
  EXPECT_LT(Find(trace, "screenshot", 0, {{"file", dir + "/shot\\xff.png"}}), trace.size());

  const std::string save = dir + "/save\xfe.borvak";
  std::filesystem::copy_file(dir + "/data/data.borvak", save);
  const ProgramRun dump = RunBorvak("--dump-save '" + save + "'", dir);
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_EQ(nlohmann::json::parse(dump.out)["file"], dir + "/save\\xfe.borvak");
}

// Past a file-size limit (ulimit -f) the save fails with EFBIG and says so in the trace; the process is not
// ended by the signal, and the save already on disk is kept.
TEST(BorvakProgram, AFileSizeLimitEndsTheSaveWithATracedFailure) {
  const std::string dir = ScratchDir("fsize");
  const std::string data = dir + "/data";
  std::ofstream(dir + "/empty.json") << R"({"entities": []})";
  // This first run has no limit and leaves the save that the limited run must not damage.
  ASSERT_EQ(RunBorvak("--headless --frames 2 --scene " + dir + "/empty.json --data-dir " + data, dir).exitCode, 0);
  const std::string before = ReadText(data + "/data.borvak");
  // The save has to be larger than the 512-byte limit set below, or the second run would write it
  // without trouble and prove nothing.
  ASSERT_GT(before.size(), 512u);

  // The trace comes back through a pipe because RLIMIT_FSIZE applies to files and not to pipes. A
  // trace file would hit the same limit and could lose the very entry looked for.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must leave through execl or _exit; falling out of this block would let a second copy
  // of the test program carry on with the remaining tests.
  if (child == 0) {
    if (pipeFds[0] != 3) ::close(pipeFds[0]);  // the read end may itself be 3, which dup2 then replaces
    ::dup2(pipeFds[1], 3);
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, 1);
    ::dup2(devNull, 2);
    // Resource limits survive exec, so the program starts with 512 bytes as both its soft and its
    // hard limit. An ignored signal would survive it too; setting SIGXFSZ back to its default,
    // which ends the process, makes the program itself responsible for staying alive.
    const rlimit limit{512, 512};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_DFL);
    // The string has to live until execl has read it. On success execl does not return, so 127 is
    // seen only when the program could not be started; _exit then skips the exit handlers and the
    // stream buffers copied from the parent.
    const std::string scene = dir + "/empty.json";
    ::execl(BORVAK_EXE, BORVAK_EXE, "--headless", "--frames", "2", "--scene", scene.c_str(), "--data-dir", data.c_str(),
            "--trace", "/dev/fd/3", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  // Reading comes before waitpid, because a child blocked on a full pipe would never end. The
  // parent closed its own write end first, since read reports the end only once no write end is
  // open.
  std::string traceText;
  char buf[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof(buf))) > 0;) traceText.append(buf, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  // A failed save does not change the exit code; the trace is where it shows.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::vector<nlohmann::json> trace;
  std::istringstream lines(traceText);
  for (std::string line; std::getline(lines, line);) trace.push_back(nlohmann::json::parse(line));
  const std::size_t failed = Find(trace, "save", 0, {{"file", "data.borvak"}, {"result", "failed"}});
  ASSERT_LT(failed, trace.size()) << traceText;
  // This is the system's text for EFBIG, so the reason comes from the failed write itself.
  EXPECT_NE(trace[failed]["reason"].get<std::string>().find("File too large"), std::string::npos) << trace[failed];
  // The old save is intact byte for byte, and the temporary file beside it is gone.
  EXPECT_EQ(ReadText(data + "/data.borvak"), before);
  EXPECT_FALSE(std::filesystem::exists(data + "/data.borvak.tmp"));
}

TEST(Options, ParsesWhatTheProgramTakes) {
  Options o;
  // The list holds the arguments alone, without the program's name in front.
  ASSERT_TRUE(ParseOptions({"--headless", "--scene", "g_jungle", "--frames", "12", "--seed", "3", "--trace", "t"}, o).ok);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "g_jungle");
  EXPECT_EQ(o.frames.value_or(0), 12u);
  EXPECT_EQ(o.seed, 3u);
  EXPECT_EQ(o.traceFile, "t");
  Options p;
  // An option at the end of the list without its value is refused, and so is a negative seed.
  EXPECT_FALSE(ParseOptions({"--headless", "--scene"}, p).ok);
  EXPECT_FALSE(ParseOptions({"--headless", "--seed", "-4"}, p).ok);
}

}  // namespace
}  // namespace borvak::testing
