/*
 * Copies entity trees with CopyEntity and compares the result with the original: names,
 * transforms, active state, component fields and the hooks that ran. Linker carries the references
 * under test and is registered in SetUp, before any test body builds a tree. Recorder components
 * write their hooks to the shared log, which the tests clear after building the original so that
 * just the copy's entries remain.
 */
#include "platform/entity_copy.h"

#include <string>
#include <vector>

#include "world_fixture.h"

namespace borvak::testing {
namespace {

// Registered as a record, so the copy has to find references nested inside a field, both in a
// single record and in a vector of them.
struct LinkRecord {
  int weight = 0;
  Ref<Entity> target;
};

// Holds every kind of reference a serialised field can hold, and state that is not serialised.
class Linker : public Component {
 public:
  int count = 0;
  std::string label;
  Ref<Entity> self;
  Ref<Entity> child;
  Ref<Entity> outside;
  Ref<Recorder> recorder;
  std::vector<Ref<Entity>> many;
  LinkRecord record;
  std::vector<LinkRecord> records;
  int runtime = 0;  // not serialised
  // What the creation hook saw, so a copy's hooks can be shown to run only once its fields are in place.
  std::string seenOnCreate;
  // Gives "/none" while the fields hold their defaults and "source/Leaf" once they are filled in.
  // A child and its copy share a name, so this shows when the field was set but not which of the
  // two it points to; the test compares the pointers for that.
  void OnCreate() override { seenOnCreate = label + "/" + (child ? child->name : "none"); }
};

class EntityCopyTest : public WorldTest {
 protected:
  // GoogleTest runs this before each test, so the same names are registered again when several
  // tests share a process. A new Linker field that should be copied must be added to this list;
  // runtime and seenOnCreate are absent from it.
  void SetUp() override {
    WorldTest::SetUp();
    Registry& r = Registry::Get();
    r.Record<LinkRecord>("LinkRecord").Field("weight", &LinkRecord::weight).Field("target", &LinkRecord::target);
    r.Component<Linker>("Linker")
        .Field("count", &Linker::count)
        .Field("label", &Linker::label)
        .Field("self", &Linker::self)
        .Field("child", &Linker::child)
        .Field("outside", &Linker::outside)
        .Field("recorder", &Linker::recorder)
        .Field("many", &Linker::many)
        .Field("record", &Linker::record)
        .Field("records", &Linker::records);
  }
};

TEST_F(EntityCopyTest, CopiesChildrenFieldsAndPointsInnerReferencesIntoTheCopy) {
  Entity* outside = W().CreateEntity("Outside");
  Entity* root = W().CreateEntity("Tile");
  root->tag = "Stationary";
  root->transform.SetPosition({2, 3, 0});
  root->transform.SetLocalScale({2, 1, 1});
  Entity* leaf = W().CreateEntity("Leaf", root);
  leaf->tag = "Leafy";
  leaf->transform.SetLocalPosition({0, 1.5f, 0});
  Entity* hidden = W().CreateEntity("Hidden", leaf);
  hidden->SetActive(false);
  Recorder* rec = Rec(leaf, "leaf");
  rec->SetEnabled(false);
  auto* l = root->AddComponent<Linker>();
  l->count = 7;
  l->label = "source";
  l->self = root;
  l->child = leaf;
  l->outside = outside;
  l->recorder = rec;
  // Mixes targets inside and outside the tree with a null. The copy must keep the order and the
  // null, and redirect just the inner ones.
  l->many = {leaf, outside, hidden, nullptr};
  l->record = {3, hidden};
  l->records = {{1, leaf}, {2, outside}};
  l->runtime = 99;

  Entity* parent = W().CreateEntity("Parent");
  // The parent stands away from the origin so that the position check below means something:
  // keeping (2, 3, 0) as a local position would put the copy at (12, 3, 0).
  parent->transform.SetPosition({10, 0, 0});
  Entity* copy = CopyEntity(*root, parent);
  ASSERT_TRUE(copy);
  // The suffix goes to the root of the copy alone; the child below is still called "Leaf".
  EXPECT_EQ(copy->name, "Tile(Clone)");
  EXPECT_EQ(copy->tag, "Stationary");
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_EQ(copy->transform.Position(), Vec3(2, 3, 0));  // where the original stands
  EXPECT_EQ(copy->transform.LocalScale(), Vec3(2, 1, 1));
  // Checked with ASSERT because the next line indexes the list.
  ASSERT_EQ(copy->Children().size(), 1u);
  Entity* leafCopy = copy->Children()[0];
  EXPECT_EQ(leafCopy->name, "Leaf");
  EXPECT_EQ(leafCopy->tag, "Leafy");
  EXPECT_EQ(leafCopy->transform.LocalPosition(), Vec3(0, 1.5f, 0));
  ASSERT_EQ(leafCopy->Children().size(), 1u);
  Entity* hiddenCopy = leafCopy->Children()[0];
  EXPECT_FALSE(hiddenCopy->ActiveSelf());
  Recorder* recCopy = leafCopy->GetComponent<Recorder>();
  ASSERT_TRUE(recCopy);
  // Must be a new component, since the reference to the recorder is later expected to lead to this
  // one and not to the original.
  EXPECT_NE(recCopy, rec);
  EXPECT_EQ(recCopy->id, "leaf");
  EXPECT_FALSE(recCopy->Enabled());

  auto* lc = copy->GetComponent<Linker>();
  ASSERT_TRUE(lc);
  EXPECT_EQ(lc->count, 7);
  EXPECT_EQ(lc->label, "source");
  EXPECT_EQ(lc->runtime, 0);  // starts fresh
  EXPECT_EQ(lc->self.Get(), copy);
  EXPECT_EQ(lc->child.Get(), leafCopy);
  EXPECT_EQ(lc->outside.Get(), outside);  // outside the copied subtree: same target
  EXPECT_EQ(lc->recorder.Get(), recCopy);
  EXPECT_EQ(lc->many, (std::vector<Ref<Entity>>{leafCopy, outside, hiddenCopy, nullptr}));
  EXPECT_EQ(lc->record.weight, 3);
  EXPECT_EQ(lc->record.target.Get(), hiddenCopy);
  ASSERT_EQ(lc->records.size(), 2u);
  EXPECT_EQ(lc->records[0].target.Get(), leafCopy);
  EXPECT_EQ(lc->records[1].target.Get(), outside);
  // The creation hook ran once, with the fields already there.
  EXPECT_EQ(lc->seenOnCreate, "source/Leaf");
  // The original is untouched.
  EXPECT_EQ(l->child.Get(), leaf);
  EXPECT_EQ(l->runtime, 99);
}

TEST_F(EntityCopyTest, AnInactiveOriginalGivesAnInactiveCopyThatHearsNoHookUntilActivated) {
  Entity* root = W().CreateEntity("Tile");
  Rec(root, "src");
  root->SetActive(false);
  // Drops what the original logged while it was built and switched off, so that an empty log
  // speaks for the copy.
  Log().clear();
  Entity* copy = CopyEntity(*root);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_TRUE(Log().empty());
  copy->SetActive(true);
  // Activation gives exactly these two entries at once; the "first" entry is looked for after a
  // frame has run.
  EXPECT_EQ(Log(), (std::vector<std::string>{"src.create", "src.enable"}));
  Frames(1);
  EXPECT_EQ(Only("src.first"), std::vector<std::string>{"src.first"});
}

TEST_F(EntityCopyTest, AnActiveCopyStartsLikeAnInstantiatedOneAndADestroyedOriginalGivesNone) {
  Entity* root = W().CreateEntity("Tile");
  Entity* kid = W().CreateEntity("Kid", root);
  Rec(root, "a");
  Rec(kid, "b");
  // Lets the original's own first frame pass before the log is cleared, so none of its start-up
  // entries mix with the copy's.
  Frames(1);
  Log().clear();
  Entity* copy = CopyEntity(*root);
  ASSERT_TRUE(copy);
  // Parents first, each component's creation then enable hook, at once.
  EXPECT_EQ(Log(), (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
  Entity::Destroy(root);
  // The original is dereferenced before another frame runs, so this relies on Destroy leaving the
  // object's memory in place until later.
  EXPECT_EQ(CopyEntity(*root), nullptr);
  Entity::Destroy(copy);
  Frames(1);
}

}  // namespace
}  // namespace borvak::testing
