/*
 * Builds a save schema and a record that fills it, as known input for save code. SampleSaveSchema
 * lists the members in a fixed order, and SampleSaveRecord walks that list and pushes one value
 * per member, so values[i] belongs to members[i]. A value depends only on the member's index, kind
 * and array length and on the seed, so the same seed gives the same record.
 */
#pragma once
// A 42-member record shaped like the game's save record, for tests, the benchmark and the fuzz
// target. The game defines the real one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/save/nrbf_record.h"

namespace borvak::test {

inline constexpr uint32_t SAMPLE_SCORE_SLOTS = 6;

inline NrbfSchema SampleSaveSchema() {
  using K = NrbfKind;
  NrbfSchema schema;
  schema.className = "SaveData";
  // SampleSaveRecord reads the length only for Int32Array, so the other kinds leave it at 0.
  auto add = [&](const char* name, K kind, uint32_t length = 0) { schema.members.push_back({name, kind, length}); };
  add("tutorialCompleted", K::Boolean);
  add("storyProgression", K::Int32);
  add("storyCompleted", K::Boolean);
  add("workshopTutorialCompleted", K::Boolean);
  add("costumeDialogueCompleted", K::Boolean);
  for (const char* n : {"scrapCollected", "paintCollected", "closeCalls", "totalDodges", "totalAdvances",
                        "borvaksDodged", "rocksDodged", "splattersDodged"})
    add(n, K::Int32);
  add("totalTimePlayed", K::Single);
  add("highScores", K::Int32Array, SAMPLE_SCORE_SLOTS);
  for (const char* n : {"birdsScared", "grassFluffed", "crabsSpooked", "frogsSpooked", "fishSpooked"}) add(n, K::Int32);
  add("costumes", K::UInt64);
  add("decorations", K::UInt64);
  add("vibrationEnabled", K::Boolean);
  add("musixVolume", K::Single);
  add("sfxVolume", K::Single);
  add("workshopSong", K::Int32);
  add("workshopDialogue", K::Int32);
  for (const char* n : {"expandInt1", "expandInt2", "expandInt3"}) add(n, K::Int32);
  for (const char* n : {"expandFloat1", "expandFloat2", "expandFloat3"}) add(n, K::Single);
  add("expandUlong", K::UInt64);
  add("expandUint", K::UInt32);
  for (const char* n : {"expandBool1", "expandBool2", "expandBool3", "expandBool4", "expandBool5"}) add(n, K::Boolean);
  add("versionID", K::Int32);
  add("validityCode", K::Int32);
  return schema;
}

// Distinct, non-zero values in every member (sign bits and high bits included), so a value read
// into the wrong member or truncated shows up.
inline NrbfRecord SampleSaveRecord(const NrbfSchema& schema, int32_t seed = 1) {
  NrbfRecord record;
  for (std::size_t i = 0; i < schema.members.size(); ++i) {
    const NrbfMember& m = schema.members[i];
    // Wrapping arithmetic: any seed gives defined values.
    auto n = static_cast<int32_t>(static_cast<uint32_t>(i) + static_cast<uint32_t>(seed) * 1000u);
    auto scaled = [](int32_t v, uint32_t f) { return static_cast<int32_t>(static_cast<uint32_t>(v) * f); };
    switch (m.kind) {
      // With seed 1, member 2 is false and member 3 true; seed 2 flips both.
      case NrbfKind::Boolean: record.values.emplace_back((i + static_cast<std::size_t>(seed)) % 2 == 0); break;
      // Multiplying by 0xFFFFFFFF modulo 2^32 negates: with seed 1, member 6 has n = 1006 and gets
      // -1006, while member 1 gets 1001 * 7919 = 7926919.
      case NrbfKind::Int32: record.values.emplace_back(i % 3 == 0 ? scaled(n, 0xFFFFFFFFu) : scaled(n, 7919)); break;
      case NrbfKind::Single: record.values.emplace_back(static_cast<float>(n) * 0.25f - 3.5f); break;
      // With seed 1, costumes is member 20: bit 43 joined with 1020 gives 0x800000003FC, which a
      // 32-bit read would cut to 0x3FC.
      case NrbfKind::UInt64: record.values.emplace_back((uint64_t{0x8000000000000000} >> i) | uint64_t(n)); break;
      case NrbfKind::UInt32: record.values.emplace_back(uint32_t{0xF0000000} | uint32_t(n)); break;
      case NrbfKind::Int32Array: {
        std::vector<int32_t> items;
        // With seed 1, highScores is member 14 and holds 101400, -1013, 101402, -1011, 101404,
        // -1009.
        for (uint32_t k = 0; k < m.arrayLength; ++k) items.push_back(scaled(n, k % 2 ? 0xFFFFFFFFu : 100u) + int32_t(k));
        record.values.emplace_back(std::move(items));
        break;
      }
    }
  }
  return record;
}

}  // namespace borvak::test
