#pragma once
// Static facts about the save record: the accepted record versions and the validity code.
#include <array>
#include <cstdint>

namespace borvak {

class SaveData;

class SaveDataConfig {
 public:
  static constexpr std::array<int32_t, 1> VALID_VERSIONS = {1};
  // The version every save writes, in the header and in the record.
  static constexpr int32_t CURRENT_VERSION = 1;

  static bool CheckValidVersionID(int32_t version);
  static int32_t ComputeValidationCode(const SaveData& sd);
};

}  // namespace borvak
