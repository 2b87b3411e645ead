/*
 * Checks the pool from which generators take their entities. AcquireObject hands out a free entity
 * of the template's name or makes a new one, and GenerateObject makes one that waits inactive.
 * RemoveObject, Reset and PooledObject::ReturnToPool take entities back by deactivating them, so
 * pointers stay comparable and the tests use them to tell reuse from creation. ObjectsOf lists
 * what was made under a name, whether out or not, while OnField lists only what is out.
 */
#include "generation/object_pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../level/level_fixture.h"
#include "core/dynamic_register.h"
#include "core/pooled_object.h"
#include "generation/generator.h"

namespace borvak::level_test {
namespace {

using ::testing::ElementsAre;

// Writes its entity's name when disabled, so the log shows the order of deactivation. The log
// belongs to the test and is null until set, because AddComponent returns before it can be
// assigned.
class Recorder : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnDisable() override {
    if (log) log->push_back(GetEntity()->name);
  }
};

// Empty bodies keep the generator from making anything itself, so only what the test acquires is
// in the field.
class StubGenerator : public Generator {
 public:
  void Pregenerate() override {}
  void OnFrame() override {}
};

class ObjectPoolTest : public LevelTest {};

// The suffix is cut out wherever it stands, not just at the end. An unfinished one stays, and a
// name made of nothing else gives an empty key.
TEST_F(ObjectPoolTest, KeysDropEveryCloneSuffix) {
  struct Case {
    const char* name;
    const char* key;
  } cases[] = {{"rock", "rock"}, {"rock(Clone)", "rock"}, {"ro(Clone)ck(Clone)", "rock"},
               {"(Clone)(Clone)", ""}, {"rock(Clone", "rock(Clone"}};
  for (const Case& c : cases) EXPECT_EQ(ObjectPool::SanitizeName(c.name), c.key) << c.name;
}

// Whatever ends an object's run hands it back without knowing its pool; it reaches the pool that made it.
TEST_F(ObjectPoolTest, AnEntityGoesBackToThePoolThatMadeIt) {
  // Both pools use the same template, so the name alone could not tell which one an entity belongs
  // to.
  auto* first = Make("First")->AddComponent<ObjectPool>();
  auto* second = Make("Second")->AddComponent<ObjectPool>();
  const auto tpl = Template("rock");
  Entity* a = first->AcquireObject(tpl);
  Entity* b = second->AcquireObject(tpl);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(PooledObject::ReturnToPool(*b));
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_TRUE(second->OnField().empty());
  EXPECT_EQ(first->OnField().size(), 1u);
  EXPECT_EQ(second->AcquireObject(tpl), b);

  Entity::Destroy(first->GetEntity());
  // Destruction takes effect with the frame. The entity is not part of its pool's entity and
  // outlives it, but a return then fails and leaves it active.
  Frames(1);
  EXPECT_FALSE(PooledObject::ReturnToPool(*a));  // its pool is gone
  EXPECT_TRUE(a->ActiveSelf());
  EXPECT_FALSE(PooledObject::ReturnToPool(*Make("Loose")));
}

TEST_F(ObjectPoolTest, ReusesTheEarliestInactiveEntityBeforeMakingAnother) {
  auto* pool = Make("Pool")->AddComponent<ObjectPool>();
  const auto tpl = Template("rock");
  Entity* a = pool->AcquireObject(tpl);
  Entity* b = pool->AcquireObject(tpl);
  Entity* c = pool->AcquireObject(tpl, {1.75f, 4}, 90);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->name, "rock(Clone)");
  EXPECT_EQ(pool->ObjectsOf("rock").size(), 3u);
  EXPECT_EQ(c->transform.Position(), Vec3(1.75f, 4, 0));
  EXPECT_FLOAT_EQ(c->transform.Rotation(), 90);

  // The third goes back before the first, yet the first is handed out first below: free entities
  // are not served in the order of their return.
  pool->RemoveObject(c);
  pool->RemoveObject(a);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(pool->OnField().size(), 1u);
  EXPECT_EQ(pool->AcquireObject(tpl), a);  // the first made of the free ones, not the last freed
  EXPECT_EQ(pool->AcquireObject(tpl), c);
  EXPECT_EQ(pool->ObjectsOf("rock").size(), 3u);
  EXPECT_TRUE(a->ActiveSelf());

  // An entity the pool never handed out is still deactivated.
  Entity* stray = Make("stray");
  pool->RemoveObject(stray);
  EXPECT_FALSE(stray->ActiveSelf());
}

TEST_F(ObjectPoolTest, GeneratedEntitiesWaitInactiveUnderDynamic) {
  Entity* dynamic = Make("_Dynamic");
  auto* pool = Make("Pool")->AddComponent<ObjectPool>();
  Entity* e = pool->GenerateObject(Template("popup"));
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->ActiveSelf());
  EXPECT_EQ(e->Parent(), dynamic);
  EXPECT_TRUE(pool->OnField().empty());
  // A second Template call with the same name still finds the waiting entity, since the name is
  // the key.
  EXPECT_EQ(pool->AcquireObject(Template("popup")), e);
}

// The pool looks for _Dynamic once. The first GenerateObject finds none, and the one made
// afterwards is ignored by this pool.
TEST_F(ObjectPoolTest, WithoutDynamicEntitiesStayAtTheTopAndNoLaterSceneIsSearched) {
  auto* pool = Make("Pool")->AddComponent<ObjectPool>();
  EXPECT_EQ(pool->GenerateObject(Template("a"))->Parent(), nullptr);
  Make("_Dynamic");
  EXPECT_EQ(pool->GenerateObject(Template("b"))->Parent(), nullptr);
}

TEST_F(ObjectPoolTest, ResetTakesBackFromTheLastHandedOutToTheFirst) {
  auto* pool = Make("Pool")->AddComponent<ObjectPool>();
  std::vector<std::string> log;
  const char* names[] = {"first", "second", "third"};
  for (const char* n : names) {
    Entity* e = pool->AcquireObject(Template(n));
    e->AddComponent<Recorder>()->log = &log;
  }
  pool->Reset();
  EXPECT_THAT(log, ElementsAre("third(Clone)", "second(Clone)", "first(Clone)"));
  EXPECT_TRUE(pool->OnField().empty());
  for (const char* n : names) EXPECT_FALSE(pool->ObjectsOf(n).front()->ActiveSelf());
}

// The search for the lowest y starts from 100. An entity at 150 is not below that, so the value
// stays 100 although an object is returned; an empty field gives 100 too, but with a null object.
// After that -3 wins over 4.
TEST_F(ObjectPoolTest, FarthestObjectIsTheLowestHandedOutBelowOneHundred) {
  auto* gen = Make("Gen")->AddComponent<StubGenerator>();
  EXPECT_FLOAT_EQ(gen->GetFarthestObjectValue(), 100);
  EXPECT_EQ(gen->GetFarthestObject(), nullptr);
  Entity* high = gen->AcquireObject(Template("t"), {0, 150}, 0);
  EXPECT_FLOAT_EQ(gen->GetFarthestObjectValue(), 100);
  EXPECT_EQ(gen->GetFarthestObject(), high);  // none below 100: the first handed out
  Entity* low = gen->AcquireObject(Template("t"), {0, -3}, 0);
  gen->AcquireObject(Template("t"), {0, 4}, 0);
  EXPECT_FLOAT_EQ(gen->GetFarthestObjectValue(), -3);
  EXPECT_EQ(gen->GetFarthestObject(), low);
}

}  // namespace
}  // namespace borvak::level_test
