// Reduced motion as a setting: read from the settings file, switched for one run by the command line
// without writing, and switched for good by the options button.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../platform/save/scratch_dir.h"
#include "effects/reduced_motion_option.h"
#include "effects_fixture.h"
#include "platform/data_dir.h"
#include "platform/gfx/sprite.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace borvak::effects_test {
namespace {

// Each test gets its own scratch directory as the data directory, so the settings written here
// never touch the real ones, and the previous path is put back afterwards.
class ReducedMotionTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    ASSERT_TRUE(dir.Ok());
    _previous = DataDir::Path();
    DataDir::Set(dir.Path().string());
  }
  void TearDown() override {
    EffectsTest::TearDown();
    DataDir::Set(_previous);
  }
  void Load(const std::string& text) const {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // Load reads it.
    std::ofstream(SettingsFile::Path()) << text;
    std::string error;
    ASSERT_TRUE(SettingsFile::Load(error)) << error;
  }
  static bool Stored() {
    std::string error;
    // Reads the file anew, so the answer is what was written and not what is held in memory. The
    // running ReducedMotion switch is left as it was.
    EXPECT_TRUE(SettingsFile::Load(error)) << error;
    return SettingsFile::GetBool(ReducedMotion::SETTING, false);
  }
  test::ScratchDir dir;

 private:
  std::string _previous;
};

TEST_F(ReducedMotionTest, TheStoredSettingIsReadAndAWrongValueReadsAsOff) {
  struct Case {
    std::string text;
    bool ok, on;
  };
  for (const Case& c : {Case{R"({"reducedMotion": true})", true, true}, Case{R"({"reducedMotion": false})", true, false},
                        Case{R"({})", true, false}, Case{R"({"reducedMotion": 1})", false, false}}) {
    SCOPED_TRACE(c.text);
    // Starting from the opposite state makes a load that changes nothing fail. The number 1 is not
    // taken for true: it is reported as an error and switches the setting off.
    ReducedMotion::SetForRun(!c.on);
    Load(c.text);
    std::string error;
    EXPECT_EQ(ReducedMotion::LoadSetting(error), c.ok) << error;
    EXPECT_EQ(ReducedMotion::Enabled(), c.on);
    EXPECT_FLOAT_EQ(ReducedMotion::FlashScale(), c.on ? 0.25f : 1.0f);
  }
}

TEST_F(ReducedMotionTest, ARunsSwitchIsNotWrittenButTheButtonsIs) {
  Load(R"({"reducedMotion": false})");
  ReducedMotion::SetForRun(true);
  EXPECT_FALSE(Stored());

  Entity* button = Make("ButtonReducedMotion");
  auto* label = Make("Label")->AddComponent<UiText>();
  auto* option = Add<ReducedMotionOption>(button, [&](ReducedMotionOption& o) { o.reducedMotionText = label; });
  Frames();
  EXPECT_EQ(label->text, "REDUCED MOTION: ON");
  // The click flips the state in force, which the run's switch had turned on, and not the stored
  // one. It stores false, which the file held already, so it takes the second click to show that
  // the button writes.
  option->ReducedMotionClick();
  EXPECT_FALSE(ReducedMotion::Enabled());
  EXPECT_EQ(label->text, "REDUCED MOTION: OFF");
  EXPECT_FALSE(Stored());
  option->ReducedMotionClick();
  EXPECT_EQ(label->text, "REDUCED MOTION: ON");
  EXPECT_TRUE(Stored());
}

// The pause menu's button shows the state as a picture; without one for a state the picture stays.
TEST_F(ReducedMotionTest, ThePictureLabelFollowsTheSetting) {
  // Every call makes a sprite of its own, so the two can be told apart by their pointers.
  auto sprite = [](const char* name) { return AssetRef<Sprite>(name, std::make_shared<Sprite>()); };
  const AssetRef<Sprite> on = sprite("on"), off = sprite("off");
  ReducedMotion::SetForRun(false);
  auto* picture = Make("Label")->AddComponent<UiImage>();
  auto* option = Add<ReducedMotionOption>(Make("ButtonReducedMotion"), [&](ReducedMotionOption& o) {
    o.reducedMotionImage = picture;
    o.onSprite = on;
    o.offSprite = off;
  });
  Frames();
  EXPECT_EQ(picture->sprite.Get(), off.Get());
  option->ReducedMotionClick();
  EXPECT_EQ(picture->sprite.Get(), on.Get());
  // With no picture for off, the click still changes the setting, but the label goes on showing
  // the last picture.
  option->offSprite = {};
  option->ReducedMotionClick();
  EXPECT_FALSE(ReducedMotion::Enabled());
  EXPECT_EQ(picture->sprite.Get(), on.Get());
}

}  // namespace
}  // namespace borvak::effects_test
