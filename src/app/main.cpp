// borvak: the game, in a window or headless.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "app/options.h"
#include "app/quit_signal.h"
#include "persistence/save_dump.h"
#include "platform/json_file.h"
#include "platform/trace.h"

int main(int argc, char** argv) {
  using namespace borvak;
  // Past a file-size limit a write then fails with EFBIG, which the save reports, instead of the signal
  // ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  Options options;
  ParseResult parsed = ParseOptions(args, options);
  if (parsed.ok) parsed = CheckOutputFiles(options);
  if (!parsed.ok) {
    std::fprintf(stderr, "borvak: %s\n%s", parsed.error.c_str(), Usage());
    return 2;
  }
  if (options.help) {
    std::fputs(Usage(), stdout);
    return 0;
  }
  if (!options.dumpSaveFile.empty()) {
    const SaveDumpResult dump = SaveDump::Dump(options.dumpSaveFile, options.savePassword);
    if (!dump.ok) {
      std::fprintf(stderr, "borvak: %s\n", dump.error.c_str());
      return 1;
    }
    std::printf("%s\n", DumpJson(dump.json, 2).c_str());
    return 0;
  }
  QuitSignal::Install();
  GameRunner runner;
  std::string error;
  if (!runner.Setup(options, error)) {
    std::fprintf(stderr, "borvak: %s\n", error.c_str());
    Trace::Close();
    return 1;
  }
  if (!options.headless) {
    const int code = runner.RunWindow();
    Trace::Close();
    return code;
  }
  const int code = runner.RunHeadless();
  std::printf("%s\n", DumpJson(runner.Summary()).c_str());
  Trace::Close();
  return code;
}
