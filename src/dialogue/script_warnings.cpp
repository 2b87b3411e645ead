/*
 * Prints a message to stderr unless its script and line pair has warned before, even with a
 * different text.
 */
#include "dialogue/script_warnings.h"

#include <cstdio>

namespace borvak {

void ScriptWarnings::Once(std::string_view script, int line, std::string_view message) {
  if (!_seen.emplace(std::string(script), line).second) return;
  std::fprintf(stderr, "dialogue: %.*s:%d: %.*s\n", static_cast<int>(script.size()), script.data(), line,
               static_cast<int>(message.size()), message.data());
}

}  // namespace borvak
