#pragma once
// The command line of the borvak program.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persistence/save_password.h"

namespace borvak {

struct Options {
  bool headless = false;
  bool help = false;
  std::string scene;  // empty: the first scene of the scene list
  std::optional<double> seconds;
  std::optional<std::uint64_t> frames;
  std::uint64_t seed = 0;
  bool seedGiven = false;
  std::string dataDir;
  std::string inputFile;
  std::string traceFile;
  std::string screenshotFile;
  std::string audioOutFile;  // headless: everything the mixer plays, as a WAV
  std::string stockReportFile;  // headless: the copies made of each template in each scene (a scene's stock)
  std::optional<double> screenshotAt;  // simulated second; without it, at the end of the run
  bool noRender = false;
  int startWave = 1;      // arcade levels start at this wave (tests and benchmarks)
  bool autoplay = false;  // a bot plays through the touch input, for soak runs and benchmarks
  bool reducedMotion = false;  // for this run, whatever the settings file says
  bool humanBot = false;       // the bot reacts late and misses now and then, as a person does
  bool debugOverlay = false;   // the player's state named under the field
  std::string savePassword{SavePassword::FILE_SAVE_PASSWORD};  // never printed or logged
  std::string dumpSaveFile;
};

struct ParseResult {
  bool ok = false;
  std::string error;  // one line
};

ParseResult ParseOptions(const std::vector<std::string>& args, Options& out);
// Whether the files the run writes only at its end (the screenshot) can be written, asked before the run
// starts; a file that did not exist is not left behind.
ParseResult CheckOutputFiles(const Options& options);
const char* Usage();

}  // namespace borvak
