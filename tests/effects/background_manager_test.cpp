#include "effects/background_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../level/level_fixture.h"
#include "effects/background.h"

namespace borvak::level_test {
namespace {

class BackgroundManagerTest : public LevelTest {
 protected:
  // A scrolling tile; 0.3 units a step at the default step length.
  static Background* Tile(const std::string& name, float y, float create = -5, float next = 15, float del = -20) {
    Entity* e = Make(name, "Stationary");
    e->transform.SetPosition({1, y, 0});
    auto* bg = e->AddComponent<Background>();
    bg->speed = 15;
    bg->createPosition = create;
    bg->newPosition = next;
    bg->deletePosition = del;
    return bg;
  }
  static BackgroundManager* Manager(const std::vector<Entity*>& sources, int pregen = 1) {
    Entity* e = Make("Backgrounds");
    e->SetActive(false);  // fields in place before the creation hook, as a scene loads them
    auto* m = e->AddComponent<BackgroundManager>();
    for (Entity* s : sources) m->backgrounds.push_back(s);
    m->pregenNum = pregen;
    e->SetActive(true);
    return m;
  }
  static std::vector<Entity*> Live(const BackgroundManager& m, const std::string& kind) {
    std::vector<Entity*> out;
    if (const auto* stock = m.Stored(kind))
      for (const Ref<Entity>& r : *stock) out.push_back(r.Get());
    return out;
  }
};

TEST_F(BackgroundManagerTest, OnCreationStocksInactiveCopiesUnderDynamicAndTheFirstManagerStays) {
  Entity* dynamic = Make("_Dynamic");
  Entity* water = Tile("Water", 0)->GetEntity();
  Entity* bank = Tile("Bank", 0)->GetEntity();
  BackgroundManager* m = Manager({water, bank}, 2);
  EXPECT_EQ(BackgroundManager::instance(), m);
  for (const char* kind : {"Water", "Bank"}) {
    const auto stock = Live(*m, kind);
    ASSERT_EQ(stock.size(), 3u) << kind;
    EXPECT_EQ(stock[0]->name, kind);
    EXPECT_TRUE(stock[0]->ActiveSelf());  // the source tile itself stays where the scene put it
    for (std::size_t i = 1; i < stock.size(); ++i) {
      EXPECT_EQ(stock[i]->name, std::string(kind) + "(Clone)");
      EXPECT_FALSE(stock[i]->ActiveSelf());
      EXPECT_EQ(stock[i]->Parent(), dynamic);
      EXPECT_TRUE(stock[i]->GetComponent<Background>());
    }
  }
  BackgroundManager* second = Manager({water});
  EXPECT_EQ(BackgroundManager::instance(), m);
  EXPECT_TRUE(second->GetEntity()->IsDestroyed());
}

TEST_F(BackgroundManagerTest, NamesAreKeysFoundInsideTileNamesSoSourceNamesMustNotContainEachOther) {
  Entity* water = Tile("Water", 0)->GetEntity();
  Entity* edge = Tile("WaterEdge", 0)->GetEntity();
  Entity* bank = Tile("Bank", 0)->GetEntity();
  BackgroundManager* m = Manager({water, edge, bank});
  struct Case {
    const char* raw;
    const char* key;
  } cases[] = {
      {"Water", "Water"},
      {"Bank(Clone)", "Bank"},
      {"Bank(Clone)(Clone)", "Bank"},
      {"WaterEdge(Clone)", "Water"},  // the clash: the first listed source whose name occurs wins
      {"Sky", "None"},
      {"", "None"},
  };
  for (const Case& c : cases) EXPECT_EQ(m->SanitizeName(c.raw), c.key) << c.raw;

  const std::size_t before = World::Get().EntityCount();
  m->NewBackground("Sky", {0, 50});
  EXPECT_EQ(World::Get().EntityCount(), before);
  for (const char* kind : {"Water", "WaterEdge", "Bank"})
    for (Entity* e : Live(*m, kind))
      if (e->name != kind) {
        EXPECT_FALSE(e->ActiveSelf()) << e->name;
      }
}

TEST_F(BackgroundManagerTest, AnEmptyStockMakesOneMoreCopyAndKeepsIt) {
  Make("_Dynamic");
  Background* source = Tile("Water", 0);
  source->createPosition = -1000;  // stays put for this test: only the manager places tiles
  source->speed = 0;
  BackgroundManager* m = Manager({source->GetEntity()}, 1);
  m->NewBackground("Water", {0, 20});     // the pregenerated copy
  m->NewBackground("Water(Clone)", {0, 40});  // all in use: a third, made on demand
  auto stock = Live(*m, "Water");
  ASSERT_EQ(stock.size(), 3u);
  for (Entity* e : stock) EXPECT_TRUE(e->ActiveSelf());
  EXPECT_EQ(stock[1]->transform.Position(), Vec3(0, 20, 0));
  EXPECT_EQ(stock[2]->transform.Position(), Vec3(0, 40, 0));
  EXPECT_EQ(stock[2]->Parent(), nullptr);  // not filed under "_Dynamic"
  EXPECT_TRUE(stock[2]->GetComponent<Background>()->IsMoving());

  m->RecycleBackground("Water", stock[2]);
  EXPECT_FALSE(stock[2]->ActiveSelf());
  stock[2]->GetComponent<Background>()->SetActive(false);
  m->NewBackground("Water", {0, 60});
  EXPECT_EQ(Live(*m, "Water").size(), 3u);  // reused, not a fourth
  EXPECT_TRUE(stock[2]->ActiveSelf());
  EXPECT_EQ(stock[2]->transform.Position(), Vec3(0, 60, 0));
  EXPECT_TRUE(stock[2]->GetComponent<Background>()->IsMoving());  // set moving again
}

TEST_F(BackgroundManagerTest, ScrollingTilesPlaceSuccessorsFromTheStockAndHandThemselvesBack) {
  Background* source = Tile("Water", 0);
  BackgroundManager* m = Manager({source->GetEntity()}, 1);
  Entity* src = source->GetEntity();
  Entity* copy = Live(*m, "Water")[1];
  const std::size_t entities = World::Get().EntityCount();

  // The successor comes in the first step past the create line, at the same spacing as ever.
  float y = 0;
  for (int i = 0; i < 100 && !copy->ActiveSelf(); ++i) {
    y = src->transform.Position().y;
    Step();
  }
  ASSERT_TRUE(copy->ActiveSelf());
  const float at = src->transform.Position().y;
  EXPECT_LT(at, -5);
  EXPECT_GE(y, -5);
  EXPECT_NEAR(copy->transform.Position().y, 15 + (at + 5), 1e-4f);
  EXPECT_EQ(copy->transform.Position().x, 1);
  EXPECT_TRUE(source->NewTileSpawned());

  // Handed back (deactivated, not destroyed) in the first step past the delete line.
  for (int i = 0; i < 200 && src->ActiveSelf(); ++i) {
    y = src->transform.Position().y;
    Step();
  }
  ASSERT_FALSE(src->ActiveSelf());
  EXPECT_FALSE(src->IsDestroyed());
  EXPECT_LT(src->transform.Position().y, -20);
  EXPECT_GE(y, -20);
  EXPECT_FALSE(source->NewTileSpawned());

  // The copy's successor is the source tile again, and nothing new was made.
  for (int i = 0; i < 200 && !src->ActiveSelf(); ++i) Step();
  ASSERT_TRUE(src->ActiveSelf());
  EXPECT_NEAR(src->transform.Position().y - copy->transform.Position().y, 20, 1e-3f);
  EXPECT_EQ(World::Get().EntityCount(), entities);
  EXPECT_EQ(Live(*m, "Water").size(), 2u);
}

TEST_F(BackgroundManagerTest, WithoutAManagerTheSuccessorComesFromTheTemplateUnderTheForcedParent) {
  Entity* holder = Make("Holder");
  Background* tile = Tile("Water", -4.9f);
  tile->forceParent = holder;
  tile->background = Template("water_tile", {{"components", {{{"type", "StationaryObject"}, {"speed", 0}}}}});
  Step();
  ASSERT_EQ(holder->Children().size(), 1u);
  Entity* next = holder->Children()[0];
  EXPECT_EQ(next->name, "water_tile(Clone)");
  EXPECT_NEAR(next->transform.Position().y, 15 + (tile->GetTransform().Position().y + 5), 1e-4f);
}

TEST_F(BackgroundManagerTest, DisableDuringStartAnimationHoldsTheTileWhileTheLevelPansIn) {
  for (const bool disable : {true, false}) {
    SetUp();
    GameManager* gm = MakeLevel(-1000);  // no player: the start animation never ends
    Background* tile = Tile("Water", -6);  // already past its create line
    tile->disableDuringRSD = disable;
    tile->background = Template("water_tile");
    Step();
    ASSERT_TRUE(gm->IsRSDSequence());
    EXPECT_EQ(Entity::Find("water_tile(Clone)") != nullptr, !disable) << disable;
    EXPECT_EQ(tile->NewTileSpawned(), !disable);
    TearDown();
  }
}

}  // namespace
}  // namespace borvak::level_test
