/*
 * Checks contacts between colliders and the queries that ask the physics world directly. Entities
 * given to Rec write their contacts to a shared log as "name.begin:other" or "name.end:other"; a
 * test places boxes, runs frames and reads the log through Only. Contacts change only when a
 * physics step runs, while ray casts and overlap queries answer at once, without a frame in
 * between.
 */
#include "world_fixture.h"

namespace borvak::testing {
namespace {

using ::testing::ElementsAre;

class Contacts : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Time::SetStepLength(1.0f / 60);  // one step a frame
  }
  // Makes an entity with a box centred on its position. Two boxes of the default size overlap when
  // their centres are less than 1 apart on both axes.
  Entity* Box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, Entity* parent = nullptr) {
    Entity* e = W().CreateEntity(name, parent);
    e->transform.SetPosition(at);
    e->AddComponent<BoxCollider>()->size = size;
    return e;
  }
};

TEST_F(Contacts, BeginOnceWhileTouchingThenEndWhenApart) {
  Entity* a = Box("a", {0, 0});
  Entity* b = Box("b", {5, 0});
  Rec(a, "a");
  Rec(b, "b");
  Frames(1);
  // The centres are now half a unit apart, so the boxes overlap for three steps, which must give
  // one begin and not three.
  b->transform.SetPosition({0.5f, 0});
  Frames(3);
  b->transform.SetPosition({5, 0});
  Frames(1);
  EXPECT_THAT(Only("a.begin"), ElementsAre("a.begin:b"));
  EXPECT_THAT(Only("b.begin"), ElementsAre("b.begin:a"));
  EXPECT_THAT(Only("a.end"), ElementsAre("a.end:b"));
  EXPECT_THAT(Only("b.end"), ElementsAre("b.end:a"));
}

TEST_F(Contacts, SideThatGoesAwayHearsNothing) {
  enum class How { DISABLE_COLLIDER, DEACTIVATE, DESTROY };
  for (How how : {How::DISABLE_COLLIDER, How::DEACTIVATE, How::DESTROY}) {
    // Each way of going away gets a new world and an empty log, so that events of one round cannot
    // satisfy the checks of the next.
    World::Reset();
    Time::SetStepLength(1.0f / 60);
    Log().clear();
    Entity* player = Box("player", {0, 0});
    Entity* rock = Box("rock", {0, 0.5f});
    Rec(player, "player");
    Rec(rock, "rock");
    Frames(1);
    ASSERT_THAT(Only("player.begin"), ElementsAre("player.begin:rock"));
    if (how == How::DISABLE_COLLIDER) rock->GetComponent<BoxCollider>()->SetEnabled(false);
    if (how == How::DEACTIVATE) rock->SetActive(false);
    if (how == How::DESTROY) Entity::Destroy(rock);
    Frames(2);
    EXPECT_THAT(Only("player.end"), ElementsAre("player.end:rock")) << static_cast<int>(how);
    // A collider only switched off, on an entity that stays active, went away all the same.
    EXPECT_TRUE(Only("rock.end").empty()) << static_cast<int>(how);
  }
}

TEST_F(Contacts, ChildCollidersReportToTheirBodyOwnerAndNeverTouchEachOther) {
  Entity* animal = W().CreateEntity("animal");
  animal->AddComponent<KinematicBody>();
  Rec(animal, "animal");
  // The head covers y from 0 to 1 and the body from -0.7 to 0.3, so the two parts overlap each
  // other, and the plane, from 0 to 0.4, overlaps both. The animal has no collider of its own and
  // hears only through its children.
  Entity* head = Box("head", {0, 0.5f}, {1, 1}, animal);
  Box("body", {0, -0.2f}, {1, 1}, animal);
  Rec(head, "head");
  Entity* plane = Box("plane", {0, 0.2f}, {4, 0.4f});
  (void)plane;
  Frames(1);
  EXPECT_THAT(Only("head.begin"), ElementsAre("head.begin:plane"));
  // The owner hears both of its parts' contacts, and no contact between the parts.
  EXPECT_THAT(Only("animal.begin"), ElementsAre("animal.begin:plane", "animal.begin:plane"));
}

TEST_F(Contacts, KinematicMoveIsImmediateAndContactsFollowAtTheNextStep) {
  Entity* a = Box("a", {0, 0});
  auto* body = a->AddComponent<KinematicBody>();
  Entity* b = Box("b", {3, 0});
  Rec(b, "b");
  Frames(1);
  body->MovePosition({3, 0});
  EXPECT_EQ(a->transform.Position(), Vec3(3, 0, 0));
  EXPECT_TRUE(Only("b.begin").empty());
  Frames(1);
  EXPECT_THAT(Only("b.begin"), ElementsAre("b.begin:a"));
}

TEST_F(Contacts, NoContactsWhilePaused) {
  Entity* a = Box("a", {0, 0});
  Rec(a, "a");
  Box("b", {0, 0});
  // With time scale 0 no step runs, so even boxes on the same spot report nothing.
  Time::SetTimeScale(0);
  Frames(5);
  EXPECT_TRUE(Only("a.begin").empty());
}

// A pile of colliders on one spot would make a contact of every pair (before, 5000 of them took a third of a
// second a frame and a gigabyte): the contacts stop at the limit, and the pairs past it touch nothing until
// there is room again, as the pile thins.
TEST_F(Contacts, APileOfOverlappingCollidersMakesAtMostTheLimitOfContacts) {
  constexpr std::size_t LIMIT = PhysicsWorld::MAX_CONTACTS;
  std::vector<Entity*> pile;
  for (int i = 0; i < 100; ++i) pile.push_back(Box("p", {0, 0}));  // 4950 pairs
  // This pair is made after the pile and far from it, to show that a contact elsewhere is still
  // reported, and only once, although the pile alone fills the limit.
  Box("apart", {50, 0});
  Rec(Box("near", {50.5f, 0}), "near");
  Frames(1);
  EXPECT_EQ(W().Physics().ContactCount(), LIMIT);
  for (int i = 0; i < 20; ++i) Entity::Destroy(pile[static_cast<std::size_t>(i)]);  // 80 left: 3160 pairs
  Frames(2);
  // 80 * 79 / 2 = 3160 pairs remain in the pile, plus the one between "apart" and "near". The
  // count is exact only while the limit is at least 3161.
  EXPECT_EQ(W().Physics().ContactCount(), 3160u + 1);
  EXPECT_THAT(Only("near.begin"), ElementsAre("near.begin:apart"));
}

class Queries : public Contacts {};

TEST_F(Queries, RayCastSortsByDistanceCapsAndCountsAStartInsideAsZero) {
  // Created out of distance order, so the sorting shows. The ray goes up from the origin: it
  // starts inside "start", enters "near" at y = 2 - 0.5 = 1.5 and "far" at 3. "off" lies in its
  // way but is inactive.
  Box("start", {0, 0});
  Box("far", {0, 3.5f});
  Box("near", {0, 2});
  Entity* off = Box("off", {0, 1});
  off->SetActive(false);
  RayHit hits[8];
  const int n = W().Physics().RaycastAll({0, 0}, {0, 1}, 4.0f, hits, 8);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(hits[0].collider->GetEntity()->name, "start");
  EXPECT_FLOAT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[1].collider->GetEntity()->name, "near");
  EXPECT_FLOAT_EQ(hits[1].distance, 1.5f);
  EXPECT_EQ(hits[2].collider->GetEntity()->name, "far");
  EXPECT_EQ(W().Physics().RaycastAll({0, 0}, {0, 1}, 4.0f, hits, 2), 2);
  EXPECT_EQ(W().Physics().RaycastAll({0, 0}, {0, 1}, 1.0f, hits, 8), 1);  // the length limits it
  RayHit one;
  // This start point is inside the inactive "off", which would be hit at distance 0 if it counted.
  ASSERT_TRUE(W().Physics().Raycast({0, 1.2f}, {0, 1}, 4.0f, one));
  EXPECT_EQ(one.collider->GetEntity()->name, "near");
}

TEST_F(Queries, RayCastHitsCircles) {
  Entity* c = W().CreateEntity("c");
  c->transform.SetPosition({2, 0});
  c->AddComponent<CircleCollider>()->radius = 0.5f;
  RayHit hit;
  ASSERT_TRUE(W().Physics().Raycast({0, 0}, {1, 0}, 5, hit));
  // The circle's near edge is at 2 - 0.5 = 1.5.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-5);
  EXPECT_FALSE(W().Physics().Raycast({0, 0}, {-1, 0}, 5, hit));
}

TEST_F(Queries, OverlapsInCreationOrderWithACap) {
  // The boxes are 0.1 apart, so all seven lie in reach of the circle and the cap of 5 keeps those
  // made first, b0 to b4. All seven also cover the point (0.2, 0.4), where the oldest wins.
  for (int i = 0; i < 7; ++i) Box("b" + std::to_string(i), {static_cast<float>(i) * 0.1f, 0});
  Collider* found[8];
  const int n = W().Physics().OverlapCircle({0, 0}, 1, found, 5);
  ASSERT_EQ(n, 5);
  for (int i = 0; i < n; ++i) EXPECT_EQ(found[i]->GetEntity()->name, "b" + std::to_string(i));
  EXPECT_EQ(W().Physics().OverlapPoint({0.2f, 0.4f})->GetEntity()->name, "b0");
  EXPECT_EQ(W().Physics().OverlapPoint({9, 9}), nullptr);
}

TEST_F(Queries, BoundsThatShareAnEdgeOverlapOrTouch) {
  Entity* a = Box("a", {0, 0});
  Entity* b = Box("b", {1, 0});
  const Bounds ba = a->GetComponent<Collider>()->GetBounds();
  const Bounds bb = b->GetComponent<Collider>()->GetBounds();
  // One box ends at x = 0.5, where the other begins; a shared edge is enough.
  EXPECT_TRUE(ba.OverlapsOrTouches(bb));
  b->transform.SetPosition({1.01f, 0});
  // The bounds of b are fetched again because bb is a copy from before the move.
  EXPECT_FALSE(ba.OverlapsOrTouches(b->GetComponent<Collider>()->GetBounds()));
}

}  // namespace
}  // namespace borvak::testing
