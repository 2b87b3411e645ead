#pragma once
// A content slip found while a script runs (a line without a speaker mark, a marker with no target) is noted
// in the log once for each script line, however often the line runs.
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace borvak {

class ScriptWarnings {
 public:
  // Logs "dialogue: SCRIPT:LINE: message" the first time this script line warns.
  void Once(std::string_view script, int line, std::string_view message);

 private:
  std::set<std::pair<std::string, int>, std::less<>> _seen;
};

}  // namespace borvak
