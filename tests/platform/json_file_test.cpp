/*
 * Checks reading JSON from text and files, and writing it back as text that is valid UTF-8.
 * ParseJson and ReadJsonFile return false and fill an error string instead of throwing, while
 * DumpJson and EscapeBytes turn bytes that are not UTF-8 into visible \x escapes. The tests are
 * mostly tables of input and expected text, walked by one loop that names the failing case.
 */
#include "platform/json_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/file_reader.h"
#include "platform/save/scratch_dir.h"

namespace borvak {
namespace {

using nlohmann::json;

// Whatever the library refuses, the answer is an error naming the file and the place, never an exception.
TEST(JsonFile, EveryRefusalIsAnErrorWithFileLineAndColumn) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  // The column is where the parser gave up, not where the bad token starts. In "[-1e400]" the
  // number begins at column 2, but the error says 7, its last character. For the stray byte at
  // column 6 the error says 7, since only the following quote shows that the sequence is broken.
  const Case cases[] = {
      {"syntax", "{\n  \"a\": 1,\n}", "s.json:3:1: not valid JSON: syntax error while parsing object key"},
      {"empty", "", "s.json:1:1: not valid JSON: syntax error while parsing value - unexpected end of input"},
      {"beyond double range", "{\"entities\": [\n  {\"x\": 1e400}]}", "s.json:2:13: not valid JSON: number overflow parsing '1e400'"},
      {"beyond double range, negative", "[-1e400]", "s.json:1:7: not valid JSON: number overflow parsing '-1e400'"},
      {"not UTF-8", "[\"caf\xe9\"]", "s.json:1:7: not valid JSON: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"caf\\xe9\"'"},
      {"two documents", "{} {}", "s.json:1:4: not valid JSON: syntax error while parsing value - unexpected '{'; expected end of input"},
  };
  for (const Case& c : cases) {
    // A marker value, so that a refused parse which cleared or half filled the output would be
    // noticed.
    json out = "untouched";
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, "s.json", out, error)) << c.name;
    // Searching backwards from position 0 can match only at the start, so this compares a prefix
    // and leaves the rest of the library's message free.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
    EXPECT_EQ(out, "untouched") << c.name;
  }
}

TEST(JsonFile, ReadsWhatTheLibraryReadsKeyOrderAndLastDuplicateIncluded) {
  // The key "a" appears twice and the later [[]] must win. The number is the largest unsigned
  // 64-bit value, which a signed integer could not hold.
  const std::string text = R"({"b": [1, -2, 3.5, true, null, {"c": "é"}], "a": {}, "big": 18446744073709551615, "a": [[]]})";
  json out;
  std::string error;
  ASSERT_TRUE(ParseJson(text, "s.json", out, error)) << error;
  EXPECT_EQ(out, json::parse(text));
  EXPECT_EQ(out["a"], json::array({json::array()}));
  EXPECT_TRUE(out["big"].is_number_unsigned());
  EXPECT_EQ(out["b"][1].get<int>(), -2);
}

TEST(JsonFile, FilesAreReadOnlyIfRegularAndBounded) {
  test::ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  // The unnamed stream is closed at the end of the statement, so the contents are on disk before
  // the file is read.
  std::ofstream(dir / "ok.json") << R"({"entities": []})";
  // The brackets make the file two bytes longer than the limit. Blanks inside an array are valid
  // JSON, so size is the only ground for refusing it.
  std::ofstream(dir / "huge.json") << "[" << std::string(CONTENT_FILE_LIMIT, ' ') << "]";
  struct Case {
    std::string path;
    const char* error;
  };
  // An empty error marks the case that must succeed. /dev/zero never ends, so it has to be turned
  // down for its type and not by reading it.
  const Case cases[] = {
      {(dir / "ok.json").string(), ""},
      {(dir / "huge.json").string(), "more than the limit of"},
      {"/dev/zero", "/dev/zero: not a regular file"},
      {dir.Path().string(), "not a regular file"},
  };
  for (const Case& c : cases) {
    json out;
    std::string error;
    const bool ok = ReadJsonFile(c.path, out, error);
    EXPECT_EQ(ok, *c.error == '\0') << c.path << ": " << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(JsonFile, DumpNeverThrowsAndShowsBytesThatAreNotUtf8Escaped) {
  // The ordered type keeps keys as inserted, which lets the whole line be compared. Bad bytes sit
  // in a value, in a nested list and in a key, as each must be escaped.
  nlohmann::ordered_json line = {{"event", "screenshot"}, {"file", "/tmp/\xff.png"}, {"list", {"ok", "\xc3"}}};
  line["caf\xe9"] = 1;
  EXPECT_EQ(DumpJson(line), R"({"event":"screenshot","file":"/tmp/\\xff.png","list":["ok","\\xc3"],"caf\\xe9":1})");
  EXPECT_EQ(DumpJson(json{{"fine", "é"}}, 1), "{\n \"fine\": \"é\"\n}");
}

TEST(ByteText, KeepsWellFormedUtf8AndEscapesEverythingElse) {
  // Control characters are escaped even though they are valid UTF-8. The nul is appended as a
  // string of its own, because a literal would be cut off at it.
  const std::pair<std::string, std::string> cases[] = {
      {"plain/path.json", "plain/path.json"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x90", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x90"},  // é € and a goat
      {"\xff\xfe", "\\xff\\xfe"},
      {"tab\there\nnul" + std::string(1, '\0'), "tab\\x09here\\x0anul\\x00"},
      {"\xc3", "\\xc3"},                  // cut short
      {"\xc0\xaf", "\\xc0\\xaf"},         // overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // above U+10FFFF
      {"\x7f", "\\x7f"},
  };
  for (const auto& [bytes, shown] : cases) EXPECT_EQ(EscapeBytes(bytes), shown);
}

}  // namespace
}  // namespace borvak
