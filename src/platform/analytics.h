#pragma once
// The analytics service: a fixed set of standard events. Each one is appended as a JSON line to
// "analytics.jsonl" in the data directory, written to the trace as `analytics`, and kept in a capture that
// tests read. Nothing goes over the network. Reporting never fails for the caller: a file that cannot be
// written is named once on stderr and the events still reach the trace and the capture.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace borvak {

class Analytics {
 public:
  enum class ShareType { NONE = 0 };
  enum class SocialNetwork { NONE = 0, FACEBOOK = 1, TWITTER = 2, INSTAGRAM = 3 };

  struct Record {
    std::string name;       // the event's snake_case name, e.g. "level_complete"
    nlohmann::json params;  // an object; parameters the event does not carry are absent
  };

  static constexpr std::string_view FILE_NAME = "analytics.jsonl";

  static void GameStart();
  static void GameOver();
  static void LevelStart(std::string_view levelName, int levelIndex);
  static void LevelComplete(std::string_view levelName, int levelIndex);
  static void LevelFail(std::string_view levelName, int levelIndex);
  static void LevelQuit(std::string_view levelName, int levelIndex);
  static void TutorialStart(std::string_view tutorialId);
  static void TutorialStep(int stepIndex, std::string_view tutorialId);
  static void TutorialComplete(std::string_view tutorialId);
  static void FirstInteraction();
  static void ScreenVisit(std::string_view screenName);
  static void SocialShare(ShareType shareType, SocialNetwork network);

  static const char* ShareTypeName(ShareType type);
  static const char* NetworkName(SocialNetwork network);

  // Every event since the start or the last clear, oldest first.
  static const std::vector<Record>& Captured();
  static void ClearCaptured();
  // Closes the file; the next event opens it again under the data directory then in force.
  static void CloseFile();

 private:
  static void Send(std::string_view name, nlohmann::json params);
  static void WriteLine(const std::string& line);
};

}  // namespace borvak
