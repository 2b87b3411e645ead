#include "process_temp_dir.h"
#include "platform/anim/animator.h"

#include <filesystem>
#include <functional>
#include <sstream>
#include <fstream>

#include "platform/anim/animator_behaviours.h"
#include "platform/assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time.h"
#include "platform/world.h"
#include "platform/world_fixture.h"

namespace borvak::testing {
namespace {

namespace fs = std::filesystem;

// Controllers from tests/data/anim with the sprites they name, in an asset folder of their own.
class AnimatorTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    _dir = fs::path(::borvak_test::ProcessTempDir()) / "borvak_animator";
    fs::remove_all(_dir);
    fs::create_directories(_dir / "animations");
    fs::create_directories(_dir / "sprites");
    for (const char* name : {"blink_0", "blink_1", "blink_hit", "blink_alt"})
      std::ofstream(_dir / "sprites" / (std::string(name) + ".sprite")) << "size 1 1\nppu 1\ncolor w #FFFFFF\nrows\nw\n";
    for (const char* name : {"blinker", "blinker_alt"})
      fs::copy_file(fs::path(BORVAK_TEST_DATA) / "anim" / (std::string(name) + ".json"),
                    _dir / "animations" / (std::string(name) + ".json"));
    Assets::SetRoot(_dir);
  }
  void TearDown() override {
    WorldTest::TearDown();
    Assets::SetRoot(BORVAK_ASSET_DIR);
    Time::SetTimeScale(1);
  }

  static AssetRef<AnimController> Controller(const std::string& name) {
    std::string error;
    auto c = Assets::Load<AnimController>(name, error);
    EXPECT_TRUE(c) << error;
    return AssetRef<AnimController>(name, c);
  }

  // An entity with a sprite renderer, a hidden child "Stars", a recorder and the blinker animator.
  struct Rig {
    Entity* e;
    SpriteRenderer* sprite;
    Entity* stars;
    Animator* anim;
  };
  Rig MakeRig(const std::string& name = "hero") {
    Rig r;
    r.e = W().CreateEntity(name);
    r.sprite = r.e->AddComponent<SpriteRenderer>();
    r.stars = W().CreateEntity("Stars", r.e);
    r.stars->SetActive(false);
    Rec(r.e, name);
    r.anim = r.e->AddComponent<Animator>();
    r.anim->SetController(Controller("blinker"));
    return r;
  }
  // Frames until the condition holds, at most limit; the count run.
  template <class F>
  int FramesUntil(F done, int limit = 120) {
    int n = 0;
    while (!done() && n < limit) {
      Frames();
      ++n;
    }
    return n;
  }

  fs::path _dir;
};

TEST_F(AnimatorTest, DrivesSpriteColourAndChildOfTheEntity) {
  Rig r = MakeRig();
  Frames();
  EXPECT_EQ(r.sprite->sprite.Name(), "blink_0");
  Frames(18);  // 0.3 s: the second frame of the idle loop
  EXPECT_EQ(r.sprite->sprite.Name(), "blink_1");
  EXPECT_EQ(r.sprite->color, Color::White());
  EXPECT_FALSE(r.stars->ActiveSelf());

  r.anim->SetTrigger("hit");
  Frames(2);
  EXPECT_TRUE(r.anim->IsInState("Hit"));
  EXPECT_EQ(r.anim->CurrentStateHash(0), Animator::StringToHash("Hit"));
  EXPECT_EQ(r.sprite->sprite.Name(), "blink_hit");
  EXPECT_TRUE(r.stars->ActiveSelf());
  Frames(13);  // about half way
  EXPECT_NEAR(r.sprite->color.r, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(r.sprite->color.g, 1.0f);  // channels the state does not animate stay
  EXPECT_TRUE(r.stars->ActiveSelf());

  FramesUntil([&] { return r.anim->IsInState("Idle"); });
  EXPECT_TRUE(r.anim->IsInState("Idle"));
  EXPECT_FALSE(r.stars->ActiveSelf());  // switched off at 0.9 of the hit
  Frames();
  EXPECT_EQ(r.sprite->sprite.Name(), "blink_0");
}

TEST_F(AnimatorTest, TriggerIsConsumedOnceAndUnknownNamesAreIgnored) {
  Rig r = MakeRig();
  Frames();
  r.anim->SetTrigger("hit");
  r.anim->SetTrigger(Animator::StringToHash("hit"));  // setting it twice is still one trigger
  r.anim->SetTrigger("nothing");
  r.anim->SetFloat("nothing", 2);
  r.anim->SetInteger("power", 7);
  r.anim->Play("Nowhere");
  Frames();
  EXPECT_TRUE(r.anim->IsInState("Hit"));
  EXPECT_FALSE(r.anim->IsTriggerSet("hit"));
  EXPECT_EQ(r.anim->GetInteger("power"), 7);
  EXPECT_EQ(r.anim->GetInteger("nothing"), 0);
  FramesUntil([&] { return r.anim->IsInState("Idle"); });
  Frames(60);
  EXPECT_TRUE(r.anim->IsInState("Idle"));

  // Reset before the frame: no transition at all.
  r.anim->SetTrigger("hit");
  r.anim->ResetTrigger("hit");
  Frames(5);
  EXPECT_TRUE(r.anim->IsInState("Idle"));
}

TEST_F(AnimatorTest, EventsCallTheOperationOnEveryComponentOncePerPass) {
  Rig r = MakeRig("a");
  Rec(r.e, "b");  // a second component with the operation, added after the animator
  Frames(30);     // 0.5 s: one pass, its event at 0.25 s
  EXPECT_EQ(Only("a.say"), (std::vector<std::string>{"a.say:step"}));
  EXPECT_EQ(Only("b.say"), (std::vector<std::string>{"b.say:step"}));
  Frames(30);
  EXPECT_EQ(Only("a.say").size(), 2u);

  // Long frames cross whole passes; each pass still fires once.
  Log().clear();
  W().RunFrame(1.0f);
  EXPECT_EQ(Only("a.say").size(), 2u);
}

// An event no component of the entity answers is a content mistake: said once, with the controller, the
// state and the event, however often it fires; an answered one says nothing.
TEST_F(AnimatorTest, AnEventThatNamesNoOperationIsReportedOnce) {
  Entity* mute = W().CreateEntity("mute");
  mute->AddComponent<SpriteRenderer>();
  mute->AddComponent<Animator>()->SetController(Controller("blinker"));
  MakeRig("heard");
  ::testing::internal::CaptureStderr();
  Frames(200);  // several passes, each firing the event
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "animation 'blinker', state 'Idle': the event 'Say' names no operation of entity 'mute'\n");
}

TEST_F(AnimatorTest, EventThatDisablesTheAnimatorStopsItCleanly) {
  class Stopper : public Component {
   public:
    void Say(std::string) {
      ++calls;
      GetComponent<Animator>()->SetEnabled(false);
    }
    int calls = 0;
  };
  Registry::Get().Component<Stopper>("AnimStopper").Op("Say", &Stopper::Say);
  Rig r = MakeRig();
  auto* stopper = r.e->AddComponent<Stopper>();
  Frames(60);
  EXPECT_EQ(stopper->calls, 1);
  EXPECT_FALSE(r.anim->Enabled());
}

TEST_F(AnimatorTest, ControllerSwapAtRunTimeKeepsSharedParameters) {
  Rig r = MakeRig();
  r.anim->SetInteger("power", 9);
  Frames();
  r.anim->SetController(Controller("blinker_alt"));
  EXPECT_TRUE(r.anim->IsInState("Other"));
  EXPECT_EQ(r.anim->GetInteger("power"), 9);
  Frames(40);
  EXPECT_EQ(r.sprite->sprite.Name(), "blink_alt");
  EXPECT_TRUE(Only("hero.say").empty());  // the old controller's events are gone with it
  r.anim->SetTrigger("hit");              // not in the new controller
  Frames();
  EXPECT_TRUE(r.anim->IsInState("Other"));

  r.anim->SetController({});
  Frames();
  EXPECT_EQ(r.anim->LayerCount(), 0);
  EXPECT_EQ(r.sprite->sprite.Name(), "blink_alt");  // nothing drives it any more
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvanceAndRestartsWhenEnabled) {
  Rig r = MakeRig();
  Frames(18);
  EXPECT_EQ(r.sprite->sprite.Name(), "blink_1");
  r.anim->SetEnabled(false);
  r.sprite->SetSprite({});
  Log().clear();
  const float before = r.anim->NormalizedTime();
  Frames(60);
  EXPECT_FLOAT_EQ(r.anim->NormalizedTime(), before);
  EXPECT_TRUE(Only("hero.say").empty());
  EXPECT_FALSE(r.sprite->sprite);

  // Calls made while switched off are kept for when it comes back.
  r.anim->Play("Hit");
  r.anim->SetEnabled(true);
  Frames();
  EXPECT_TRUE(r.anim->IsInState("Hit"));
  EXPECT_EQ(r.sprite->sprite.Name(), "blink_hit");
}

TEST_F(AnimatorTest, ReEnabledAnimatorStartsExactlyLikeAFreshOne) {
  // Sends its entity back to the pool from the animation's own event, as pooled effects do.
  class Pooler : public Component {
   public:
    void Say(std::string) {
      if (armed) GetEntity()->SetActive(false);
    }
    bool armed = false;
  };
  Registry::Get().Component<Pooler>("AnimPooler").Op("Say", &Pooler::Say);
  struct Case {
    const char* name;
    std::function<void(Rig&)> sendBack;
    std::function<void(Rig&)> handOut;
  };
  const std::vector<Case> cases = {
      {"entity deactivated", [](Rig& r) { r.e->SetActive(false); }, [](Rig& r) { r.e->SetActive(true); }},
      {"animator disabled", [](Rig& r) { r.anim->SetEnabled(false); }, [](Rig& r) { r.anim->SetEnabled(true); }},
      {"deactivated by its own event",
       [this](Rig& r) {
         auto* pooler = r.e->AddComponent<Pooler>();
         pooler->armed = true;
         r.anim->Play("Idle");
         FramesUntil([&] { return !r.e->ActiveSelf(); });
         ASSERT_FALSE(r.e->ActiveSelf());
         pooler->armed = false;
       },
       [](Rig& r) { r.e->SetActive(true); }},
  };
  // What the animator shows, and has called so far.
  auto look = [this](Rig& r, const std::string& name) {
    std::ostringstream seen;
    seen << r.anim->CurrentStateName() << " " << r.anim->NormalizedTime() << " power=" << r.anim->GetInteger("power")
         << (r.anim->IsTriggerSet("hit") ? " hit " : " ") << r.sprite->sprite.Name() << " r=" << r.sprite->color.r
         << (r.stars->ActiveSelf() ? " stars" : "") << " says=" << Only(name + ".say").size()
         << " y=" << r.e->transform.LocalPosition().y;
    return seen.str();
  };
  for (const auto& c : cases) {
    Rig used = MakeRig("used");
    Frames(10);
    used.anim->SetInteger("power", 9);
    used.anim->SetTrigger("hit");
    Frames(5);  // well into the hit: tinted, moved, stars on
    used.anim->SetTrigger("hit");
    c.sendBack(used);
    // The pool hands it out looking as made; what the animator does not drive is not its business.
    used.sprite->color = Color::White();
    used.sprite->SetSprite({});
    used.stars->SetActive(false);
    c.handOut(used);
    Rig fresh = MakeRig("fresh");
    Log().clear();
    std::vector<std::string> usedSeen{look(used, "used")}, freshSeen{look(fresh, "fresh")};
    for (int i = 0; i < 45; ++i) {
      if (i == 20) {
        used.anim->SetTrigger("hit");
        fresh.anim->SetTrigger("hit");
      }
      Frames();
      usedSeen.push_back(look(used, "used"));
      freshSeen.push_back(look(fresh, "fresh"));
    }
    EXPECT_EQ(usedSeen, freshSeen) << c.name;
    Entity::Destroy(used.e);
    Entity::Destroy(fresh.e);
    Frames();
  }
}

TEST_F(AnimatorTest, UnscaledTimeAdvancesWhileTimeStandsStill) {
  Rig menu = MakeRig("menu");
  menu.anim->unscaledTime = true;
  Rig field = MakeRig("field");
  Time::SetTimeScale(0);
  Frames(24);  // 0.4 s: one event, at 0.25 s
  EXPECT_EQ(Only("menu.say").size(), 1u);
  EXPECT_TRUE(Only("field.say").empty());
  EXPECT_EQ(field.sprite->sprite.Name(), "blink_0");
  EXPECT_NEAR(menu.anim->NormalizedTime(), 0.8f, 1e-3f);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroFreezes) {
  Rig fast = MakeRig("fast");
  fast.anim->speed = 2;
  Rig frozen = MakeRig("frozen");
  frozen.anim->SetSpeed(0);
  Frames(30);
  EXPECT_EQ(Only("fast.say").size(), 2u);
  EXPECT_TRUE(Only("frozen.say").empty());
}

TEST_F(AnimatorTest, TransformMovesOverARestPoseThatFollowsGameCode) {
  Rig r = MakeRig();
  r.e->transform.SetLocalPosition({5, 3, 0});
  r.e->transform.SetLocalScale({-1, 1, 1});  // mirrored, as a lane object on the left
  r.anim->Play("Hit");
  Frames(15);  // half way: offset 0.5, factor 1.5
  EXPECT_NEAR(r.e->transform.LocalPosition().y, 3.5f, 0.05f);
  EXPECT_NEAR(r.e->transform.LocalScale().x, -1.5f, 0.05f);
  EXPECT_FLOAT_EQ(r.e->transform.LocalPosition().x, 5.0f);  // not animated: left alone
  EXPECT_FLOAT_EQ(r.e->transform.LocalScale().y, 1.0f);

  // Game code scrolls the entity meanwhile: the offset rides on top.
  r.e->transform.Translate({0, -10, 0});
  Frames();
  EXPECT_NEAR(r.e->transform.LocalPosition().y, -6.5f + 1.0f / 30, 0.05f);

  // A pooled entity: sent back, placed elsewhere, handed out again. It starts afresh at the new place.
  r.e->SetActive(false);
  EXPECT_NEAR(r.e->transform.LocalPosition().y, -7.0f, 1e-4f);
  EXPECT_NEAR(r.e->transform.LocalScale().x, -1.0f, 1e-4f);
  r.e->transform.SetLocalPosition({0, 20, 0});
  r.e->SetActive(true);
  r.anim->Play("Hit");
  Frames(24);
  EXPECT_NEAR(r.e->transform.LocalPosition().y, 20.8f, 1e-3f);
  EXPECT_NEAR(r.e->transform.LocalScale().x, -1.8f, 1e-3f);
}

TEST_F(AnimatorTest, BehavioursComeFromTheRegistry) {
  struct Pick : SubMachineBehaviour {
    int value;
    explicit Pick(int v) : value(v) {}
    void OnSubMachineEnter(AnimatorRuntime& a, int) override { a.SetInt("randomState", value); }
  };
  AnimatorBehaviours::Register("TestPick", [](const AnimBehaviourDesc& d) -> std::unique_ptr<SubMachineBehaviour> {
    const AnimValue* v = d.Arg("pick");
    return std::make_unique<Pick>(v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : 0);
  });
  std::ofstream(_dir / "animations" / "idles.json") << R"({
    "parameters": [ { "name": "randomState", "type": "int" } ],
    "layers": [ { "default": "Idles", "subMachines": [ {
      "name": "Idles", "behaviours": [ { "type": "TestPick", "args": { "pick": 1 } }, { "type": "Unregistered" } ],
      "entry": [ { "to": "B", "conditions": [ { "param": "randomState", "op": "equals", "value": 1 } ] } ],
      "states": [ { "name": "A" }, { "name": "B" } ] } ] } ]
  })";
  Entity* e = W().CreateEntity("idler");
  auto* anim = e->AddComponent<Animator>();
  anim->SetController(Controller("idles"));
  EXPECT_TRUE(anim->IsInState("B"));
  EXPECT_EQ(anim->GetInteger("randomState"), 1);
}

TEST_F(AnimatorTest, SceneDataNamesTheControllerAndReportsAMissingOne) {
  fs::create_directories(_dir / "scenes");
  std::ofstream(_dir / "scenes" / "ok.json") << R"({"entities": [{"name": "hero", "components": [
    {"type": "SpriteRenderer"}, {"type": "Animator", "controller": "blinker", "speed": 0.5, "unscaledTime": true}]}]})";
  std::ofstream(_dir / "scenes" / "bad.json") << R"({"entities": [{"name": "hero", "components": [
    {"type": "Animator", "controller": "blinkr"}]}]})";
  auto ok = W().LoadScene((_dir / "scenes" / "ok.json").string());
  ASSERT_TRUE(ok.ok) << ok.error;
  auto* anim = W().Find("hero")->GetComponent<Animator>();
  EXPECT_FLOAT_EQ(anim->speed, 0.5f);
  EXPECT_TRUE(anim->unscaledTime);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_TRUE(anim->CallOperation("Play", OpArg::String("Hit")));
  EXPECT_TRUE(anim->IsInState("Hit"));

  auto bad = W().LoadScene((_dir / "scenes" / "bad.json").string());
  EXPECT_FALSE(bad.ok);
  for (const char* part : {"bad.json", "hero", "Animator", "controller", "blinkr"})
    EXPECT_NE(bad.error.find(part), std::string::npos) << part << " in: " << bad.error;
}

}  // namespace
}  // namespace borvak::testing
