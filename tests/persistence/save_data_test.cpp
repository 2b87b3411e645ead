/*
 * Checks the saved record from its arithmetic to its encrypted file. Records are copied,
 * subtracted, given a validity code, encoded to a stream and decoded again, and finally wrapped in
 * a file that ReadFile accepts or refuses with a reason. The bit field, the high score slots and
 * the costume prices are checked on their own. These tests call the code directly and need neither
 * a world nor a data directory; from the shared fixture header they take only the record and file
 * builders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "persistence/bit_field.h"
#include "persistence/definitions.h"
#include "persistence/save_data.h"
#include "persistence/save_data_codec.h"
#include "persistence/save_data_config.h"
#include "persistence_fixture.h"
#include "platform/save/nrbf_writer.h"

namespace borvak::persistence_test {
namespace {

TEST(SaveData, CopyLeavesOutOnlyTheReservedMembers) {
  const SaveData full = FullRecord();
  // Stamped first, so that the version and the validity code are non-zero and a copy that dropped
  // them would fail.
  const SaveData copy = SaveData::CopyFrom(Stamped(full));
  SaveData expected = Stamped(full);
  // Everything but the reserved members keeps FullRecord's values, so a member forgotten by
  // CopyFrom breaks the comparison below.
  expected.expandInt1 = expected.expandInt2 = expected.expandInt3 = 0;
  expected.expandFloat1 = expected.expandFloat2 = expected.expandFloat3 = 0;
  expected.expandUlong = 0;
  expected.expandUint = 0;
  expected.expandBool1 = expected.expandBool2 = expected.expandBool3 = expected.expandBool4 = expected.expandBool5 = false;
  EXPECT_EQ(copy, expected);
}

TEST(SaveData, DifferenceSubtractsCountersAndCombinesTheRest) {
  SaveData before = FullRecord();
  SaveData after = before;
  after.scrapCollected += 300;
  after.closeCalls += 2;
  after.totalTimePlayed += 40;
  after.fishSpooked += 1;
  // Story progress is not a counter: subtracting would give 3 - 7 = -4, but the result keeps the
  // larger value, 7.
  after.storyProgression = 3;  // smaller: the larger stays
  after.musixVolume = 0.9f;
  // Costume bits are united: 0x10 joined with the earlier 0x8000000000000003 gives
  // 0x8000000000000013, so costumes owned before stay in the difference even though this value
  // lacks them.
  after.costumes = 0x10;
  after.highScores[0] = 999999;
  after.workshopTutorialCompleted = true;
  after.vibrationEnabled = true;
  const SaveData d = after - before;
  EXPECT_EQ(d.scrapCollected, 300);
  EXPECT_EQ(d.closeCalls, 2);
  EXPECT_FLOAT_EQ(d.totalTimePlayed, 40);
  EXPECT_EQ(d.fishSpooked, 1);
  // Both records hold 402 dodges, so an unchanged counter comes out as 0 rather than as its total.
  EXPECT_EQ(d.totalDodges, 0);
  EXPECT_EQ(d.storyProgression, 7);
  EXPECT_FLOAT_EQ(d.musixVolume, 0.9f);
  EXPECT_EQ(d.costumes, 0x8000000000000013ull);
  EXPECT_TRUE(d.tutorialCompleted);
  EXPECT_TRUE(d.vibrationEnabled);
  EXPECT_TRUE(d.storyCompleted);
  // Not carried: the other flags, the high scores, the reserved members and the version stamp.
  EXPECT_FALSE(d.workshopTutorialCompleted);
  EXPECT_EQ(d.highScores, (std::array<int32_t, 6>{}));
  EXPECT_EQ(d.expandInt1, 0);
  EXPECT_EQ(d.versionID, 0);
}

TEST(BitField, RefusesOffsetsPastTheTopBit) {
  BitField f;
  // Starts as true so that a refused read that wrote false into it would be noticed.
  bool isSet = true;
  EXPECT_FALSE(f.setBit(64));
  EXPECT_FALSE(f.getBit(64, isSet));
  EXPECT_TRUE(isSet);  // untouched
  EXPECT_EQ(f.getValue(), 0u);
  EXPECT_TRUE(f.setBit(63));
  EXPECT_TRUE(f.setBit(0));
  EXPECT_TRUE(f.getBit(63, isSet));
  EXPECT_TRUE(isSet);
  // The return value tells whether the offset is valid and the out parameter holds the bit: bit 1
  // can be read, but is not set.
  EXPECT_TRUE(f.getBit(1, isSet));
  EXPECT_FALSE(isSet);
  EXPECT_EQ(f.getValue(), 0x8000000000000001ull);
  EXPECT_EQ(f.countSetBits(), 2);
  f.initialize(~0ull);
  EXPECT_EQ(f.countSetBits(), 64);
  EXPECT_TRUE(BitField::doesBitOffsetExceedType(64));
  EXPECT_FALSE(BitField::doesBitOffsetExceedType(63));
}

// Matching accepts "jungle" and "Jungle" but not "JUNGLE", which falls to slot 5 like any name
// without a known part. "river_jungle" contains two level names and gets slot 0, not 1, so the
// order in which the names are tried matters.
TEST(Definitions, HighScoreSlotsBySubstringAndCostumePrices) {
  const std::pair<const char*, int> cases[] = {
      {"g_jungle", 0}, {"tutorial_Jungle", 0}, {"RiverEscape", 1}, {"g_grass", 2}, {"Cliffside", 3},
      {"cave_story", 4}, {"Menu", 5}, {"JUNGLE", 5}, {"", 5}, {"river_jungle", 0},
  };
  for (const auto& [name, slot] : cases) EXPECT_EQ(Definitions::GetHighScoreIndexFromName(name), slot) << name;
  EXPECT_EQ(Definitions::GetLevelNameFromHighScoreIndex(3), "Cliff");
  EXPECT_EQ(Definitions::GetLevelNameFromHighScoreIndex(5), "Unknown");
  // A negative index gets the same fallback name as slot 5 instead of reading outside the names.
  EXPECT_EQ(Definitions::GetLevelNameFromHighScoreIndex(-1), "Unknown");
  using C = Definitions::Costume;
  EXPECT_EQ(Definitions::GetCostumeCost(C::MECH).scrap, 9000);
  EXPECT_EQ(Definitions::GetCostumeCost(C::SM_DREAMS).paint, 72);
  EXPECT_EQ(Definitions::GetCostumeCost(C::TOBRIN).scrap, 50000);
  // The default costume has a price as well, so a cost above zero does not mean that a costume
  // starts locked.
  EXPECT_EQ(Definitions::GetCostumeCost(C::ACE).paint, 200);
  EXPECT_TRUE(Definitions::IsCostumeDefault(C::ACE));
  EXPECT_FALSE(Definitions::IsCostumeDefault(C::MECH));
}

TEST(SaveDataConfig, ValidityCodeCoversTheRecordEvenWithoutStoryProgress) {
  const SaveData base;
  // Even an all-default record has a non-zero code, so a code field left at 0 does not pass for a
  // match.
  const int32_t code = SaveDataConfig::ComputeValidationCode(base);
  EXPECT_NE(code, 0);
  // Each of these changes the code, story progress 0 or not.
  auto changed = [&](auto edit) {
    SaveData s = base;
    edit(s);
    return SaveDataConfig::ComputeValidationCode(s) != code;
  };
  EXPECT_TRUE(changed([](SaveData& s) { s.paintCollected = 1; }));
  EXPECT_TRUE(changed([](SaveData& s) { s.closeCalls = 1; }));
  EXPECT_TRUE(changed([](SaveData& s) { s.rocksDodged = 2; }));
  EXPECT_TRUE(changed([](SaveData& s) { s.tutorialCompleted = true; }));
  EXPECT_TRUE(changed([](SaveData& s) { s.highScores[1] = 600; }));
  EXPECT_TRUE(changed([](SaveData& s) { s.storyProgression = 1; }));
  EXPECT_TRUE(changed([](SaveData& s) { s.totalTimePlayed = 60.9f; }));
  // Defined for the extremes a file may hold.
  SaveData wild = FullRecord();
  wild.scrapCollected = std::numeric_limits<int32_t>::min();
  wild.totalTimePlayed = std::numeric_limits<float>::quiet_NaN();
  wild.highScores.fill(std::numeric_limits<int32_t>::max());
  wild.storyProgression = std::numeric_limits<int32_t>::max();
  // Signed overflow and converting NaN to an integer are undefined in C++, so the computation has
  // to avoid both. Comparing two runs checks that such a record gives a repeatable code.
  EXPECT_EQ(SaveDataConfig::ComputeValidationCode(wild), SaveDataConfig::ComputeValidationCode(wild));
  EXPECT_TRUE(SaveDataConfig::CheckValidVersionID(1));
  EXPECT_FALSE(SaveDataConfig::CheckValidVersionID(0));
  EXPECT_FALSE(SaveDataConfig::CheckValidVersionID(2));
}

TEST(SaveDataCodec, StreamRoundTripsEveryMemberWithAFixedLength) {
  const SaveData full = Stamped(FullRecord());
  const auto stream = SaveDataCodec::Encode(full);
  // The stream's length must not depend on the values: the full and the default record encode to
  // the same size.
  EXPECT_EQ(stream.size(), SaveDataCodec::Encode(SaveData{}).size());
  // A member added to the record needs a schema entry too; this count catches a mismatch between
  // the two.
  ASSERT_EQ(SaveDataCodec::Schema().members.size(), SaveData::MEMBER_COUNT);
  const SaveDataDecodeResult back = SaveDataCodec::Decode(stream);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.sd, full);
  // The zero padding of the cipher reaches the reader and is ignored.
  auto padded = stream;
  // Goes 16 bytes beyond the padded length, so zeros follow the record even when its own length
  // needs no padding.
  padded.resize(Cfb128PaddedLength(padded.size()) + 16, 0);
  EXPECT_TRUE(SaveDataCodec::Decode(padded).ok);
}

// Values that are not finite become full volume, and finite ones are clamped to 0..1: -0.5 reads
// as 0, 7 as 1, and 0.3 is unchanged. Negative infinity also reads as 1, so the finite test has to
// come before the clamp, which alone would give 0.
TEST(SaveDataCodec, VolumesAreRepairedOnReading) {
  struct Case {
    float stored, read;
  } cases[] = {{std::numeric_limits<float>::quiet_NaN(), 1.0f},
               {std::numeric_limits<float>::infinity(), 1.0f},
               {-std::numeric_limits<float>::infinity(), 1.0f},
               {-0.5f, 0.0f},
               {7.0f, 1.0f},
               {0.3f, 0.3f}};
  for (const Case& c : cases) {
    SaveData sd;
    sd.musixVolume = c.stored;
    sd.sfxVolume = c.stored;
    const SaveDataDecodeResult r = SaveDataCodec::Decode(SaveDataCodec::Encode(sd));
    ASSERT_TRUE(r.ok);
    EXPECT_FLOAT_EQ(r.sd.musixVolume, c.read) << c.stored;
    EXPECT_FLOAT_EQ(r.sd.sfxVolume, c.read) << c.stored;
  }
}

// The reader accepts exactly the record's schema: another member type, name, count or array length is refused.
TEST(SaveDataCodec, RefusesAnyOtherSchema) {
  const NrbfSchema good = SaveDataCodec::Schema();
  std::vector<std::pair<std::string, NrbfSchema>> variants;
  NrbfSchema s = good;
  // The indices used here follow the schema's member order: 1 is storyProgression, 5
  // scrapCollected and 14 highScores. Inserting a member ahead of them shifts what these variants
  // alter.
  s.members[1].kind = NrbfKind::UInt32;
  variants.emplace_back("storyProgression as UInt32", s);
  // Each variant restarts from the good schema, so it differs in one point only and the refusal
  // can be put down to that point.
  s = good;
  s.members[5].name = "scrap";
  variants.emplace_back("renamed member", s);
  s = good;
  s.members.pop_back();
  variants.emplace_back("41 members", s);
  s = good;
  s.members[14].arrayLength = 7;
  variants.emplace_back("7 high scores", s);
  s = good;
  s.className = "OtherData";
  variants.emplace_back("another class", s);
  for (auto& [what, schema] : variants) {
    NrbfRecord record;
    // Values are built from the altered schema itself, so the writer accepts the pair and the
    // refusal comes from the decoder.
    for (const auto& m : schema.members) record.values.push_back(NrbfDefaultValue(m));
    const NrbfWriteResult stream = NrbfWriteRecord(schema, record);
    ASSERT_TRUE(stream.ok) << what << ": " << stream.error;
    const SaveDataDecodeResult r = SaveDataCodec::Decode(stream.bytes);
    EXPECT_FALSE(r.ok) << what;
    EXPECT_FALSE(r.error.empty()) << what;
  }
}

TEST(SaveDataCodec, ReadFileNamesWhyAFileIsRefused) {
  const SaveData good = Stamped(FullRecord());
  SaveData unstamped = FullRecord();
  SaveData wrongCode = good;
  // Off by one with the version still right, so only the code can be the reason for refusing it.
  wrongCode.validityCode += 1;
  SaveData version2 = good;
  // Changed after stamping. The error has to name the record version, which shows that a bad
  // version is reported as such and not merely as a code mismatch.
  version2.versionID = 2;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    SaveLoadResult result;
    const char* reason;
  } cases[] = {
      {"good", FileFor(good), SaveLoadResult::VALID, ""},
      {"header version 2", FileFor(good, 2), SaveLoadResult::REJECTED_VERSION, "header version 2"},
      {"record version 0", FileFor(unstamped), SaveLoadResult::INVALID, "record version 0"},
      {"record version 2", FileFor(version2), SaveLoadResult::INVALID, "record version 2"},
      {"validity code", FileFor(wrongCode), SaveLoadResult::INVALID, "validity code"},
      {"wrong password", FileFor(good, 1, "another-pw1"), SaveLoadResult::INVALID, "could not be decrypted"},
      // Under this salt this one's body happens to begin with the header's first byte.
      {"wrong password, body starting 0x00", FileFor(good, 1, "wrong-pw-37"), SaveLoadResult::INVALID,
       "could not be decrypted with that password, or it is not a save file"},
      {"empty", {}, SaveLoadResult::INVALID, "shorter than"},
  };
  for (const Case& c : cases) {
    // The password is the same for every case; the wrong-password files were encrypted with a
    // different one instead.
    const SaveFileReadResult r = SaveDataCodec::ReadFile(SavePassword::FILE_SAVE_PASSWORD, c.bytes);
    EXPECT_EQ(r.result, c.result) << c.what;
    // Searching for an empty reason succeeds in any text, so the good case sets no condition on
    // the error.
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    if (c.result == SaveLoadResult::VALID) {
      EXPECT_EQ(r.sd, good);
    }
  }
}

}  // namespace
}  // namespace borvak::persistence_test
