/*
 * Turns game events into JSON lines appended to a file in the data directory. The public event
 * methods build their parameters and pass them to Send, which writes the line, emits a trace when
 * tracing is on, and keeps a copy in memory. All of them share one sink, whose file is opened by
 * the first event and stays open between events. A file failure stops only the writing; tracing
 * and the in-memory copy go on.
 */
#include "platform/analytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/data_dir.h"
#include "platform/json_file.h"
#include "platform/trace.h"

namespace borvak {

namespace {

struct Sink {
  std::FILE* file = nullptr;
  std::string path;     // the file the state below belongs to
  bool broken = false;  // opening or writing failed; said once, not tried again for this path
  std::vector<Analytics::Record> captured;
};

Sink& S() {
  static Sink sink;
  return sink;
}

// Clearing the pointer makes a second call harmless and tells WriteLine to open the file again.
void Close(Sink& s) {
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

// WriteLine returns early once broken is set, so the message appears once until the path changes
// or CloseFile resets the state.
void Fail(Sink& s, const std::string& why) {
  Close(s);
  if (!s.broken) std::fprintf(stderr, "analytics: %s; events go on without the file\n", why.c_str());
  s.broken = true;
}

nlohmann::json Level(std::string_view levelName, int levelIndex) {
  return {{"level", std::string(levelName)}, {"index", levelIndex}};
}

nlohmann::json Tutorial(std::string_view tutorialId) { return {{"tutorial_id", std::string(tutorialId)}}; }

}  // namespace

void Analytics::GameStart() { Send("game_start", nlohmann::json::object()); }
void Analytics::GameOver() { Send("game_over", nlohmann::json::object()); }
void Analytics::LevelStart(std::string_view levelName, int levelIndex) { Send("level_start", Level(levelName, levelIndex)); }
void Analytics::LevelComplete(std::string_view levelName, int levelIndex) {
  Send("level_complete", Level(levelName, levelIndex));
}
void Analytics::LevelFail(std::string_view levelName, int levelIndex) { Send("level_fail", Level(levelName, levelIndex)); }
void Analytics::LevelQuit(std::string_view levelName, int levelIndex) { Send("level_quit", Level(levelName, levelIndex)); }
void Analytics::TutorialStart(std::string_view tutorialId) { Send("tutorial_start", Tutorial(tutorialId)); }
void Analytics::TutorialStep(int stepIndex, std::string_view tutorialId) {
  nlohmann::json params = Tutorial(tutorialId);
  params["step"] = stepIndex;
  Send("tutorial_step", std::move(params));
}
void Analytics::TutorialComplete(std::string_view tutorialId) { Send("tutorial_complete", Tutorial(tutorialId)); }
void Analytics::FirstInteraction() { Send("first_interaction", nlohmann::json::object()); }
void Analytics::ScreenVisit(std::string_view screenName) { Send("screen_visit", {{"screen", std::string(screenName)}}); }
void Analytics::SocialShare(ShareType shareType, SocialNetwork network) {
  Send("social_share", {{"share_type", ShareTypeName(shareType)}, {"network", NetworkName(network)}});
}

const char* Analytics::ShareTypeName(ShareType type) {
  switch (type) {
    case ShareType::NONE: break;
  }
  return "none";
}

const char* Analytics::NetworkName(SocialNetwork network) {
  switch (network) {
    case SocialNetwork::FACEBOOK: return "facebook";
    case SocialNetwork::TWITTER: return "twitter";
    case SocialNetwork::INSTAGRAM: return "instagram";
    case SocialNetwork::NONE: break;
  }
  return "none";
}

const std::vector<Analytics::Record>& Analytics::Captured() { return S().captured; }
void Analytics::ClearCaptured() { S().captured.clear(); }

// Forgets the path and the failure too, so the next event looks up the directory and tries again.
// Captured records stay.
void Analytics::CloseFile() {
  Sink& s = S();
  Close(s);
  s.path.clear();
  s.broken = false;
}

// The ordered object keeps "event" first; the parameters follow in their own sorted order, so a
// level start yields event, index, level. A parameter named "event" would replace the event's
// name.
void Analytics::Send(std::string_view name, nlohmann::json params) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["event"] = std::string(name);
  for (auto it = params.begin(); it != params.end(); ++it) line[it.key()] = it.value();
  WriteLine(DumpJson(line) + "\n");
  if (Trace::Enabled()) {
    nlohmann::json traced = params;
    // The trace's own "event" field says `analytics`, so the standard event's name travels as "name" there.
    traced["name"] = std::string(name);
    Trace::Emit("analytics", traced);
  }
  // Moves params, so this has to come after the line and the trace have read them.
  S().captured.push_back({std::string(name), std::move(params)});
}

void Analytics::WriteLine(const std::string& line) {
  Sink& s = S();
  // The data directory may change after the first event (tests set one per case); follow it.
  std::string path = DataDir::Path();
  path += '/';
  path += FILE_NAME;
  // The stored path starts empty, so the first event also passes through here. A new path gets a
  // fresh attempt even if the last one failed.
  if (path != s.path) {
    Close(s);
    s.path = std::move(path);
    s.broken = false;
  }
  if (s.broken) return;
  if (!s.file) {
    std::string error;
    if (!DataDir::Ensure(error)) return Fail(s, error);
    s.file = std::fopen(s.path.c_str(), "a");
    if (!s.file) return Fail(s, s.path + ": cannot open for appending: " + std::strerror(errno));
  }
  // Flushing each line hands it to the system at once, so a later crash of the game does not lose
  // it.
  if (std::fwrite(line.data(), 1, line.size(), s.file) != line.size() || std::fflush(s.file) != 0)
    Fail(s, s.path + ": cannot write: " + std::strerror(errno));
}

}  // namespace borvak
