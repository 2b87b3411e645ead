/*
 * Reads real files from a scratch directory through both the text and the byte reader, and checks
 * that they agree on content and on error messages. A table covers sizes, links and special files;
 * a second test covers names that are not valid UTF-8.
 */
#include "platform/file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/save/scratch_dir.h"

namespace borvak {
namespace {

// Only a regular file within the limit is read; anything else is refused at once with its name, without
// waiting on it (a FIFO with no writer) or reading it without end (a device).
TEST(FileReader, ReadsOnlyRegularFilesWithinTheLimit) {
  test::ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  std::ofstream(dir / "small.txt") << "four";
  std::ofstream(dir / "empty.txt");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir / "small.txt", dir / "link.txt");
  struct Case {
    std::filesystem::path path;
    std::size_t limit;
    const char* error;  // empty: read
    const char* text;
  };
  // The limit is inclusive: 4 bytes pass with a limit of 4 and fail with 3, and an empty file
  // passes with 0. Links are followed. Errors are matched as substrings because the scratch
  // directory's path comes first.
  const Case cases[] = {
      {dir / "small.txt", 4, "", "four"},
      {dir / "link.txt", 4, "", "four"},
      {dir / "empty.txt", 0, "", ""},
      {dir / "small.txt", 3, "small.txt: 4 bytes, more than the limit of 3", ""},
      {dir / "absent.txt", 4, "absent.txt: cannot open the file (No such file or directory)", ""},
      {dir.Path(), 4, ": not a regular file", ""},
      {dir / "fifo", 4, "fifo: not a regular file", ""},
      {"/dev/zero", CONTENT_FILE_LIMIT, "/dev/zero: not a regular file", ""},
  };
  for (const Case& c : cases) {
    const TextFileResult text = ReadTextFile(c.path, c.limit);
    const FileReadResult bytes = ReadWholeFile(c.path, c.limit);
    if (*c.error == '\0') {
      ASSERT_TRUE(text.ok) << c.path << ": " << text.error;
      EXPECT_EQ(text.text, c.text);
      EXPECT_EQ(std::string(bytes.bytes.begin(), bytes.bytes.end()), c.text);
    } else {
      EXPECT_FALSE(text.ok || bytes.ok) << c.path;
      EXPECT_NE(text.error.find(c.error), std::string::npos) << text.error;
      EXPECT_EQ(bytes.error, text.error);
    }
  }
}

TEST(FileReader, PathsThatAreNotUtf8OpenAsBytesAndShowEscaped) {
  test::ScratchDir dir;
  ASSERT_TRUE(dir.Ok());
  const std::filesystem::path odd = dir.Path() / "caf\xe9.txt";  // Latin-1, not UTF-8
  std::ofstream(odd) << "x";
  EXPECT_EQ(ReadTextFile(odd).text, "x");
  // The name holds a byte that is not UTF-8 and a control character; both must appear as hex
  // escapes in the message.
  const TextFileResult missing = ReadTextFile(dir.Path() / "na\xefve\x01.txt");
  EXPECT_NE(missing.error.find("na\\xefve\\x01.txt: cannot open the file"), std::string::npos) << missing.error;
  // Cutting by the native length works as long as the scratch path itself needs no escaping, which
  // would make the shown form longer.
  EXPECT_EQ(ShownPath(odd).substr(dir.Path().native().size()), "/caf\\xe9.txt");
}

}  // namespace
}  // namespace borvak
