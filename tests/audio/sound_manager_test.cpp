/*
 * Checks which clip the sound service plays, on which player and how loudly, as songs, effects,
 * pauses, fades and the end of a level follow each other. Most tests build a service with
 * MakeService, call it as the game would, and read the result from its music, pause, talk and
 * effect players. Clips are told apart only by name, so the samples don't matter. The two volumes
 * are static and shared by all services, which is why the fixture sets them back around each test.
 */
#include "audio/sound_manager.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../level/level_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/random.h"

namespace borvak::level_test {
namespace {

using Clip = SoundManager::Clip;

// Makes a constant signal whose name identifies it in the checks. The length is counted in frames,
// and each frame holds one sample per channel, hence the multiplication by AUDIO_CHANNELS.
Clip Tone(const std::string& name, double seconds = 1.0) {
  const auto frames = static_cast<std::size_t>(seconds * AUDIO_SAMPLE_RATE);
  return {name, std::make_shared<const AudioClip>(name, std::vector<float>(frames * AUDIO_CHANNELS, 0.1f))};
}

// The volumes are static members and outlive the world a test builds. They are set to 1 before and
// after each test, so a test that changes them affects neither its successors here nor other
// suites in the same process.
class SoundManagerTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    SoundManager::musicVolume = 1;
    SoundManager::sfxVolume = 1;
  }
  void TearDown() override {
    SoundManager::musicVolume = 1;
    SoundManager::sfxVolume = 1;
    LevelTest::TearDown();
  }
  // A service as a scene or the services template makes one: settings in place before its creation hook.
  static SoundManager* MakeService(const std::string& name = "SoundManager", bool overrideMusic = false, Clip playMusic = {}) {
    Entity* e = Make(name);
    e->SetActive(false);
    auto* sm = e->AddComponent<SoundManager>();
    sm->menuMusix = Tone("menu");
    sm->gameMusix = Tone("game");
    sm->waveClearSFX = Tone("clear");
    sm->overrideMusic = overrideMusic;
    sm->playMusic = std::move(playMusic);
    e->SetActive(true);
    return sm;
  }
  static std::string MusicName(const SoundManager* sm) { return sm->MusicPlayer()->clip.Name(); }
  // Returns the first playing effect in pool order, not the one started last, so tests that play
  // several sounds in turn call StopAll between them. Paused players don't count, and an empty
  // string means that no effect is playing.
  static std::string LastEffect(const SoundManager* sm) {
    for (const auto& r : sm->EffectPlayers())
      if (const AudioSource* s = r.Get(); s && s->IsPlaying()) return s->clip.Name();
    return "";
  }
};

// No time passes in this test, so a started tone stays busy until it is stopped. Three tones fill
// the three starting players, and the fourth tone makes the pool grow to four.
TEST_F(SoundManagerTest, TheEffectPoolGrowsOnlyWhenEveryPlayerIsBusy) {
  SoundManager* sm = MakeService();
  ASSERT_EQ(sm->EffectPlayers().size(), 3u);
  for (int i = 0; i < 3; ++i) sm->PlaySingleClip(Tone("fx" + std::to_string(i)));
  EXPECT_EQ(sm->EffectPlayers().size(), 3u);
  sm->PlaySingleClip(Tone("fx3"));
  ASSERT_EQ(sm->EffectPlayers().size(), 4u);
  EXPECT_EQ(sm->EffectPlayers()[3]->clip.Name(), "fx3");
  // Once the first one is free again, it is reused rather than a fifth made.
  sm->EffectPlayers()[0]->Stop();
  sm->PlaySingleClip(Tone("fx4"));
  EXPECT_EQ(sm->EffectPlayers().size(), 4u);
  EXPECT_EQ(sm->EffectPlayers()[0]->clip.Name(), "fx4");
  // Stopping everything never shrinks the pool.
  sm->StopAll();
  EXPECT_EQ(sm->EffectPlayers().size(), 4u);
}

// An empty clip as the argument leaves the choice to the service. With one entry in the list it
// still plays gameMusix, with several it draws from the list, and a clip that is passed in wins
// over both.
TEST_F(SoundManagerTest, AGameSongIsDrawnFromTheListOnlyWhenItHoldsSeveral) {
  SoundManager* sm = MakeService();
  sm->selectGameMusix = {Tone("only")};
  sm->PlayGameMusic({});
  EXPECT_EQ(MusicName(sm), "game");
  EXPECT_TRUE(sm->MusicPlayer()->loop);

  sm->selectGameMusix = {Tone("a"), Tone("b"), Tone("c")};
  std::set<std::string> heard;
  // The fixed seed makes the draws repeatable. With three songs drawn evenly, the chance that 40
  // draws miss one of them is below one in a million.
  Random::Seed(7);
  for (int i = 0; i < 40; ++i) {
    sm->PlayGameMusic({});
    heard.insert(MusicName(sm));
  }
  EXPECT_EQ(heard, (std::set<std::string>{"a", "b", "c"}));
  sm->PlayGameMusic(Tone("given"));
  EXPECT_EQ(MusicName(sm), "given");
}

// The one-second fade is caught halfway, at a volume of about 0.5. That value is kept as the
// reference, since neither a new song nor a later fade is expected to bring the volume back to 1.
TEST_F(SoundManagerTest, TheFadeRunsOnScaledTimeAndANewSongCutsItShortAtThePartlyFadedVolume) {
  SoundManager* sm = MakeService();
  sm->PlayGameMusic({});
  sm->FadeGameMusic(1.0f);
  Seconds(0.5);
  const float half = sm->MusicPlayer()->volume;
  EXPECT_NEAR(half, 0.5f, 0.05f);
  Time::SetTimeScale(0);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(sm->MusicPlayer()->volume, half);  // the fade stands still with time
  Time::SetTimeScale(1);
  sm->PlayGameMusic(Tone("next"));
  EXPECT_FALSE(sm->IsFading());
  // One second is longer than the half second the fade had left, so a fade still running
  // underneath would have changed the volume or stopped the song by now.
  Seconds(1.0);
  EXPECT_FLOAT_EQ(sm->MusicPlayer()->volume, half);
  EXPECT_TRUE(sm->IsMusicPlaying());

  // A fade left to finish stops the player and puts its volume back.
  sm->FadeGameMusic(0.5f);
  Seconds(1.0);
  EXPECT_FALSE(sm->IsMusicPlaying());
  EXPECT_FLOAT_EQ(sm->MusicPlayer()->volume, half);
  EXPECT_FALSE(sm->IsFading());
}

// The service looks at the state of the running level, so this test needs a real GameManager that
// has gone from playing to game over. Each way of playing a clip is then tried once against that
// state.
TEST_F(SoundManagerTest, AfterGameOverOnlyEffectsAllowedAfterTheGamePlay) {
  SoundManager* sm = MakeService();
  MakePlayer();
  GameManager* gm = MakeLevel();
  Step();
  ASSERT_TRUE(gm->IsGamePlaying());
  gm->TimeExpired();
  ASSERT_TRUE(gm->IsGameOver());
  // Silences whatever the start and end of the level set off, so that only the probes are heard
  // below.
  sm->StopAll();

  struct Case {
    const char* what;
    void (*play)(SoundManager*, const Clip&);
    bool heard;
  } cases[] = {
      {"plain effect", [](SoundManager* s, const Clip& c) { s->PlaySingleClip(c); }, false},
      {"pickup", [](SoundManager* s, const Clip& c) { s->PlayPickupSound(c); }, false},
      {"menu clip", [](SoundManager* s, const Clip& c) { s->PlayMenuClip(c); }, true},
      {"test sound", [](SoundManager* s, const Clip& c) { s->PlayTestSound(c); }, true},
      {"script clip", [](SoundManager* s, const Clip& c) { s->PlayScriptClip(c, false, false); }, true},
      {"result sound", [](SoundManager* s, const Clip& c) { s->PlayGameOverSound(c); }, true},
  };
  for (const Case& c : cases) {
    // Every case plays a clip with the same name, so a probe left over from the case before would
    // be taken for this one.
    sm->StopAll();
    c.play(sm, Tone("probe"));
    EXPECT_EQ(LastEffect(sm) == "probe", c.heard) << c.what;
  }
  // The rule lasts as long as the level that is over.
  Entity::Destroy(gm->GetEntity());
  Frames(1);
  sm->StopAll();
  // The same call was refused in the first case above. It is heard now because the GameManager
  // that was over is gone.
  sm->PlaySingleClip(Tone("probe"));
  EXPECT_EQ(LastEffect(sm), "probe");
}

// The order of choice is the clip passed in, then perfectWaveSFX, then waveClearSFX. The cases
// remove one source at a time, and the last is left with the "clear" tone from MakeService.
TEST_F(SoundManagerTest, ThePerfectWaveSoundFallsBackToTheWaveClearSound) {
  struct Case {
    const char* argument;
    const char* perfect;
    const char* expected;
  } cases[] = {
      {"arg", "perfect", "arg"},
      {nullptr, "perfect", "perfect"},
      {nullptr, nullptr, "clear"},
  };
  SoundManager* sm = MakeService();
  for (const Case& c : cases) {
    sm->StopAll();
    sm->perfectWaveSFX = c.perfect ? Tone(c.perfect) : Clip{};
    sm->PlayPerfectWaveSound(c.argument ? Tone(c.argument) : Clip{});
    EXPECT_EQ(LastEffect(sm), c.expected) << (c.argument ? c.argument : "none");
  }
  sm->StopAll();
  sm->PlayWaveClearSound({});
  EXPECT_EQ(LastEffect(sm), "clear");
}

// The first service stays the instance. A later one hands over its music choice while it is being
// activated and is destroyed at once, so callers must go on using instance() and not the new
// component. The handover also ends a pause left from the scene before.
TEST_F(SoundManagerTest, ALaterScenesCopyStartsItsMusicOnTheServiceAndGoes) {
  SoundManager* sm = MakeService();
  EXPECT_EQ(SoundManager::instance(), sm);
  EXPECT_EQ(MusicName(sm), "menu");
  sm->PlayGameMusic({});
  sm->PauseAll();
  ASSERT_TRUE(sm->IsPaused());

  SoundManager* copy = MakeService("SceneSound", true, Tone("scene"));
  EXPECT_EQ(SoundManager::instance(), sm);
  EXPECT_TRUE(copy->GetEntity()->IsDestroyed());
  EXPECT_EQ(MusicName(sm), "scene");
  EXPECT_FALSE(sm->IsPaused());

  // A copy that wants nothing of its own brings the menu music back.
  MakeService("PlainSound");
  EXPECT_EQ(MusicName(sm), "menu");
  EXPECT_TRUE(sm->IsMusicPlaying());
}

// The talk player doesn't exist until the first talk sound is started, so TalkPlayer() can be null
// and stopping before then does nothing. ResumeMusic releases the talk sound together with the
// music.
TEST_F(SoundManagerTest, TheTalkSoundStartsPausedWhilePausedAndKeepsItsOwnVolume) {
  SoundManager* sm = MakeService();
  sm->StopScriptDialogueSnd();  // nothing to stop yet
  EXPECT_EQ(sm->TalkPlayer(), nullptr);
  sm->PauseAll();
  sm->StartScriptDialogueSnd(Tone("talk"));
  ASSERT_NE(sm->TalkPlayer(), nullptr);
  EXPECT_TRUE(sm->TalkPlayer()->IsPaused());
  EXPECT_TRUE(sm->TalkPlayer()->loop);
  sm->ResumeMusic();
  EXPECT_TRUE(sm->TalkPlayer()->IsPlaying());

  sm->SetSFXVolume(0.25f);
  EXPECT_FLOAT_EQ(sm->TalkPlayer()->volume, 1.0f);
  for (const auto& r : sm->EffectPlayers()) EXPECT_FLOAT_EQ(r->volume, 0.25f);
  // Values outside 0 to 1 are clamped: 1.7 is stored as 1, and -1 silences both the music player
  // and the pause player.
  sm->SetMusicVolume(1.7f);
  EXPECT_FLOAT_EQ(SoundManager::musicVolume, 1.0f);
  sm->SetMusicVolume(-1);
  EXPECT_FLOAT_EQ(sm->MusicPlayer()->volume, 0.0f);
  EXPECT_FLOAT_EQ(sm->PausePlayer()->volume, 0.0f);
}

// The music sits under the effects by the service's music level, whatever the player's two volumes are.
TEST_F(SoundManagerTest, MusicPlaysAtTheMusicVolumeTimesItsLevelAndEffectsAtTheirOwn) {
  // Built by hand instead of with MakeService, because musicLevel has to be set before the entity
  // is activated for the first volumes to include it.
  Entity* e = Make("SoundManager");
  e->SetActive(false);
  auto* sm = e->AddComponent<SoundManager>();
  sm->musicLevel = 0.6f;
  e->SetActive(true);
  EXPECT_FLOAT_EQ(sm->MusicPlayer()->volume, 0.6f);
  EXPECT_FLOAT_EQ(sm->PausePlayer()->volume, 0.6f);
  sm->SetMusicVolume(0.5f);
  sm->SetSFXVolume(0.8f);
  // 0.5 for the volume times 0.6 for the level gives 0.3, on the pause player as well. The effects
  // take their 0.8 unscaled.
  EXPECT_FLOAT_EQ(sm->MusicPlayer()->volume, 0.3f);
  EXPECT_FLOAT_EQ(sm->PausePlayer()->volume, 0.3f);
  for (const auto& r : sm->EffectPlayers()) EXPECT_FLOAT_EQ(r->volume, 0.8f);
  sm->musicLevel = 4.0f;  // out of range: at most as loud as the volume
  // Setting the same volume again applies the changed level. The level counts as 1 at most, so the
  // result is 0.5 and not 2.
  sm->SetMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(sm->MusicPlayer()->volume, 0.5f);
}

// Pausing holds the song on its own player while the pause music runs on a second one, so resuming
// needs no reload and finds the same clip.
TEST_F(SoundManagerTest, PauseSilencesTheLevelAndResumeBringsTheSongBackWhereItWas) {
  SoundManager* sm = MakeService();
  sm->pauseMusix = Tone("pause");
  sm->PlayGameMusic({});
  sm->PlaySingleClip(Tone("fx"));
  sm->PauseAll();
  sm->StartPauseMusic();
  EXPECT_TRUE(sm->MusicPlayer()->IsPaused());
  EXPECT_EQ(LastEffect(sm), "");
  EXPECT_TRUE(sm->PausePlayer()->IsPlaying());
  sm->ResumeMusic();
  EXPECT_FALSE(sm->PausePlayer()->IsPlaying());
  EXPECT_TRUE(sm->IsMusicPlaying());
  EXPECT_EQ(MusicName(sm), "game");

  // Without a pause song the pause player has to stay silent, and must not repeat the one it
  // played before.
  sm->pauseMusix = {};
  sm->PauseAll();
  sm->StartPauseMusic();
  EXPECT_FALSE(sm->PausePlayer()->IsPlaying());
}

}  // namespace
}  // namespace borvak::level_test
