/*
 * Converts a SaveData to and from its serialised stream and judges whether a stored record may be
 * used. One table of member pointers drives the schema, the writing and the reading, so the three
 * share one order. ReadFile chains the stages for a file in memory: header, version, decryption,
 * decoding, then CheckRecord. It doesn't call BringIntoRange, which a caller runs itself once the
 * record has passed.
 */
#include "persistence/save_data_codec.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "persistence/save_data_config.h"
#include "platform/save/nrbf_reader.h"
#include "platform/save/nrbf_writer.h"

namespace borvak {

namespace {

using MemberPtr = std::variant<bool SaveData::*, int32_t SaveData::*, float SaveData::*, uint64_t SaveData::*,
                               uint32_t SaveData::*, std::array<int32_t, SaveData::HIGH_SCORE_SLOTS> SaveData::*>;

// Pairs the name used in the schema with the member it stands for; the pointer's type also selects
// the stored kind.
struct Member {
  const char* name;
  MemberPtr ptr;
};

// Stream order; the variant's alternatives follow NrbfKind, so a member's kind is its index.
const std::vector<Member>& Members() {
  using S = SaveData;
  // Values are matched to members by position, so moving an entry changes the stream layout.
  // Swapping the pointers of two int32_t entries would still compile but store each value under
  // the other's name.
  static const std::vector<Member> members = {
      {"tutorialCompleted", &S::tutorialCompleted},
      {"storyProgression", &S::storyProgression},
      {"storyCompleted", &S::storyCompleted},
      {"workshopTutorialCompleted", &S::workshopTutorialCompleted},
      {"costumeDialogueCompleted", &S::costumeDialogueCompleted},
      {"scrapCollected", &S::scrapCollected},
      {"paintCollected", &S::paintCollected},
      {"closeCalls", &S::closeCalls},
      {"totalDodges", &S::totalDodges},
      {"totalAdvances", &S::totalAdvances},
      {"borvaksDodged", &S::borvaksDodged},
      {"rocksDodged", &S::rocksDodged},
      {"splattersDodged", &S::splattersDodged},
      {"totalTimePlayed", &S::totalTimePlayed},
      {"highScores", &S::highScores},
      {"birdsScared", &S::birdsScared},
      {"grassFluffed", &S::grassFluffed},
      {"crabsSpooked", &S::crabsSpooked},
      {"frogsSpooked", &S::frogsSpooked},
      {"fishSpooked", &S::fishSpooked},
      {"costumes", &S::costumes},
      {"decorations", &S::decorations},
      {"vibrationEnabled", &S::vibrationEnabled},
      {"musixVolume", &S::musixVolume},
      {"sfxVolume", &S::sfxVolume},
      {"workshopSong", &S::workshopSong},
      {"workshopDialogue", &S::workshopDialogue},
      {"expandInt1", &S::expandInt1},
      {"expandInt2", &S::expandInt2},
      {"expandInt3", &S::expandInt3},
      {"expandFloat1", &S::expandFloat1},
      {"expandFloat2", &S::expandFloat2},
      {"expandFloat3", &S::expandFloat3},
      {"expandUlong", &S::expandUlong},
      {"expandUint", &S::expandUint},
      {"expandBool1", &S::expandBool1},
      {"expandBool2", &S::expandBool2},
      {"expandBool3", &S::expandBool3},
      {"expandBool4", &S::expandBool4},
      {"expandBool5", &S::expandBool5},
      {"versionID", &S::versionID},
      {"validityCode", &S::validityCode},
  };
  return members;
}

// The finite test has to come first: NaN fails both comparisons and would be returned unchanged.
// Thus -0.2 gives 0, 1.5 gives 1, and NaN or either infinity gives 1.
float SaneVolume(float v) {
  if (!std::isfinite(v)) return 1.0f;
  return v < 0 ? 0.0f : (v > 1 ? 1.0f : v);
}

}  // namespace

const char* SaveLoadResultName(SaveLoadResult result) {
  switch (result) {
    case SaveLoadResult::VALID: return "valid";
    case SaveLoadResult::INVALID: return "invalid";
    case SaveLoadResult::MISSING: return "missing";
    case SaveLoadResult::REJECTED_VERSION: return "rejected_version";
  }
  // Reached only by a value that is none of the enumerators, such as a cast integer.
  return "invalid";
}

const NrbfSchema& SaveDataCodec::Schema() {
  static const NrbfSchema schema = [] {
    // Checks only the number of alternatives. Their order must be kept equal to NrbfKind's by
    // hand, because the cast below turns the index straight into a kind.
    static_assert(std::variant_size_v<MemberPtr> == 6);
    NrbfSchema s;
    s.className = "SaveData";
    for (const Member& m : Members()) {
      const auto kind = static_cast<NrbfKind>(m.ptr.index());
      // Only the high score array carries a length, 6; every other kind gets 0.
      s.members.push_back({m.name, kind, kind == NrbfKind::Int32Array ? uint32_t{SaveData::HIGH_SCORE_SLOTS} : 0u});
    }
    return s;
  }();
  return schema;
}

// Produces one value per table entry in table order, so values[i] belongs to Schema().members[i].
// Decode and SaveDump rely on that pairing.
NrbfRecord SaveDataCodec::ToRecord(const SaveData& sd) {
  NrbfRecord record;
  record.values.reserve(Members().size());
  for (const Member& m : Members()) {
    std::visit(
        [&](auto ptr) {
          const auto& v = sd.*ptr;
          // The fixed array becomes a vector, the form Decode asks for when it takes the value out
          // again.
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::array<int32_t, SaveData::HIGH_SCORE_SLOTS>>)
            record.values.emplace_back(std::vector<int32_t>(v.begin(), v.end()));
          else
            record.values.emplace_back(v);
        },
        m.ptr);
  }
  return record;
}

// Writes versionID and validityCode as they stand. The caller sets both first, as StatManager's
// save step does; otherwise CheckRecord refuses the record when it is read back.
std::vector<uint8_t> SaveDataCodec::Encode(const SaveData& sd) {
  // Cannot fail: the record always matches its own schema.
  return NrbfWriteRecord(Schema(), ToRecord(sd)).bytes;
}

SaveDataDecodeResult SaveDataCodec::Decode(std::span<const uint8_t> stream) {
  SaveDataDecodeResult result;
  NrbfReadResult read = NrbfReadRecord(Schema(), stream);
  // On failure sd keeps its default values, so callers test ok before using it.
  if (!read.ok) {
    result.error = read.error;
    return result;
  }
  const auto& members = Members();
  for (std::size_t i = 0; i < members.size(); ++i) {
    std::visit(
        [&](auto ptr) {
          auto& dst = result.sd.*ptr;
          using T = std::decay_t<decltype(dst)>;
          if constexpr (std::is_same_v<T, std::array<int32_t, SaveData::HIGH_SCORE_SLOTS>>) {
            const auto& items = std::get<std::vector<int32_t>>(read.record.values[i]);
            // Copies six items without looking at the vector's length; this relies on the reader
            // accepting only the length the schema declares.
            std::copy_n(items.begin(), dst.size(), dst.begin());
          } else {
            dst = std::get<T>(read.record.values[i]);
          }
        },
        members[i].ptr);
  }
  // The validity code doesn't count the volumes, so clamping them before CheckRecord can't make a
  // good record fail.
  result.sd.musixVolume = SaneVolume(result.sd.musixVolume);
  result.sd.sfxVolume = SaneVolume(result.sd.sfxVolume);
  result.ok = true;
  return result;
}

std::string SaveDataCodec::CheckRecord(const SaveData& sd, int32_t headerVersion) {
  if (!SaveDataConfig::CheckValidVersionID(sd.versionID))
    return "record version " + std::to_string(sd.versionID) + " is not an accepted version";
  if (sd.versionID != headerVersion)
    return "record version " + std::to_string(sd.versionID) + " differs from the header's version " +
           std::to_string(headerVersion);
  // The stored validityCode isn't an input to the computation, so the code can be recomputed from
  // the complete record.
  const int32_t code = SaveDataConfig::ComputeValidationCode(sd);
  if (code != sd.validityCode)
    return "validity code " + std::to_string(sd.validityCode) + " does not match the record's " + std::to_string(code);
  return {};
}

// Must run after CheckRecord, because it changes members the validity code counts. A closeCalls of
// -2 contributes -10 to the sum but 0 once raised to 0, so the stored code would no longer match.
void SaveDataCodec::BringIntoRange(SaveData& sd) {
  for (int32_t* v : {&sd.storyProgression, &sd.closeCalls, &sd.totalDodges, &sd.totalAdvances, &sd.borvaksDodged,
                     &sd.rocksDodged, &sd.splattersDodged, &sd.birdsScared, &sd.grassFluffed, &sd.crabsSpooked,
                     &sd.frogsSpooked, &sd.fishSpooked, &sd.workshopSong, &sd.workshopDialogue})
    *v = std::max(*v, 0);
  // Infinity would pass the >= 0 test alone, hence the finite test beside it.
  if (!(std::isfinite(sd.totalTimePlayed) && sd.totalTimePlayed >= 0)) sd.totalTimePlayed = 0;
}

// The result starts as INVALID, so most early returns set only the error, while headerOk and
// decoded show how far the read got. MISSING is left to callers, since only bytes arrive here.
SaveFileReadResult SaveDataCodec::ReadFile(std::string_view password, std::span<const uint8_t> fileBytes) {
  SaveFileReadResult out;
  SaveFileHeaderResult header = DecodeSaveFileHeader(fileBytes);
  if (!header.ok) {
    out.error = header.error;
    return out;
  }
  out.headerOk = true;
  out.header = header.header;
  // Tested before decryption, so an unaccepted version gets its own result whatever the password
  // is.
  if (!SaveDataConfig::CheckValidVersionID(header.header.version)) {
    out.result = SaveLoadResult::REJECTED_VERSION;
    out.error = "header version " + std::to_string(header.header.version) + " is not an accepted version";
    return out;
  }
  SaveFileParseResult parsed = ParseSaveFile(password, fileBytes);
  if (!parsed.ok) {
    out.error = parsed.error;
    return out;
  }
  // A wrong password can yield meaningless bytes rather than a decryption error, so the stream's
  // opening is tested to give a clearer message than a decoding failure would.
  if (!NrbfHasStreamHeader(parsed.body)) {
    out.error = "could not be decrypted with that password, or it is not a save file";
    return out;
  }
  SaveDataDecodeResult decoded = Decode(parsed.body);
  if (!decoded.ok) {
    out.error = "record: " + decoded.error;
    return out;
  }
  // Set before the checks, so a caller can still look at a record that CheckRecord refuses.
  out.decoded = true;
  out.sd = decoded.sd;
  out.error = CheckRecord(out.sd, header.header.version);
  if (out.error.empty()) out.result = SaveLoadResult::VALID;
  return out;
}

}  // namespace borvak
