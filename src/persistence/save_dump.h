#pragma once
// `borvak --dump-save FILE`: the header and the decoded record of a save file as JSON, for players and
// support; or one line saying why the file is not a save the game would load.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace borvak {

struct SaveDumpResult {
  bool ok = false;
  std::string error;  // one line, naming the file
  nlohmann::ordered_json json;
};

class SaveDump {
 public:
  static SaveDumpResult Dump(const std::string& path, std::string_view password);
};

}  // namespace borvak
