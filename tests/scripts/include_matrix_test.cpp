// The include matrix in docs/architecture.md is the code's: regenerated and compared on every run, so the
// layering it shows (no cycle, only app/ into level/) holds for the code as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "app/run_program.h"

namespace borvak::testing {
namespace {

TEST(IncludeMatrix, TheArchitectureNotesCopyIsCurrentAndTheFoldersStayLayered) {
  const std::string dir = ScratchDir("include_matrix");
  const std::string root = BORVAK_SOURCE_DIR;
  const std::string cmd = "bash " + root + "/scripts/include-matrix.sh --check " + root + "/docs/architecture.md >" +
                          dir + "/out.txt 2>" + dir + "/err.txt";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText(dir + "/err.txt");
}

}  // namespace
}  // namespace borvak::testing
