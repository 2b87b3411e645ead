#pragma once
// Runs the built borvak program and collects what it printed.
#include "process_temp_dir.h"
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace borvak::testing {

struct ProgramRun {
  int exitCode = -1;
  std::string out, err;
  // The last line printed on standard output, parsed.
  nlohmann::json Summary() const {
    std::istringstream in(out);
    std::string line, last;
    while (std::getline(in, line))
      if (!line.empty()) last = line;
    return nlohmann::json::parse(last, nullptr, false);
  }
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline std::vector<nlohmann::json> ReadTrace(const std::string& path) {
  std::vector<nlohmann::json> events;
  std::istringstream in(ReadText(path));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) events.push_back(nlohmann::json::parse(line));
  return events;
}

// The index of the first event of this name at or after `from` whose fields include `match`; size() if none.
inline std::size_t Find(const std::vector<nlohmann::json>& trace, const std::string& event, std::size_t from = 0,
                        const nlohmann::json& match = nlohmann::json::object()) {
  for (std::size_t i = from; i < trace.size(); ++i) {
    if (trace[i]["event"] != event) continue;
    bool ok = true;
    for (const auto& [k, v] : match.items()) ok = ok && trace[i].contains(k) && trace[i][k] == v;
    if (ok) return i;
  }
  return trace.size();
}

inline std::string ScratchDir(const std::string& name) {
  const auto dir = std::filesystem::path(::borvak_test::ProcessTempDir()) / ("borvak_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// prefix: put before the program, e.g. "env -u DISPLAY".
inline ProgramRun RunBorvak(const std::string& args, const std::string& prefix, const std::string& dir) {
  const std::string out = dir + "/stdout.txt", err = dir + "/stderr.txt";
  const std::string cmd = prefix + " " + std::string(BORVAK_EXE) + " " + args + " >" + out + " 2>" + err + " </dev/null";
  const int status = std::system(cmd.c_str());
  ProgramRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadText(out);
  run.err = ReadText(err);
  return run;
}

inline ProgramRun RunBorvak(const std::string& args, const std::string& dir) { return RunBorvak(args, "", dir); }

}  // namespace borvak::testing
