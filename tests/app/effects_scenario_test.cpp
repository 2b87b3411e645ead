// Screen effects as a player meets them, driven headless: gestures and buttons start the camera's effects and
// the trace shows each start and end, vibration follows the saved option, reduced motion (from the command
// line, the settings file or the options button) leaves shake and zoom out, and the glitch is traced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_program.h"

namespace borvak::testing {
namespace {

using Trace = std::vector<nlohmann::json>;

const std::string CAMERA_SCENE = std::string(BORVAK_TEST_DATA) + "/scenes/effects_camera.json";
const std::string GLITCH_SCENE = std::string(BORVAK_TEST_DATA) + "/scenes/effects_glitch.json";

// Keeps the folder paths beside the results so that a test can look at what the program left in
// its data folder, such as a rewritten settings.json.
struct EffectsRun {
  ProgramRun run;
  Trace trace;
  std::string dir, data;
};

// Writes the input file, and the settings file if there is one, then runs the program to its end
// and loads the trace. Empty settings mean that no settings.json is written at all, not an empty
// one. The exit code isn't checked here, so each caller checks it.
EffectsRun Play(const std::string& name, const std::string& args, const std::string& input, const std::string& settings = {}) {
  EffectsRun r;
  r.dir = ScratchDir(name);
  r.data = r.dir + "/data";
  // An ofstream doesn't create missing folders, so without this the settings would be dropped
  // without any error.
  std::filesystem::create_directories(r.data);
  if (!settings.empty()) std::ofstream(r.data + "/settings.json") << settings;
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the program starts reading it.
  std::ofstream(r.dir + "/input.txt") << input;
  r.run = RunBorvak("--headless " + args + " --data-dir " + r.data + " --input " + r.dir + "/input.txt --trace " + r.dir +
                        "/trace.jsonl",
                    r.dir);
  r.trace = ReadTrace(r.dir + "/trace.jsonl");
  return r;
}

// Time in seconds of event i. There is no bounds check, and Find answers with the trace's size
// when nothing matches, so an index has to be known to be valid before it comes here.
double T(const Trace& t, std::size_t i) { return t[i]["t"].get<double>(); }

TEST(EffectsScenario, GesturesAndButtonsStartTheCameraEffectsAndTheTraceShowsEachRun) {
  // The gestures are half a second apart, longer than any timed effect here (0.2 s at most), so
  // one effect ends before the next starts. The last starts at 2.5 s and needs 0.1 s, which fits
  // in the 3 s run.
  const EffectsRun r = Play("effects_camera",
                     "--scene " + CAMERA_SCENE + " --no-render --seconds 3",
                     "0.5 tap 270 600\n"
                     "1.0 swipe right\n"
                     "1.5 tap-on ButtonBoss\n"
                     "2.0 tap-on ButtonBuzz\n"
                     "2.5 tap-on ButtonShake\n");
  ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
  const Trace& t = r.trace;
  // Index of the first matching start or end at or after `from`, or t.size() if there is none.
  // "Less than the size" therefore means it happened, and "equal to the size" that it never did.
  auto effect = [&](const char* module, const char* state, std::size_t from = 0) {
    return Find(t, "effect", from, {{"module", module}, {"state", state}});
  };
  const std::size_t hit = effect("WhiteFadeEffect", "start"), hitEnd = effect("WhiteFadeEffect", "end");
  ASSERT_LT(hitEnd, t.size());
  EXPECT_NEAR(T(t, hit), 0.5, 0.05);
  EXPECT_NEAR(T(t, hitEnd) - T(t, hit), 0.2, 0.02);  // the scene's flash length
  EXPECT_EQ(effect("WhiteFadeEffect", "start", hit + 1), t.size());  // the buttons' taps are not hits
  const std::size_t zoom = effect("DodgeZoomEffect", "start"), zoomEnd = effect("DodgeZoomEffect", "end");
  ASSERT_LT(zoomEnd, t.size());
  EXPECT_NEAR(T(t, zoomEnd) - T(t, zoom), 0.15, 0.02);
  const std::size_t boss = effect("Desaturation", "start");
  ASSERT_LT(boss, t.size());
  EXPECT_EQ(effect("Desaturation", "end"), t.size());  // on until the boss phase ends
  // Vibration has an event of its own in the trace, with its length in ms, so the effect lookup
  // above wouldn't find it.
  const std::size_t buzz = Find(t, "vibrate");
  ASSERT_LT(buzz, t.size());
  EXPECT_EQ(t[buzz]["ms"], 150);
  EXPECT_NEAR(T(t, buzz), 2.0, 0.1);
  const std::size_t shake = effect("ShakeEffect", "start"), shakeEnd = effect("ShakeEffect", "end");
  ASSERT_LT(shakeEnd, t.size());
  EXPECT_NEAR(T(t, shakeEnd) - T(t, shake), 0.1, 0.02);
}

TEST(EffectsScenario, ReducedMotionFromTheCommandLineOrTheSettingsFileLeavesTheZoomOut) {
  // At 1.1 s the dodge zoom of a swipe at 1.0 s is near its peak.
  const std::string args = "--scene " + CAMERA_SCENE + " --seconds 1.1";
  // Plays one variant and returns the bytes of its final screenshot, so two runs are equal only if
  // their PNG files are identical. The trace is handed out only to a caller that passes a pointer.
  auto take = [&](const std::string& name, const std::string& extra, const std::string& input, const std::string& settings,
                  Trace* trace = nullptr) {
    const std::string out = ScratchDir(name + "_shot") + "/shot.png";
    EffectsRun r = Play(name, args + extra + " --screenshot " + out, input, settings);
    EXPECT_EQ(r.run.exitCode, 0) << r.run.err;
    // A settings file the program can't parse is reported on stderr, so this also shows that the
    // reducedMotion file was accepted.
    EXPECT_TRUE(r.run.err.empty()) << r.run.err;
    if (trace) *trace = r.trace;
    return ReadText(out);
  };
  const std::string still = take("effects_still", "", "", "");
  const std::string zoomed = take("effects_zoomed", "", "1.0 swipe right\n", "");
  Trace calmTrace;
  const std::string calm = take("effects_calm", " --reduced-motion", "1.0 swipe right\n", "", &calmTrace);
  const std::string calmByFile = take("effects_calm_file", "", "1.0 swipe right\n", R"({"reducedMotion": true})");
  // Empty strings would compare equal below without any picture having been taken.
  ASSERT_FALSE(still.empty());
  // Shows that the zoom is visible at this moment. Without it, the two equalities below would also
  // hold if the screenshot missed the effect.
  EXPECT_NE(zoomed, still);
  EXPECT_EQ(calm, still);
  EXPECT_EQ(calmByFile, still);
  EXPECT_LT(Find(calmTrace, "effect", 0, {{"module", "DodgeZoomEffect"}, {"state", "start"}}), calmTrace.size());  // it still runs
}

TEST(EffectsScenario, VibrationIsTracedOnlyWhileTheSavedOptionIsOn) {
  const EffectsRun r = Play("effects_vibration", "--no-render --seconds 2.5",
                     "1.0 tap-on ButtonOptions\n"
                     "1.3 tap-on ButtonVibration\n"   // off: no buzz
                     "1.8 tap-on ButtonVibration\n");  // on again: one default buzz
  ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
  // The first buzz in the whole trace is expected at 1.8 s, so this one search also shows that
  // switching the option off at 1.3 s was silent.
  const std::size_t buzz = Find(r.trace, "vibrate");
  ASSERT_LT(buzz, r.trace.size());
  EXPECT_EQ(r.trace[buzz]["ms"], -1);
  EXPECT_NEAR(T(r.trace, buzz), 1.8, 0.1);
  EXPECT_EQ(Find(r.trace, "vibrate", buzz + 1), r.trace.size());
}

TEST(EffectsScenario, TheOptionsButtonStoresReducedMotionAndKeepsABrokenSettingsFileAside) {
  // The bare word and the missing closing brace both make this invalid JSON, so no saved value can
  // be taken from it. Reduced motion starts off, and the single tap turns it on.
  const std::string broken = "{\"reducedMotion\": maybe";
  const EffectsRun r = Play("effects_settings", "--no-render --seconds 2",
                     "1.0 tap-on ButtonOptions\n"
                     "1.4 tap-on ButtonReducedMotion\n",
                     broken);
  ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
  EXPECT_NE(r.run.err.find(r.data + "/settings.json: not valid JSON"), std::string::npos) << r.run.err;
  EXPECT_EQ(ReadText(r.data + "/settings.json.broken"), broken);
  // With exceptions turned off, a failed parse gives a discarded value that isn't an object, so
  // the next line fails the test instead of an exception ending it.
  const auto stored = nlohmann::json::parse(ReadText(r.data + "/settings.json"), nullptr, false);
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored["reducedMotion"], true);
}

TEST(EffectsScenario, TheGlitchIsTracedWhenSwitchedOnAndOff) {
  const EffectsRun r = Play("effects_glitch", "--scene " + GLITCH_SCENE + " --no-render --seconds 1.5",
                     "0.5 tap-on ButtonGlitch\n"
                     "1.0 tap-on ButtonCalm\n");
  ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
  // 0.75 and 0.0 have exact binary forms, so they can be matched without a tolerance.
  const std::size_t on = Find(r.trace, "glitch", 0, {{"intensity", 0.75}});
  ASSERT_LT(on, r.trace.size());
  EXPECT_EQ(r.trace[on]["count"], 0);
  // Starts after the switch-on event, so a zero intensity traced earlier can't pass for the
  // switch-off.
  EXPECT_LT(Find(r.trace, "glitch", on + 1, {{"intensity", 0.0}}), r.trace.size());
}

}  // namespace
}  // namespace borvak::testing
