/*
 * Writes events as JSON lines to a single file handle that Open, Close and Emit share. Open closes
 * any earlier trace first and empties an existing file; without an open file Emit does nothing.
 */
#include "platform/trace.h"

#include <cmath>

#include "platform/file_reader.h"
#include "platform/json_file.h"
#include "platform/time.h"

namespace borvak {

std::FILE*& Trace::File() {
  static std::FILE* file = nullptr;
  return file;
}

bool Trace::Open(const std::string& path, std::string& error) {
  Close();
  File() = std::fopen(path.c_str(), "w");
  if (!File()) {
    error = ShownPath(path) + ": cannot write the trace file";
    return false;
  }
  return true;
}

void Trace::Close() {
  if (File()) std::fclose(File());
  File() = nullptr;
}

void Trace::Emit(std::string_view event, const nlohmann::json& fields) {
  if (!File()) return;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  // Rounded to the microsecond so that traces compare equal across runs and compilers.
  line["t"] = std::round(Time::RealTime() * 1e6) / 1e6;
  line["frame"] = Time::FrameCount();
  line["event"] = std::string(event);
  // Added after the fixed keys, which therefore lead each line; a field with the same name as one
  // replaces its value.
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  const std::string text = DumpJson(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), File());
  // Flushed at each line, so a crash of the program keeps the events already emitted.
  std::fflush(File());
}

}  // namespace borvak
