/*
 * Builds a text summary from the stat manager and puts it in the label once, at creation, so later
 * changes to the statistics do not show. BuildText is static and can be used without a component.
 */
#include "persistence/legacy_score_writer.h"

#include <charconv>
#include <cctype>

#include "persistence/stat_manager.h"

namespace borvak {

namespace {
// The shortest text that reads back as the same float, like the default number format.
std::string FloatText(float v) {
  // Ample for the shortest form of a float, which to_chars writes without a terminating zero; the
  // string is therefore built from the end pointer.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
}  // namespace

std::string LegacyScoreWriter::BuildText(bool upperCase) {
  StatManager* stats = StatManager::instance();
  // Returned before the upper-case step, so this message keeps its mixed case.
  if (!stats) return "No StatManager could be acquired";
  std::string text;
  text.reserve(SB_DEFAULT_CAPACITY);
  if (stats->isDefaultValues()) {
    text = "Only default values are present\n";
  } else {
    const SaveData& sd = stats->sd;
    text += "Story progress is " + std::to_string(sd.storyProgression) + "\n";
    text += sd.tutorialCompleted ? "Tutorial completed" : "Tutorial not completed";
    text += "\n";
    text += "Scrap collected: " + std::to_string(sd.scrapCollected) + "\n";
    text += "Paint collected: " + std::to_string(sd.paintCollected) + "\n";
    text += "Borvaks dodged: " + std::to_string(sd.borvaksDodged) + "\n";
    text += "Rocks dodged: " + std::to_string(sd.rocksDodged) + "\n";
    text += "Time played: " + FloatText(sd.totalTimePlayed) + " s\n";
    text += "High Scores\n";
    text += "========\n";
    for (const std::string& level : stats->highScoreLevels())
      text += level + ": " + std::to_string(stats->retrieveHighScore(level)) + "\n";
  }
  // Applies to the whole text, level names included. The cast to unsigned char is needed because
  // toupper is undefined for negative values other than EOF.
  if (upperCase)
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void LegacyScoreWriter::OnCreate() {
  if (textBox) textBox->SetText(BuildText(upperCase));
}

}  // namespace borvak
