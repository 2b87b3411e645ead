#pragma once
// The trace: one JSON object per line for every event worth checking from outside, each with the run's
// unscaled time "t", the frame number and the event name. Off unless a file is opened.
#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace borvak {

class Trace {
 public:
  static bool Open(const std::string& path, std::string& error);
  static void Close();
  static bool Enabled() { return File() != nullptr; }
  // fields: an object of the event's own fields (may be empty).
  static void Emit(std::string_view event, const nlohmann::json& fields = nlohmann::json::object());

 private:
  static std::FILE*& File();
};

}  // namespace borvak
