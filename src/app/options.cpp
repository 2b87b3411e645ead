/*
 * Reads the command line into Options and checks it before a run starts. ParseOptions goes through
 * the arguments once, storing each value as it meets it, and then tests the combinations that
 * cannot go together. CheckOutputFiles is a separate step that touches the disk, and main calls it
 * only after parsing has succeeded. Both report the first problem as a one-line error in a
 * ParseResult, and main prints that with the usage text.
 */
#include "app/options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace borvak {

const char* Usage() {
  return "usage: borvak [--headless] [--scene NAME|PATH] [--seconds S | --frames N] [--seed N]\n"
         "              [--data-dir DIR] [--input FILE] [--autoplay] [--start-wave N] [--trace FILE]\n"
         "              [--screenshot FILE.png [--screenshot-at S]] [--no-render] [--audio-out FILE.wav]\n"
         "              [--stock-report FILE] [--save-password PASSWORD] [--dump-save FILE] [--reduced-motion]\n"
         "              [--autoplay-human] [--debug-overlay] [--help]\n";
}

namespace {
// from_chars takes no leading space or plus sign, and no minus sign for an unsigned type, so "-1"
// fails instead of wrapping round. A number too large for 64 bits gives an error code, and the end
// test refuses trailing text such as "10x".
bool ParseUnsigned(const std::string& s, std::uint64_t& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}
// Far beyond any run, and small enough that its count of frames is a whole number without loss.
constexpr double MAX_SECONDS = 1e9;
// NaN fails both comparisons and infinity fails the upper one, so the range test also keeps out
// the special values strtod accepts.
bool ParseSeconds(const std::string& s, double& v) {
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && v >= 0 && v <= MAX_SECONDS;
}
}  // namespace

// Expects the arguments without the program name. Fields are written as they are read, so on an
// error out may be partly filled; when an option is repeated, the last value stands.
ParseResult ParseOptions(const std::vector<std::string>& args, Options& out) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& dest) -> bool {
      // A next word starting with "--" counts as a missing value, so "--seconds --headless" is an
      // error and does not swallow the second option. A single dash passes, which leaves "-5" to
      // the number parsers to refuse.
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return false;
      // Advancing i here keeps the loop from reading the value again as an option.
      dest = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--scene") {
      // An empty string in Options means the option was not given, so an explicitly empty value is
      // refused here and in the other text options.
      if (!value(out.scene) || out.scene.empty()) return {false, "--scene needs a scene name or a path"};
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !ParseSeconds(v, s)) return {false, "--seconds needs a number of seconds from 0 to 1000000000"};
      out.seconds = s;
    } else if (a == "--frames") {
      std::uint64_t n = 0;
      if (!value(v) || !ParseUnsigned(v, n)) return {false, "--frames needs a whole number of frames"};
      out.frames = n;
    } else if (a == "--seed") {
      if (!value(v) || !ParseUnsigned(v, out.seed)) return {false, "--seed needs a whole number of 0 or more"};
      // Tells an explicit "--seed 0" from the default seed, which is also 0.
      out.seedGiven = true;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir) || out.dataDir.empty()) return {false, "--data-dir needs a folder"};
    } else if (a == "--input") {
      if (!value(out.inputFile) || out.inputFile.empty()) return {false, "--input needs a file"};
    } else if (a == "--trace") {
      if (!value(out.traceFile) || out.traceFile.empty()) return {false, "--trace needs a file"};
    } else if (a == "--screenshot") {
      if (!value(out.screenshotFile) || out.screenshotFile.empty()) return {false, "--screenshot needs a .png file"};
    } else if (a == "--screenshot-at") {
      double s = 0;
      if (!value(v) || !ParseSeconds(v, s)) return {false, "--screenshot-at needs a number of seconds from 0 to 1000000000"};
      out.screenshotAt = s;
    } else if (a == "--audio-out") {
      if (!value(out.audioOutFile) || out.audioOutFile.empty()) return {false, "--audio-out needs a .wav file"};
    } else if (a == "--stock-report") {
      if (!value(out.stockReportFile) || out.stockReportFile.empty()) return {false, "--stock-report needs a file"};
    } else if (a == "--start-wave") {
      std::uint64_t n = 0;
      // The upper bound also keeps the cast to int below free of loss.
      if (!value(v) || !ParseUnsigned(v, n) || n < 1 || n > 100000) return {false, "--start-wave needs a wave number of 1 or more"};
      out.startWave = static_cast<int>(n);
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--autoplay-human") {
      // The human manner is a variant of the bot, so this option turns the bot on by itself.
      out.autoplay = true;
      out.humanBot = true;
    } else if (a == "--debug-overlay") {
      out.debugOverlay = true;
    } else if (a == "--reduced-motion") {
      out.reducedMotion = true;
    } else if (a == "--no-render") {
      out.noRender = true;
    } else if (a == "--save-password") {
      if (!value(out.savePassword) || out.savePassword.empty()) return {false, "--save-password needs a password"};
    } else if (a == "--dump-save") {
      if (!value(out.dumpSaveFile) || out.dumpSaveFile.empty()) return {false, "--dump-save needs a save file"};
    } else {
      return {false, "unknown argument '" + a + "'"};
    }
  }
  // The combinations are tested after the loop so that the order of the options does not matter.
  // The optionals are tested for presence and not for value, so "--seconds 0 --frames 0" is still
  // a conflict.
  if (out.seconds && out.frames) return {false, "give --seconds or --frames, not both"};
  // Options not listed here, such as --trace, --seed, --autoplay and --start-wave, are accepted
  // with a window too.
  if (!out.headless && (out.seconds || out.frames || !out.inputFile.empty() || !out.screenshotFile.empty() ||
                        out.screenshotAt || out.noRender || !out.audioOutFile.empty() || !out.stockReportFile.empty()))
    return {false,
            "--seconds, --frames, --input, --screenshot, --no-render, --audio-out and --stock-report go with --headless"};
  if (out.screenshotAt && out.screenshotFile.empty()) return {false, "--screenshot-at goes with --screenshot"};
  if (out.noRender && !out.screenshotFile.empty()) return {false, "--no-render draws nothing to take a screenshot of"};
  return {true, {}};
}

ParseResult CheckOutputFiles(const Options& options) {
  const std::string& path = options.screenshotFile;
  if (path.empty()) return {true, {}};
  std::error_code ec;
  // Has to be asked before the open below, because append mode creates a missing file and the
  // answer would then be yes every time.
  const bool existed = std::filesystem::exists(path, ec);
  // Appending to an existing file changes nothing in it; the real write replaces it at the end.
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return {false, "--screenshot: cannot write '" + path + "': " + std::strerror(errno)};
  std::fclose(f);
  // Removes only the empty file this check created itself. The result is ignored, as a failed
  // removal does not stop the run.
  if (!existed) std::filesystem::remove(path, ec);
  return {true, {}};
}

}  // namespace borvak
