/*
 * Tests the score label in two parts: the pure formatting of a number, and the static calls that
 * write it to a label. The label takes no score until a frame has run, and a freeze holds its text
 * until the thaw.
 */
#include "level/score_handler.h"

#include <gtest/gtest.h>

#include "level_fixture.h"

namespace borvak::level_test {
namespace {

TEST(ScoreHandler, FormatsWithSixDigitsAndGroupSeparators) {
  // Halves round away from zero, so 12.5 gives 000,013 and -12.5 gives -000,013; the sign is put
  // in front of the six digits.
  struct Case {
    float score;
    const char* shown;
  } cases[] = {
      {0, "000,000"},         {1234, "001,234"},      {999999, "999,999"},     {1000000, "1,000,000"},
      {1234567, "1,234,567"}, {-100, "-000,100"},     {-1234567, "-1,234,567"}, {12.5f, "000,013"},
      {-12.5f, "-000,013"},   {0.4f, "000,000"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScoreHandler::Format(c.score), c.shown) << c.score;
}

class ScoreHandlerTest : public LevelTest {};

TEST_F(ScoreHandlerTest, ShowsScoresOnlyWhileCounting) {
  Entity* label = Make("Score");
  auto* text = label->AddComponent<UiText>();
  text->text = "scene text";
  label->AddComponent<ScoreHandler>();
  ScoreHandler::UpdateScore(5);  // not registered before its first frame
  EXPECT_EQ(text->text, "scene text");
  Frames(1);
  EXPECT_EQ(text->text, "000,000");
  ScoreHandler::UpdateScore(42);
  EXPECT_EQ(text->text, "000,042");
  ScoreHandler::FreezeScore();
  ScoreHandler::UpdateScore(99);
  EXPECT_EQ(text->text, "000,042");
  ScoreHandler::ThawScore();
  ScoreHandler::UpdateScore(-7);
  EXPECT_EQ(text->text, "-000,007");
}

}  // namespace
}  // namespace borvak::level_test
