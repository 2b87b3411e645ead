/*
 * Checks when hooks run and in which order, how lookups treat inactive entities, how transforms
 * combine through parents, and what scene loads and delayed calls do. Many tests attach Recorder
 * components, run whole frames and compare the shared log, which keeps the hooks of different
 * components in the order they ran. Switching or removing a component logs at once, whereas entity
 * destruction and scene loads are finished by a frame, so a test must run one before checking
 * their results. Some tests clear the log after setting up, to leave out creation hooks.
 */
#include "process_temp_dir.h"
#include "world_fixture.h"

namespace borvak::testing {
namespace {

using ::testing::ElementsAre;

class Hooks : public WorldTest {};

// A service that registers the first of its kind; a later copy removes itself.
struct Single : Component {
  // Static, so it outlives a test's world; the test using it sets it to null before and after.
  static inline Ref<Single> instance;
  void OnCreate() override {
    if (!instance) instance = this;
    else Entity::Destroy(GetEntity());
  }
  void OnFrame() override { ++frames; }
  int frames = 0;
};

TEST_F(Hooks, FrameRunsFirstFrameThenStepsThenFrameHooks) {
  // A step as long as a frame gives one step per frame, which the expected log counts on.
  Time::SetStepLength(1.0f / 60);
  Entity* e = W().CreateEntity("a");
  Rec(e, "a");
  Frames(2);
  EXPECT_THAT(Log(), ElementsAre("a.create", "a.enable", "a.first", "a.step", "a.frame", "a.step", "a.frame"));
}

TEST_F(Hooks, ObjectsAreVisitedInCreationOrder) {
  Time::SetStepLength(1.0f / 60);
  Entity* a = W().CreateEntity("a");
  Entity* b = W().CreateEntity("b");
  // Components are added in the reverse order of their entities, to show that the component's
  // creation decides the order, not the entity's.
  Rec(b, "b");
  Rec(a, "a");
  Frames(1);
  EXPECT_THAT(Only("a.f"), ElementsAre("a.first", "a.frame"));
  EXPECT_THAT(Log(), ElementsAre("b.create", "b.enable", "a.create", "a.enable", "b.first", "a.first", "b.step",
                                 "a.step", "b.frame", "a.frame"));
}

TEST_F(Hooks, InactiveEntityIsCreatedWhenFirstActivated) {
  Entity* e = W().CreateEntity("a");
  e->SetActive(false);
  // Under an inactive entity the component exists but none of its hooks has run, not even
  // creation.
  Rec(e, "a");
  Frames(1);
  EXPECT_TRUE(Log().empty());
  e->SetActive(true);
  EXPECT_THAT(Log(), ElementsAre("a.create", "a.enable"));
  Log().clear();
  e->SetActive(false);
  e->SetActive(true);
  EXPECT_THAT(Log(), ElementsAre("a.disable", "a.enable"));  // created once only
}

TEST_F(Hooks, DisabledComponentIsCreatedButNotEnabled) {
  Entity* e = W().CreateEntity("a");
  e->SetActive(false);
  Recorder* r = Rec(e, "a");
  r->SetEnabled(false);
  e->SetActive(true);
  Frames(1);
  EXPECT_THAT(Log(), ElementsAre("a.create"));
  r->SetEnabled(true);
  Frames(1);
  EXPECT_THAT(Log(), ElementsAre("a.create", "a.enable", "a.first", "a.step", "a.frame"));
}

TEST_F(Hooks, ParentDeactivationDisablesChildren) {
  Entity* p = W().CreateEntity("p");
  Entity* c = W().CreateEntity("c", p);
  Rec(c, "c");
  Log().clear();
  p->SetActive(false);
  EXPECT_FALSE(c->ActiveInHierarchy());
  EXPECT_TRUE(c->ActiveSelf());
  EXPECT_THAT(Log(), ElementsAre("c.disable"));
  Log().clear();
  c->SetActive(false);
  p->SetActive(true);
  EXPECT_TRUE(Log().empty());  // the child's own flag still holds it
}

TEST_F(Hooks, ComponentAddedDuringFrameStartsNextFrame) {
  struct Adder : Component {
    void OnFrame() override {
      // The new Recorder logs create and enable inside AddComponent, still under the default id r;
      // the id set afterwards marks the hooks that run later.
      if (!added) GetEntity()->AddComponent<Recorder>()->id = "late";
      added = true;
    }
    bool added = false;
  };
  Entity* e = W().CreateEntity("a");
  e->AddComponent<Adder>();
  Frames(1);
  EXPECT_THAT(Only("r."), ElementsAre("r.create", "r.enable"));
  EXPECT_TRUE(Only("late.").empty());
  Frames(1);
  EXPECT_THAT(Only("late."), ElementsAre("late.first", "late.step", "late.frame"));
}

// A pass goes on in creation order while hooks switch others on and off: what is switched on behind the
// pass waits for the next frame, what is switched off ahead of it is skipped.
TEST_F(Hooks, PassSeesSwitchesMadeDuringItInCreationOrder) {
  struct Switcher : Component {
    std::vector<Component*> on, off;
    void OnFrame() override {
      for (Component* c : on) c->SetEnabled(true);
      for (Component* c : off) c->SetEnabled(false);
      on.clear();
      off.clear();
    }
  };
  Time::SetStepLength(1.0f / 60);
  Entity* e = W().CreateEntity("a");
  Recorder* early = Rec(e, "early");
  auto* s = e->AddComponent<Switcher>();
  Recorder* late = Rec(e, "late");
  Recorder* gone = Rec(e, "gone");
  // Gets the first-frame hooks out of the way, so the logs below hold just steps, frames and
  // switches.
  Frames(1);
  early->SetEnabled(false);
  late->SetEnabled(false);
  s->on = {early, late};
  s->off = {gone};
  Log().clear();
  Frames(1);
  // Early and late were off during the steps, so only gone logs one. Switcher sits between early
  // and late: early's turn has passed, late's is still to come, and gone is switched off before
  // its turn.
  EXPECT_THAT(Log(), ElementsAre("gone.step", "early.enable", "late.enable", "gone.disable", "late.frame"));
  Log().clear();
  Frames(1);
  EXPECT_THAT(Log(), ElementsAre("early.step", "late.step", "early.frame", "late.frame"));
}

TEST_F(Hooks, RemovingAComponentRunsItsHooksAtOnce) {
  Entity* e = W().CreateEntity("a");
  Recorder* r = Rec(e, "a");
  Log().clear();
  e->RemoveComponent(r);
  EXPECT_THAT(Log(), ElementsAre("a.disable", "a.destroyed"));
  EXPECT_EQ(e->GetComponent<Recorder>(), nullptr);
  Frames(1);
  EXPECT_THAT(Log(), ElementsAre("a.disable", "a.destroyed"));
}

TEST_F(Hooks, DestructionWaitsForTheEndOfTheFrame) {
  struct Killer : Component {
    Ref<Entity> victim;
    void OnFrame() override { Entity::Destroy(victim.Get()); }
  };
  Time::SetStepLength(1.0f / 60);
  Entity* k = W().CreateEntity("k");
  // Created before the Recorders, so its frame hook runs first and they never reach theirs.
  auto* killer = k->AddComponent<Killer>();
  Entity* v = W().CreateEntity("v");
  Entity* vc = W().CreateEntity("vc", v);
  Rec(v, "v");
  Rec(vc, "vc");
  killer->victim = v;
  // Watches the entity without keeping it alive: it turns false once the destruction is done.
  Ref<Entity> ref = v;
  Log().clear();
  Frames(1);
  // Destroyed during the frame hooks, ahead of its own: it hears no more hooks but disable and destruction.
  EXPECT_THAT(Log(), ElementsAre("v.first", "vc.first", "v.step", "vc.step", "v.disable", "vc.disable",
                                 "v.destroyed", "vc.destroyed"));
  EXPECT_FALSE(ref);
  EXPECT_EQ(W().Find("vc"), nullptr);
}

TEST_F(Hooks, DuplicateDestroyingItselfInItsCreationHookIsSafe) {
  Single::instance = nullptr;
  Entity* a = W().CreateEntity("first");
  a->AddComponent<Single>();
  Entity* b = W().CreateEntity("second");
  // The creation hook has already called Destroy when this returns, but the object lives until the
  // end of the frame, so the pointer can still be stored in a reference.
  Single* dup = b->AddComponent<Single>();
  Ref<Single> dupRef = dup;
  EXPECT_EQ(W().Find("second"), nullptr);  // on its way out already
  Frames(1);
  EXPECT_FALSE(dupRef);
  EXPECT_EQ(Single::instance->frames, 1);
  Single::instance = nullptr;
}

TEST_F(Hooks, AppEventsReachEnabledComponents) {
  struct App : Component {
    void OnAppPause(bool p) override { Log().push_back(p ? "pause" : "resume"); }
    void OnAppFocus(bool f) override { Log().push_back(f ? "focus" : "blur"); }
    void OnQuit() override { Log().push_back("quit"); }
  };
  Entity* a = W().CreateEntity("a");
  a->AddComponent<App>();
  Entity* off = W().CreateEntity("off");
  // A disabled component must hear none of the events; otherwise each would be logged twice.
  off->AddComponent<App>()->SetEnabled(false);
  W().SendAppPause(true);
  W().SendAppFocus(false);
  W().SendQuit();
  EXPECT_THAT(Log(), ElementsAre("pause", "blur", "quit"));
}

class Lookup : public WorldTest {};

TEST_F(Lookup, ByNamePrefersActiveButFindsInactive) {
  Entity* first = W().CreateEntity("x");
  first->SetActive(false);
  EXPECT_EQ(W().Find("x"), first);
  Entity* second = W().CreateEntity("x");
  // The active entity wins although the inactive one was created first.
  EXPECT_EQ(W().Find("x"), second);
  EXPECT_EQ(W().Find("y"), nullptr);
}

TEST_F(Lookup, ByTagSeesActiveOnly) {
  Entity* a = W().CreateEntity("a");
  a->tag = "Rock";
  Entity* b = W().CreateEntity("b");
  b->tag = "Rock";
  b->SetActive(false);
  std::vector<Entity*> all;
  W().FindAllWithTag("Rock", all);
  EXPECT_THAT(all, ElementsAre(a));
  a->SetActive(false);
  EXPECT_EQ(W().FindWithTag("Rock"), nullptr);
}

TEST_F(Lookup, ComponentsByBaseTypeOnSelfParentAndChildren) {
  Entity* p = W().CreateEntity("p");
  Entity* c = W().CreateEntity("c", p);
  Entity* g = W().CreateEntity("g", c);
  auto* box = g->AddComponent<BoxCollider>();
  p->AddComponent<CircleCollider>();
  EXPECT_EQ(g->GetComponent<Collider>(), box);
  EXPECT_NE(g->GetComponentInParent<CircleCollider>(), nullptr);
  std::vector<Collider*> all;
  p->GetComponentsInChildren(all);
  EXPECT_EQ(all.size(), 2u);
  g->SetActive(false);
  EXPECT_EQ(p->GetComponentInChildren<BoxCollider>(), nullptr);
  EXPECT_EQ(p->GetComponentInChildren<BoxCollider>(true), box);
}

// Has no fixture, so it registers the types and resets the world itself, before and after.
TEST(Transform, WorldAndLocalThroughParents) {
  RegisterEverything();
  World::Reset();
  Entity* p = World::Get().CreateEntity("p");
  p->transform.SetLocalPosition({10, 0, 0});
  p->transform.SetLocalScale({2, 2, 1});
  p->transform.SetLocalRotation(90);
  Entity* c = World::Get().CreateEntity("c", p);
  c->transform.SetLocalPosition({1, 0, 0});
  // Scale, then rotate, then move: (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
  const Vec3 w = c->transform.Position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 2, 1e-5);
  // Backwards through the parent: (10, -4) less (10, 0) is (0, -4), turned by -90 degrees (-4, 0),
  // halved (-2, 0).
  c->transform.SetPosition({10, -4, 0});
  EXPECT_NEAR(c->transform.LocalPosition().x, -2, 1e-5);
  EXPECT_NEAR(c->transform.LocalPosition().y, 0, 1e-5);
  // Moves one unit along world y, from -4 to -3; with the parent's scale it would have reached -2.
  c->transform.TranslateLocal({1, 0, 0});  // along the parent's rotated x, not scaled
  EXPECT_NEAR(c->transform.Position().y, -3, 1e-5);
  EXPECT_EQ(c->transform.LossyScale(), Vec3(2, 2, 1));
  World::Reset();
}

class Scenes : public WorldTest {};

TEST_F(Scenes, SurvivorsKeepRunningAcrossLoadsAndOthersAreDestroyed) {
  const std::string dir = ::borvak_test::ProcessTempDir();
  const std::string file = dir + "/empty_scene.json";
  FILE* f = std::fopen(file.c_str(), "w");
  std::fputs(R"({"entities": [{"name": "fresh"}]})", f);
  std::fclose(f);
  Entity* keep = W().CreateEntity("keep");
  Rec(keep, "keep");
  // The child created below needs no flag of its own: it survives with its parent.
  keep->SetSurvivesSceneLoad(true);
  Entity* child = W().CreateEntity("child", keep);
  Entity* gone = W().CreateEntity("gone");
  Rec(gone, "gone");
  std::vector<std::string> loaded;
  W().sceneLoaded.Subscribe([&](const std::string& s) { loaded.push_back(s); });
  // Only queues the load, which the next frame carries out, so gone is still there when the log is
  // cleared.
  EXPECT_TRUE(W().RequestLoad(file));
  EXPECT_FALSE(W().RequestLoad("other"));  // the first request of a frame wins
  Log().clear();
  Frames(1);
  EXPECT_THAT(loaded, ElementsAre("empty_scene"));
  EXPECT_EQ(W().Find("keep"), keep);
  EXPECT_EQ(W().Find("child"), child);
  EXPECT_EQ(W().Find("gone"), nullptr);
  EXPECT_NE(W().Find("fresh"), nullptr);
  EXPECT_THAT(Only("gone.d"), ElementsAre("gone.disable", "gone.destroyed"));
  EXPECT_TRUE(Only("keep.d").empty());
}

class Calls : public WorldTest {};

TEST_F(Calls, DelayedCallsByNameAreIndependentAndStopWithTheirComponent) {
  Entity* e = W().CreateEntity("a");
  Recorder* r = Rec(e, "a");
  Log().clear();
  r->CallLater("Ping", 0.1f);
  // Due after about 12 frames, so the seven frames below run only the first call.
  r->CallLater("Ping", 0.2f);
  EXPECT_TRUE(r->IsCallPending("Ping"));
  Frames(7);  // 0.1166 s
  EXPECT_THAT(Only("a.ping"), ElementsAre("a.ping"));
  Time::SetTimeScale(0);
  // Thirty frames make half a second, which would pass the 0.2 s mark if the delay ignored the
  // time scale.
  Frames(30);  // scaled time stands still
  EXPECT_EQ(Only("a.ping").size(), 1u);
  Time::SetTimeScale(1);
  // Drops the second call for good: 30 more frames at normal speed would otherwise have reached
  // it.
  r->SetEnabled(false);
  Frames(30);
  EXPECT_EQ(Only("a.ping").size(), 1u);
  EXPECT_FALSE(r->IsCallPending("Ping"));
}

TEST_F(Calls, NamedOperationsTakeTheirArgument) {
  Entity* e = W().CreateEntity("a");
  Recorder* r = Rec(e, "a");
  // The argument travels as an OpArg and reaches Say as its string parameter; the result tells
  // whether an operation of that name was found.
  EXPECT_TRUE(r->CallOperation("Say", OpArg::String("hi")));
  EXPECT_FALSE(r->CallOperation("Nothing"));
  EXPECT_THAT(Only("a.say"), ElementsAre("a.say:hi"));
}

}  // namespace
}  // namespace borvak::testing
