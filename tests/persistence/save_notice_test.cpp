// What the player is told about the save files: a save that cannot be written, a save file that cannot be
// used and whether the backup brought the progress back; and the backup step's timing against the first load.
#include <filesystem>
#include <string>

#include "persistence_fixture.h"
#include "platform/notice.h"

namespace borvak::persistence_test {
namespace {

class SaveNotice : public PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    Notice::Clear();
  }
  void TearDown() override {
    Notice::Clear();
    PersistenceTest::TearDown();
  }
  // A non-empty folder under the temporary file's name stops every save of the data file.
  void BlockDataSaves() { std::filesystem::create_directories(Data().string() + ".tmp/x"); }
  void UnblockDataSaves() { std::filesystem::remove_all(Data().string() + ".tmp"); }
  static bool Shows(const std::string& part) { return Notice::Current().find(part) != std::string::npos; }
};

TEST_F(SaveNotice, AFailedSaveIsToldAndTheNextSavePointWritesTheRecord) {
  StatManager* s = MakeStats();
  ASSERT_TRUE(UntilIdle(s));
  BlockDataSaves();
  s->sd.scrapCollected = 4321;
  ::testing::internal::CaptureStderr();
  s->Save(std::string(StatManager::DATA_FILE_NAME));
  ASSERT_TRUE(UntilIdle(s));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("could not save " + Data().string() + ": removing the stale"), std::string::npos) << err;
  EXPECT_NE(err.find("Is a directory"), std::string::npos) << err;
  EXPECT_TRUE(Shows("Progress could not be saved: Is a directory.")) << Notice::Current();
  EXPECT_FALSE(std::filesystem::exists(Data()));

  // Still blocked: the menu's backup step tries the data file again and writes the backup.
  ::testing::internal::CaptureStderr();
  MakeStats(false, true);
  ASSERT_TRUE(UntilIdle(s));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("could not save"), std::string::npos);
  EXPECT_EQ(Read(Backup()).sd.scrapCollected, 4321);

  // Once the folder is writable again the next save point puts the record on disk and says so.
  UnblockDataSaves();
  s->SerialSave(StatManager::DATA_FILE_NAME);
  EXPECT_EQ(Read(Data()).sd.scrapCollected, 4321);
  EXPECT_EQ(Notice::Current(), "Progress saved.");
}

// Every way the first load can end, with what it leaves on the screen; each case starts from an empty folder.
TEST_F(SaveNotice, AnUnusableSaveFileIsToldWithWhetherTheBackupWasUsed) {
  SaveData older = FullRecord();
  older.storyProgression = 3;
  auto damaged = FileFor(Stamped(FullRecord()));
  damaged[40] ^= 0xff;
  const auto good = FileFor(Stamped(older));
  const auto newerVersion = FileFor(Stamped(FullRecord()), 2);
  const std::vector<uint8_t> none;
  struct Case {
    const char* name;
    const std::vector<uint8_t>& data;
    const std::vector<uint8_t>& backup;
    const char* notice;  // empty: nothing shown
    bool restored;
  };
  const Case cases[] = {
      {"damaged, good backup", damaged, good, "Your save file is damaged: your progress was restored from the backup.", true},
      {"damaged, damaged backup", damaged, damaged, "Your save file is damaged and its backup cannot be used either: the game starts afresh.", false},
      {"damaged, no backup", damaged, none, "Your save file is damaged and there is no backup: the game starts afresh.", false},
      {"other version, good backup", newerVersion, good,
       "Your save file is from another version of the game: your progress was restored from the backup.", true},
      {"missing, good backup", none, good, "Your save file was missing: your progress was restored from the backup.", true},
      {"missing, damaged backup", none, damaged, "Your save file is missing and its backup cannot be used: the game starts afresh.", false},
      {"missing, no backup", none, none, "", false},
      {"good", good, none, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Reset();
    Notice::Clear();
    for (const auto& p : {Data(), Backup(), Bad()}) std::filesystem::remove(p);
    if (!c.data.empty()) Put(Data(), c.data);
    if (!c.backup.empty()) Put(Backup(), c.backup);
    ::testing::internal::CaptureStderr();
    StatManager* s = MakeStats();
    ASSERT_TRUE(UntilIdle(s));
    MakeStats(false, true);  // the menu's backup instance
    ASSERT_TRUE(UntilIdle(s));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Notice::Current(), c.notice);
    EXPECT_EQ(s->sd.storyProgression, c.restored ? 3 : 0);
    if (&c.data == &damaged || &c.data == &newerVersion) {
      EXPECT_NE(err.find(Data().string() + " could not be used: "), std::string::npos) << err;
      EXPECT_NE(err.find("kept as " + Bad().string()), std::string::npos) << err;
      EXPECT_EQ(Bytes(Bad()), c.data);
    }
    EXPECT_EQ(err.find("restored from") != std::string::npos, c.restored && &c.data != &good) << err;
  }
}

// The menu's backup instance may arrive while the data file is still being read (a scene started directly
// loads both at once): the step waits, so the backup becomes the data file's record, never the reverse.
TEST_F(SaveNotice, TheBackupStepWaitsForTheFirstLoad) {
  SaveData older = FullRecord();
  older.storyProgression = 3;
  Put(Data(), FileFor(Stamped(FullRecord())));
  Put(Backup(), FileFor(Stamped(older)));
  StatManager* s = MakeStats();
  ASSERT_TRUE(s->IsDiskBusy());
  MakeStats(false, true);
  ASSERT_TRUE(UntilIdle(s));
  EXPECT_EQ(s->sd, Stamped(FullRecord()));
  EXPECT_EQ(Read(Data()).sd, Stamped(FullRecord()));
  EXPECT_EQ(Read(Backup()).sd, Stamped(FullRecord()));
  EXPECT_EQ(Notice::Current(), "");
}

}  // namespace
}  // namespace borvak::persistence_test
