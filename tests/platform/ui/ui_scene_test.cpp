/*
 * Checks that a button's click bindings can come from scene data. Each test writes a small scene
 * with the given bindings to a temporary directory and loads it. One test then taps the button and
 * reads the calls noted by a probe component. The other expects the load itself to fail, since a
 * binding that cannot run is found there and not at the tap.
 */
#include "process_temp_dir.h"
#include <filesystem>
#include <fstream>

#include "platform/assets.h"
#include "ui_fixture.h"

namespace borvak::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class UiSceneProbe : public Component {
 public:
  std::vector<std::string> calls;
  void Hit() { calls.push_back("hit"); }
  void Count(int n) { calls.push_back("count:" + std::to_string(n)); }
};

class UiSceneTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Screen::SetSize(540, 960);
    // The scene names the probe and its operations as strings, so they must be registered before a
    // load.
    Registry::Get().Component<UiSceneProbe>("UiSceneProbe").Op("Hit", &UiSceneProbe::Hit).Op("Count", &UiSceneProbe::Count);
    _dir = std::filesystem::path(::borvak_test::ProcessTempDir()) / "borvak_ui_scene";
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir / "scenes");
  }
  // Puts the bindings into the scene as raw JSON. The temporary stream closes at the end of its
  // statement, so the file is complete before LoadScene reads it.
  SceneLoadResult Load(const std::string& onClick) {
    const auto file = _dir / "scenes" / "menu.json";
    std::ofstream(file) << R"({"entities": [
      {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
      {"name": "Target", "components": [{"type": "UiRect"}, {"type": "UiSceneProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [
          {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "anchoredPosition": [100, 200], "sizeDelta": [120, 60]},
          {"type": "UiImage", "color": "#336699"},
          {"type": "Button", "onClick": )" + onClick + R"(}]}]}]})";
    return W().LoadScene(file.string());
  }
  std::filesystem::path _dir;
};

TEST_F(UiSceneTest, AButtonFromSceneDataRunsItsBindingsWhenTappedByName) {
  // The first binding names just the entity, so its components are searched for Count; the second
  // picks the component after the #.
  auto r = Load(R"([{"target": "Target", "operation": "Count", "argument": 4},
                    {"target": "Target#UiSceneProbe", "operation": "Hit"}])");
  ASSERT_TRUE(r.ok) << r.error;
  Vec2 at;
  ASSERT_TRUE(EventSystem::FindElementCentre("Go", at));
  // The centre of the button: 100 + 120 / 2 and 200 + 60 / 2.
  EXPECT_EQ(at, Vec2(160, 230));
  Input::Push({0, TouchPhase::BEGAN, at});
  Frames(1);
  Input::Push({0, TouchPhase::ENDED, at});
  Frames(1);
  EXPECT_THAT(W().Find("Target")->GetComponent<UiSceneProbe>()->calls, ElementsAre("count:4", "hit"));
}

TEST_F(UiSceneTest, ABindingTheTargetCannotRunFailsTheLoadNamingTheField) {
  struct Case {
    const char* onClick;
    const char* message;
  };
  // UiSceneProbe on the same entity has Hit, yet the second case fails: a target with # is not
  // searched beyond the named component.
  const Case cases[] = {
      {R"([{"target": "Target", "operation": "Nope"}])", "no operation 'Nope' on any component of entity 'Target'"},
      {R"([{"target": "Target#UiRect", "operation": "Hit"}])", "no operation 'Hit' on UiRect"},
      {R"([{"target": "Target", "operation": "Count", "argument": "four"}])", "takes a whole number"},
      {R"([{"target": "Nobody", "operation": "Hit"}])", "no entity 'Nobody'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onClick);
    auto r = Load(c.onClick);
    ASSERT_FALSE(r.ok);
    EXPECT_THAT(r.error, HasSubstr("menu.json"));
    EXPECT_THAT(r.error, HasSubstr("Go"));
    EXPECT_THAT(r.error, HasSubstr("component 'Button'"));
    EXPECT_THAT(r.error, HasSubstr("onClick[0]"));
    EXPECT_THAT(r.error, HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace borvak::testing
