// Seeded bot runs whose traces must not change: the four arcade levels (from the first wave and from a late
// one), the start from Boot to the menu, and the whole story walked from the menu. A change that moves one
// event by one frame shows here. The golden files under tests/data/golden_traces/ hold each run's summary
// line, its trace's line count and a hash of every block of lines, so a failure names the first block that
// differs.
//
// When a change is meant to alter the game, rewrite the golden files:
//   BORVAK_GOLDEN_UPDATE=1 build/tests/borvak_tests --gtest_filter='*GoldenTrace*'
// To compare two builds line by line, keep the traces: BORVAK_GOLDEN_KEEP=DIR writes DIR/<run>.jsonl.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace borvak::testing {
namespace {

struct GoldenRun {
  const char* name;
  const char* args;   // besides --headless, --no-render, --data-dir and --trace
  const char* input;  // the input file's text; empty for none
};

const GoldenRun RUNS[] = {
    {"jungle_seed11", "--scene g_jungle --autoplay --seed 11 --seconds 180", ""},
    {"jungle_seed23_wave12", "--scene g_jungle --autoplay --seed 23 --start-wave 12 --seconds 180", ""},
    {"river_seed11", "--scene g_river --autoplay --seed 11 --seconds 180", ""},
    {"river_seed23_wave12", "--scene g_river --autoplay --seed 23 --start-wave 12 --seconds 180", ""},
    {"grass_seed11", "--scene g_grass --autoplay --seed 11 --seconds 180", ""},
    {"grass_seed23_wave12", "--scene g_grass --autoplay --seed 23 --start-wave 12 --seconds 180", ""},
    {"cliff_seed11", "--scene g_cliff --autoplay --seed 11 --seconds 180", ""},
    {"cliff_seed23_wave12", "--scene g_cliff --autoplay --seed 23 --start-wave 12 --seconds 180", ""},
    {"boot_to_menu", "--autoplay --seed 5 --seconds 30", ""},
    {"story_walk", "--autoplay --seed 7 --seconds 450", "2 tap-on ButtonStory\n"},
};

void PrintTo(const GoldenRun& g, std::ostream* os) { *os << g.name; }

constexpr std::size_t BLOCK_LINES = 500;

// FNV-1a, 64 bits: enough to notice any change; nothing here needs to resist a forger.
std::uint64_t Hash(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string Hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// What a run is checked by: its summary line, its line count, and one hash a block of trace lines.
struct Digest {
  std::string summary;
  std::size_t lines = 0;
  std::vector<std::string> blocks;

  std::string Text() const {
    std::string s = "summary " + summary + "\nlines " + std::to_string(lines) + "\n";
    for (const std::string& b : blocks) s += "block " + b + "\n";
    return s;
  }
  static Digest Parse(const std::string& text) {
    Digest d;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("summary ")) d.summary = line.substr(8);
      else if (line.starts_with("lines ")) d.lines = std::stoul(line.substr(6));
      else if (line.starts_with("block ")) d.blocks.push_back(line.substr(6));
    }
    return d;
  }
};

Digest DigestOf(const ProgramRun& run, const std::string& trace) {
  Digest d;
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);)
    if (!line.empty()) d.summary = line;
  std::istringstream in(trace);
  std::string block;
  std::size_t inBlock = 0;
  for (std::string line; std::getline(in, line);) {
    block += line + "\n";
    ++d.lines;
    if (++inBlock == BLOCK_LINES) {
      d.blocks.push_back(Hex(Hash(block)));
      block.clear();
      inBlock = 0;
    }
  }
  if (inBlock) d.blocks.push_back(Hex(Hash(block)));
  return d;
}

// The `t` of a line of the trace, for saying where a difference starts.
std::string TimeOfLine(const std::string& trace, std::size_t index) {
  std::istringstream in(trace);
  std::string line;
  for (std::size_t i = 0; std::getline(in, line); ++i)
    if (i == index) return nlohmann::json::parse(line, nullptr, false).value("t", nlohmann::json()).dump();
  return "?";
}

class GoldenTrace : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoldenTrace, MatchesTheRecordedRun) {
  const GoldenRun& g = GetParam();
  const std::string dir = ScratchDir(std::string("golden_") + g.name);
  std::string args = std::string("--headless --no-render ") + g.args + " --data-dir " + dir + "/data --trace " + dir +
                     "/trace.jsonl";
  if (*g.input) {
    std::ofstream(dir + "/input.txt") << g.input;
    args += " --input " + dir + "/input.txt";
  }
  const ProgramRun run = RunBorvak(args, dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string trace = ReadText(dir + "/trace.jsonl");
  const Digest actual = DigestOf(run, trace);

  if (const char* keep = std::getenv("BORVAK_GOLDEN_KEEP")) {
    std::filesystem::create_directories(keep);
    std::ofstream(std::string(keep) + "/" + g.name + ".jsonl") << trace;
  }
  const std::string goldenFile = std::string(BORVAK_TEST_DATA) + "/golden_traces/" + g.name + ".txt";
  if (std::getenv("BORVAK_GOLDEN_UPDATE")) {
    std::filesystem::create_directories(std::filesystem::path(goldenFile).parent_path());
    std::ofstream(goldenFile) << actual.Text();
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(goldenFile)) << goldenFile << " is missing; see the top of this file";
  const Digest golden = Digest::Parse(ReadText(goldenFile));

  EXPECT_EQ(actual.summary, golden.summary);
  EXPECT_EQ(actual.lines, golden.lines);
  for (std::size_t i = 0; i < std::max(actual.blocks.size(), golden.blocks.size()); ++i) {
    const bool same = i < actual.blocks.size() && i < golden.blocks.size() && actual.blocks[i] == golden.blocks[i];
    if (same) continue;
    ADD_FAILURE() << g.name << ": the trace first differs in lines " << i * BLOCK_LINES + 1 << "-"
                  << (i + 1) * BLOCK_LINES << " (from t " << TimeOfLine(trace, i * BLOCK_LINES)
                  << "); BORVAK_GOLDEN_KEEP=DIR keeps the traces of two builds to compare";
    break;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenTrace, ::testing::ValuesIn(RUNS),
                         [](const ::testing::TestParamInfo<GoldenRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace borvak::testing
