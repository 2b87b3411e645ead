// borvak: the game, in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_runner.h"
#include "app/options.h"
#include "platform/trace.h"

int main(int argc, char** argv) {
  using namespace borvak;
  std::vector<std::string> args(argv + 1, argv + argc);
  Options options;
  const ParseResult parsed = ParseOptions(args, options);
  if (!parsed.ok) {
    std::fprintf(stderr, "borvak: %s\n%s", parsed.error.c_str(), Usage());
    return 2;
  }
  if (options.help) {
    std::fputs(Usage(), stdout);
    return 0;
  }
  if (!options.headless) {
    std::fprintf(stderr, "borvak: the window is not available in this build; run with --headless\n");
    return 1;
  }
  GameRunner runner;
  std::string error;
  if (!runner.Setup(options, error)) {
    std::fprintf(stderr, "borvak: %s\n", error.c_str());
    Trace::Close();
    return 1;
  }
  const int code = runner.RunHeadless();
  std::printf("%s\n", runner.Summary().dump().c_str());
  Trace::Close();
  return code;
}
