#pragma once
// Writes a valid save file holding `record` into the data directory `data`, so a scenario can start from
// any point of the story.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "persistence/save_data.h"
#include "persistence/save_data_codec.h"
#include "persistence/save_data_config.h"
#include "persistence/save_password.h"
#include "platform/save/file_io.h"
#include "platform/save/save_file.h"

namespace borvak::testing {

inline void WriteSave(const std::string& data, const SaveData& record) {
  SaveData sd = record;
  sd.versionID = SaveDataConfig::CURRENT_VERSION;
  sd.validityCode = SaveDataConfig::ComputeValidationCode(sd);
  std::filesystem::create_directories(data);
  const auto file = BuildSaveFile(SavePassword::FILE_SAVE_PASSWORD, SaveDataConfig::CURRENT_VERSION,
                                  SaveDataCodec::Encode(sd), SaveSalt{9, 8, 7, 6, 5, 4, 3, 2});
  ASSERT_TRUE(WriteWholeFile(std::filesystem::path(data) / "data.borvak", file.bytes).ok);
}

}  // namespace borvak::testing
