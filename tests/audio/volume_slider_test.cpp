/*
 * Drives the volume slider by touch positions and pointer events and checks everything a change
 * must reach. A position becomes a volume between 0 and 1, which goes to the sound service, to the
 * StatManager's record and to the picture shown. Dragging changes these at once, while the file is
 * saved only on release or click. In the other direction, a finished load sends the record's
 * volumes to the service and the slider.
 */
#include "audio/volume_slider.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../level/level_fixture.h"
#include "../process_temp_dir.h"
#include "audio/sound_manager.h"
#include "persistence/stat_manager.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_source.h"
#include "platform/data_dir.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace borvak::level_test {
namespace {

using VT = VolumeSlider::VolumeType;

TEST(VolumeSliderPicture, TheVolumePicksOneOfTheSteps) {
  struct Case {
    float volume;
    int sprites;
    int index;
  } cases[] = {{0, 11, 0}, {0.5f, 11, 5}, {1.0f, 11, 10}, {0.95f, 11, 10}, {0.09f, 11, 0},
               {-1, 11, 0}, {2, 11, 10},  {0.5f, 1, 0},    {0.5f, 0, -1}};
  for (const Case& c : cases) EXPECT_EQ(VolumeSlider::SpriteIndex(c.volume, c.sprites), c.index) << c.volume << " " << c.sprites;
}

// Holds a StatManager, a SoundManager and a count of finished saves. The data folder is emptied
// and set before the StatManager is made, so no record from an earlier test is there to be found.
class VolumeSliderTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    dir = (std::filesystem::path(::borvak_test::ProcessTempDir()) / "volume_slider").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    DataDir::Set(dir);
    stats = Make("StatManager")->AddComponent<StatManager>();
    Entity* se = Make("SoundManager");
    se->SetActive(false);
    sound = se->AddComponent<SoundManager>();
    se->SetActive(true);
    StatManager::savingCompleted.Subscribe(this, &VolumeSliderTest::Saved);
  }
  void TearDown() override {
    // The event is static and the handler is bound to this fixture, so it must be taken off before
    // the fixture is destroyed.
    StatManager::savingCompleted.Unsubscribe(this, &VolumeSliderTest::Saved);
    SoundManager::musicVolume = 1;
    SoundManager::sfxVolume = 1;
    LevelTest::TearDown();
  }
  void Saved() { ++saves; }
  // A 300-pixel slider in the middle of the 540-pixel screen, with eleven pictures.
  VolumeSlider* MakeSlider(VT type, float leftBias = 0, float rightBias = 0) {
    Entity* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    Entity* e = Make("Slider", "", canvas);
    e->SetActive(false);
    auto* rect = e->AddComponent<UiRect>();
    rect->sizeDelta = {300, 60};
    e->AddComponent<UiImage>();
    auto* vs = e->AddComponent<VolumeSlider>();
    vs->volumeType = type;
    vs->leftExtentBias = leftBias;
    vs->rightExtentBias = rightBias;
    for (int i = 0; i < 11; ++i) vs->sprites.emplace_back("step" + std::to_string(i), std::make_shared<const Sprite>());
    const std::string name = "beep";
    // The clip is short so that it ends well before the next test sound is due. The drag test
    // relies on that gap to count separate starts.
    vs->testSFXs = {SoundManager::Clip(name, std::make_shared<const AudioClip>(name, std::vector<float>(2000, 0.1f)))};
    e->SetActive(true);
    return vs;
  }
  // Counts effect players that are playing at this moment, not starts over time, so a caller that
  // wants starts has to watch for the change from none to some.
  int TestSoundsStarted() const {
    int n = 0;
    for (const auto& r : sound->EffectPlayers())
      if (r->IsPlaying()) ++n;
    return n;
  }
  static std::string Shown(VolumeSlider* vs) { return vs->GetComponent<UiImage>()->sprite.Name(); }
  std::string dir;
  StatManager* stats = nullptr;
  SoundManager* sound = nullptr;
  int saves = 0;
};

TEST_F(VolumeSliderTest, TheTouchRangeIsTheImageClampedToTheScreenAndItsEndsGiveSilenceAndFull) {
  VolumeSlider* vs = MakeSlider(VT::MUSIC_VOLUME);
  EXPECT_FLOAT_EQ(vs->LeftExtent(), 120);
  EXPECT_FLOAT_EQ(vs->RightExtent(), 420);
  vs->UpdateSlider({50, 480});
  EXPECT_FLOAT_EQ(SoundManager::musicVolume, 0.0f);
  EXPECT_FLOAT_EQ(stats->musixVolume(), 0.0f);
  EXPECT_EQ(Shown(vs), "step0");
  // The middle of the range: (270 - 120) / 300 = 0.5, and 0.5 * 11 = 5.5 picks step5. The touches
  // at 50 and 600 lie outside 120 to 420 and count as its ends.
  vs->UpdateSlider({270, 480});
  EXPECT_FLOAT_EQ(sound->MusicPlayer()->volume, 0.5f);
  EXPECT_EQ(Shown(vs), "step5");
  vs->UpdateSlider({600, 480});
  EXPECT_FLOAT_EQ(stats->musixVolume(), 1.0f);
  EXPECT_EQ(Shown(vs), "step10");
  EXPECT_EQ(TestSoundsStarted(), 0);  // the music slider plays no test sound

  // Biases that reach past the screen are clamped to it.
  World::Reset();
  // The reset removed the services too, so SetUp is run again by hand before a second slider is
  // made.
  SetUp();
  // The unclamped ends would be 120 - 200 = -80 and 420 + 300 = 720.
  VolumeSlider* wide = MakeSlider(VT::SFX_VOLUME, -200, 300);
  EXPECT_FLOAT_EQ(wide->LeftExtent(), 0);
  EXPECT_FLOAT_EQ(wide->RightExtent(), 540);
}

TEST_F(VolumeSliderTest, ALongEffectDragPlaysATestSoundAboutOnceASecond) {
  VolumeSlider* vs = MakeSlider(VT::SFX_VOLUME);
  int started = 0;
  bool wasPlaying = false;
  for (int frame = 0; frame < 150; ++frame) {  // 2.5 s of drag events, one a frame
    vs->UpdateSlider({120.0f + static_cast<float>(frame), 480});
    const bool playing = TestSoundsStarted() > 0;
    // Counts only the frame where silence turns into sound, so a test sound lasting several frames
    // is one start. Over 2.5 seconds the starts fall at about 0, 1 and 2 seconds, which makes
    // three.
    if (playing && !wasPlaying) ++started;
    wasPlaying = playing;
    Frames(1);
    Audio::AdvanceFrame(FRAME);  // the mix moves on as in a headless run, so a short test sound ends
  }
  EXPECT_EQ(started, 3);
  // The last of the 150 events is at x = 120 + 149, which is 149 pixels into a range of 300.
  EXPECT_NEAR(SoundManager::sfxVolume, 149.0f / 300.0f, 1e-4f);
  EXPECT_NEAR(stats->sfxVolume(), 149.0f / 300.0f, 1e-4f);
  EXPECT_EQ(saves, 0);  // dragging alone never writes the file
}

TEST_F(VolumeSliderTest, TheSoundServiceTakesTheRecordsVolumesAfterEveryLoad) {
  // The fields are written directly and the event is raised by hand, so the load event alone has
  // to carry the volumes to the service and its players.
  stats->sd.musixVolume = 0.3f;
  stats->sd.sfxVolume = 0.6f;
  StatManager::loadingCompleted.Raise();
  EXPECT_FLOAT_EQ(SoundManager::musicVolume, 0.3f);
  EXPECT_FLOAT_EQ(SoundManager::sfxVolume, 0.6f);
  EXPECT_FLOAT_EQ(sound->MusicPlayer()->volume, 0.3f);
  EXPECT_FLOAT_EQ(sound->EffectPlayers().front()->volume, 0.6f);
}

TEST_F(VolumeSliderTest, ReleasingSavesOnceAndTheSavedVolumeIsShownAfterALoad) {
  VolumeSlider* vs = MakeSlider(VT::MUSIC_VOLUME);
  // MakeSlider adds no PointerEvents, so finding one here shows that the slider brings its own.
  auto* events = vs->GetComponent<PointerEvents>();
  ASSERT_NE(events, nullptr);
  events->drag.Raise({300, 480});
  events->endDrag.Raise({300, 480});
  // Gives the save time to finish before it is counted. The drag and its release together make one
  // save, and a click makes one without any drag.
  Seconds(1.0);
  EXPECT_EQ(saves, 1);
  events->click.Raise({120, 480});
  Seconds(1.0);
  EXPECT_EQ(saves, 2);
  EXPECT_FLOAT_EQ(stats->musixVolume(), 0.0f);

  stats->musixVolume(0.7f);
  StatManager::loadingCompleted.Raise();
  EXPECT_EQ(Shown(vs), "step7");
  vs->GetEntity()->SetActive(false);  // a hidden slider no longer follows loads
  stats->musixVolume(0.2f);
  StatManager::loadingCompleted.Raise();
  // Had the hidden slider followed the load, 0.2 * 11 = 2.2 would have put step2 here.
  EXPECT_EQ(Shown(vs), "step7");
}

}  // namespace
}  // namespace borvak::level_test
