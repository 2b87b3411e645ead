// The boss cycle as the player hears and sees it: the music fades before a boss phase, the boss music plays
// through it and the level's song comes back after, the boss effect follows the phase, a level started
// inside the cycle joins it where it stands, and scene data that would break the cycle is refused at load.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../bosses/bosses_fixture.h"
#include "audio/sound_manager.h"
#include "generation/borvak_generator.h"
#include "generation/generation_algorithm.h"
#include "platform/audio/audio_source.h"
#include "platform/world.h"
#include "process_temp_dir.h"

namespace borvak::boss_test {
namespace {

using GA = GenerationAlgorithm;
using BS = GA::BossState;

SoundManager::Clip Tone(const std::string& name) {
  return {name, std::make_shared<const AudioClip>(name, std::vector<float>(AUDIO_SAMPLE_RATE * AUDIO_CHANNELS, 0.1f))};
}

class BossCycleTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    level = MakeLevel();
    level->levelMusic = Tone("level");
    fx = Make("Effects")->AddComponent<FakeEffects>();
    Entity* s = Hold("SoundManager");
    sound = s->AddComponent<SoundManager>();
    s->SetActive(true);
    Entity* e = Make("GameManager");
    ga = e->AddComponent<GA>();
    ga->bossMusix = Tone("boss");
    ga->ConfigureLevelSettings(true, 5, -1);
  }
  std::string Music() const { return sound->MusicPlayer()->clip.Name(); }
  FakeLevel* level = nullptr;
  FakeEffects* fx = nullptr;
  SoundManager* sound = nullptr;
  GA* ga = nullptr;
};

TEST_F(BossCycleTest, TheMusicFadesBeforeEachBossPhaseTheBossMusicPlaysThroughItAndTheLevelsSongReturns) {
  struct Expect {
    int wave;
    bool fading;
    const char* music;
    std::vector<std::string> effects;  // what the boss effect was told in this wave
  } waves[] = {
      {28, false, "level", {}},    {29, true, "level", {}},  {30, false, "boss", {"boss on"}}, {34, false, "boss", {}},
      {35, false, "level", {"boss off"}}, {39, false, "level", {}}, {43, false, "level", {}}, {44, true, "level", {}},
      {45, false, "boss", {"boss on"}},   {50, false, "level", {"boss off"}},
  };
  sound->PlayGameMusic(Tone("level"));
  int wave = 1;
  for (const Expect& w : waves) {
    for (; wave < w.wave; ++wave) ga->ConfigureWaveProperties(wave);
    fx->calls.clear();
    ga->ConfigureWaveProperties(wave++);
    SCOPED_TRACE(w.wave);
    EXPECT_EQ(sound->IsFading(), w.fading);
    EXPECT_EQ(Music(), w.music);
    EXPECT_EQ(fx->calls, w.effects);
    Frames(1);
  }
}

TEST_F(BossCycleTest, GoovaksOnlyMeansNoFadeNoBossMusicAndNoEffect) {
  ga->goovakOnlyBoss = true;
  sound->PlayGameMusic(Tone("level"));
  for (int w = 1; w <= 50; ++w) {
    ga->ConfigureWaveProperties(w);
    ASSERT_FALSE(sound->IsFading()) << w;
  }
  EXPECT_EQ(Music(), "level");
  EXPECT_TRUE(fx->calls.empty());
}

TEST_F(BossCycleTest, ALevelStartedInsideTheCycleJoinsItWhereItStands) {
  struct Case {
    int start;
    BS state;
    const char* music;
    bool fading;
  } cases[] = {{30, BS::BOSS_TIME, "boss", false},       {32, BS::BOSS_TIME, "boss", false},
               {37, BS::GOOVAKS_BORVAKS, "level", false}, {40, BS::NORMAL_BORVAKS, "level", false},
               {44, BS::NORMAL_BORVAKS, "level", true},   {46, BS::BOSS_TIME, "boss", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Entity::Destroy(ga->GetEntity());
    Frames(1);
    ga = Make("GameManager")->AddComponent<GA>();
    ga->bossMusix = Tone("boss");
    ga->ConfigureLevelSettings(true, 5, -1);
    sound->PlayGameMusic(Tone("level"));
    fx->calls.clear();
    ga->ConfigureWaveProperties(c.start);
    EXPECT_EQ(ga->GetBossState(), c.state);
    EXPECT_EQ(ga->IsBossWave(), c.state == BS::BOSS_TIME);
    EXPECT_EQ(Music(), c.music);
    EXPECT_EQ(sound->IsFading(), c.fading);
    EXPECT_EQ(fx->calls, c.state == BS::BOSS_TIME ? std::vector<std::string>{"boss on"} : std::vector<std::string>{});
    // From there on it turns as it does for a level that played every wave.
    for (int w = c.start + 1; w <= 60; ++w) {
      ga->ConfigureWaveProperties(w);
      ASSERT_EQ(ga->GetBossState(), ga->CyclePhase(w)) << w;
    }
  }
}

// A level scene with the controller's entity carrying the algorithm (and a Borvak generator, which divides
// by the herd's numbers), written to a file so the refusal names it.
class BossCycleLoadTest : public BossTest {
 protected:
  static std::string Write(const std::string& name, const nlohmann::json& ga, bool generator = true) {
    nlohmann::json comps = nlohmann::json::array({nlohmann::json{{"type", "GenerationAlgorithm"}}});
    comps[0].update(ga);
    if (generator) comps.push_back({{"type", "BorvakGenerator"}});
    const nlohmann::json scene = {{"entities", {{{"name", "GameManager"}, {"components", comps}}}}};
    const std::string path = borvak_test::ProcessTempDir() + name + ".json";
    std::ofstream(path) << scene.dump(1);
    return path;
  }
  static SceneLoadResult Load(const std::string& path) {
    World::Reset();
    return World::Get().LoadScene(path);
  }
};

TEST_F(BossCycleLoadTest, ACycleThatDividesByZeroOrAHerdThatThinsToNothingIsRefusedNamingTheField) {
  const nlohmann::json steady = {{"wave", 1}, {"value", 2.0}};
  struct Case {
    const char* name;
    nlohmann::json ga;
    bool generator;
    const char* refusal;  // a part of the message; null: it loads
  } cases[] = {
      {"fine", {{"zps_dps", {steady}}}, true, nullptr},
      {"interval_zero", {{"zps_dps", {steady}}, {"bossWaveInterval", 0}}, true, "field 'bossWaveInterval'"},
      {"interval_negative", {{"zps_dps", {steady}}, {"bossWaveInterval", -5}}, false, "-5 is out of bounds"},
      {"no_curve", nlohmann::json::object(), true, "field 'zps_dps'"},
      // 0.25 a second, less the boss's 0.3: the first boss wave is where it breaks.
      {"boss_thins", {{"zps_dps", {{{"wave", 1}, {"value", 0.25}}}}}, true, "at wave 30 (a boss wave"},
      {"late_boss_thins",
       {{"zps_dps", {{{"wave", 1}, {"value", 2.0}}, {{"wave", 150}, {"value", 0.2}}}}},
       true,
       "at wave 150 (a boss wave"},
      // Beyond the checked waves, in a goovak phase, with no boss, or with nothing that divides: no refusal.
      {"boss_beyond", {{"zps_dps", {{{"wave", 1}, {"value", 0.25}}}}, {"firstBossWave", 201}}, true, nullptr},
      {"goovak_phase", {{"zps_dps", {{{"wave", 1}, {"value", 2.0}}, {{"wave", 35}, {"value", 0.2}}}}, {"bossWaveInterval", 5}},
       true, "at wave 45"},
      {"goovak_only", {{"zps_dps", {{{"wave", 1}, {"value", 0.25}}}}, {"goovakOnlyBoss", true}}, true, nullptr},
      {"no_generator", nlohmann::json::object(), false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.name, c.ga, c.generator);
    const SceneLoadResult r = Load(path);
    if (!c.refusal) {
      EXPECT_TRUE(r.ok) << r.error;
      continue;
    }
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("component 'GenerationAlgorithm'"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.refusal), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace borvak::boss_test
