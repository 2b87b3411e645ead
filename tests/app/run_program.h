#pragma once
// Runs the built borvak program and collects what it printed.
#include "process_temp_dir.h"
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <fcntl.h>

#include <csignal>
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

// The program running in the background, its output going to files in `dir`; -1 when it could not start.
inline pid_t StartBorvak(const std::vector<std::string>& args, const std::string& dir) {
  std::vector<std::string> words{BORVAK_EXE};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, (dir + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, (dir + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// Waits for a program started by StartBorvak; one that is still running after `timeout` is killed, and
// its exit code reads -1.
inline ProgramRun WaitBorvak(pid_t pid, const std::string& dir, std::chrono::seconds timeout) {
  ProgramRun run;
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + timeout;
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  } else {
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  run.out = ReadText(dir + "/stdout.txt");
  run.err = ReadText(dir + "/stderr.txt");
  return run;
}

}  // namespace borvak::testing
