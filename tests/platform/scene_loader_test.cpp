/*
 * Tests how scene and template JSON becomes live entities, and how bad input is reported. The
 * Loader fixture registers two test components, points the asset root at an emptied temporary
 * directory and writes JSON there; the tests then load it through the world, so reading, parsing
 * and building are exercised together. Results are judged by the entities found, by fragments of
 * the error text and by the log that component hooks append to. That log keeps growing within a
 * test, so a test that compares phases clears it in between.
 */
#include "process_temp_dir.h"
#include <filesystem>
#include <functional>
#include <fstream>

#include "core/time_manager.h"
#include "platform/assets.h"
#include "platform/entity_template.h"
#include "platform/json_file.h"
#include "platform/scene_builder.h"
#include "world_fixture.h"

namespace borvak::testing {
namespace {

// A component with one field of every kind the loader reads.
class Fields : public Component {
 public:
  // The loader takes the names registered in SetUp for this type, not the enumerators themselves.
  enum class Mode { OFF, ON };
  bool flag = false;
  int count = 7;  // stays when the file leaves it out
  unsigned u = 0;
  unsigned long long big = 0;
  float speed = 0;
  char letter = 'a';
  std::string text;
  Mode mode = Mode::OFF;
  Vec2 v2;
  Vec3 v3;
  Color colour;
  std::vector<int> numbers;
  std::vector<TimeSettings> settings;
  TimeSettings one;
  // Written in JSON as an entity path such as "other/child", and turned into a pointer by the
  // loader.
  Ref<Entity> target;
  // Also written as an entity path, but the entity found must carry a Recorder, otherwise the load
  // fails.
  Ref<Recorder> recorder;
  AssetRef<EntityTemplate> tpl;
  int lanes = 3;   // 3, 5 or 7
  float rate = 1;  // above 0, at most 10
};

// Logs its preparation with the hooks that follow it.
class Sleeper : public Component {
 public:
  // Filled from JSON before OnPrepare runs; otherwise the logged entries would lack their prefix.
  std::string id;
  void OnPrepare() override { Log().push_back(id + ".prepare"); }
  void OnCreate() override { Log().push_back(id + ".create"); }
  void OnEnable() override { Log().push_back(id + ".enable"); }
  void OnFirstFrame() override { Log().push_back(id + ".first"); }
};

// Gives each test an emptied asset directory with one template in it, "crate", and the registered
// component types. Tests add files with Write and run a scene with Load.
class Loader : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The type name and the value names given here are the ones that appear in the error "'MAYBE'
    // is not a Mode (one of: OFF, ON)".
    Registry::Get().Enum<Fields::Mode>("Mode", {{"OFF", Fields::Mode::OFF}, {"ON", Fields::Mode::ON}});
    Registry::Get()
        .Component<Fields>("Fields")
        .Field("flag", &Fields::flag)
        .Field("count", &Fields::count)
        .Field("u", &Fields::u)
        .Field("big", &Fields::big)
        .Field("speed", &Fields::speed)
        .Field("letter", &Fields::letter)
        .Field("text", &Fields::text)
        .Field("mode", &Fields::mode)
        .Field("v2", &Fields::v2)
        .Field("v3", &Fields::v3)
        .Field("colour", &Fields::colour)
        .Field("numbers", &Fields::numbers)
        .Field("settings", &Fields::settings)
        .Field("one", &Fields::one)
        .Field("target", &Fields::target)
        .Field("recorder", &Fields::recorder)
        .Field("tpl", &Fields::tpl)
        .Field("lanes", &Fields::lanes, OneOf({3, 5, 7}))
        .Field("rate", &Fields::rate, AboveAtMost(0.0f, 10.0f))
        .Check([](const Fields& f, LoadContext& ctx) {
          // A rule over two fields, which a bound on one field can't express. With flag up, count
          // 10 passes and 11 is reported under "count"; with flag down, 11 is accepted.
          return !f.flag || f.count <= 10 || ctx.FailField("count", "more than 10 while the flag is up");
        });
    Registry::Get().Component<Sleeper>("Sleeper").Field("id", &Sleeper::id);
    _dir = std::filesystem::path(::borvak_test::ProcessTempDir()) / "borvak_loader";
    // The path is the same for every test in this process, so templates left by an earlier test
    // must go before the directories are made again.
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir / "templates");
    std::filesystem::create_directories(_dir / "scenes");
    // From here on a template name such as "crate" is looked up as templates/crate.json below this
    // directory.
    Assets::SetRoot(_dir);
    // The crate has a rotation other than 0, a tag and a child with a Recorder, so later tests can
    // tell whether each of these reached an instance.
    Write("templates/crate.json",
          R"({"name": "crate", "tag": "Rock", "rotation": 30, "components": [{"type": "BoxCollider"}],
              "children": [{"name": "lid", "components": [{"type": "Recorder", "id": "lid"}]}]})");
  }
  void TearDown() override {
    // The asset root is set through a static call and outlives the fixture, so it is put back for
    // tests that need the real assets.
    Assets::SetRoot(BORVAK_ASSET_DIR);
    WorldTest::TearDown();
  }
  // Writes a file below the test directory, replacing one of the same name, and returns its full
  // path. The parent directory must already exist, because ofstream doesn't create it.
  std::string Write(const std::string& rel, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // text is complete on disk before anyone loads it.
    std::ofstream(_dir / rel) << text;
    return (_dir / rel).string();
  }
  // Each call overwrites the same scene file, which is why the expected messages begin with
  // "s.json" whatever the test.
  SceneLoadResult Load(const std::string& text) { return W().LoadScene(Write("scenes/s.json", text)); }
  std::filesystem::path _dir;
};

// One scene sets nearly every field kind, and leaves out count and the scale in settings to show
// that defaults stay. The target and recorder paths name an entity written after the holder, so
// references can only be resolved once the later entities exist.
TEST_F(Loader, ReadsEveryFieldKindAndKeepsDefaults) {
  auto r = Load(R"({"entities": [
    {"name": "holder", "tag": "T", "position": [1, 2], "scale": [2, 3], "components": [
      {"type": "Fields", "flag": true, "u": 4, "big": 18446744073709551615, "speed": 2.5, "letter": "x",
       "text": "hi", "mode": "ON", "v2": [1, 2], "v3": [1, 2, 3], "colour": "#FF000080", "numbers": [1, 2, 3],
       "settings": [{"mode": "TIMED", "time": 0.5}], "one": {"mode": 2, "offset": 0.1},
       "target": "other/child", "recorder": "other", "tpl": "crate"}]},
    {"name": "other", "active": false, "components": [{"type": "Recorder", "id": "o", "enabled": false}],
     "children": [{"name": "child"}]}]})");
  ASSERT_TRUE(r.ok) << r.error;
  Entity* holder = W().Find("holder");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->tag, "T");
  // Two numbers were given for the scale, so z stays 1.
  EXPECT_EQ(holder->transform.LocalScale(), Vec3(2, 3, 1));
  auto* f = holder->GetComponent<Fields>();
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->count, 7);
  // This is 2^64 - 1, which a double can't hold exactly, so the check fails if the number passes
  // through one on its way in.
  EXPECT_EQ(f->big, 18446744073709551615ull);
  EXPECT_EQ(f->letter, 'x');
  EXPECT_EQ(f->mode, Fields::Mode::ON);
  EXPECT_EQ(f->v3, Vec3(1, 2, 3));
  // The last pair of hex digits is alpha: 0x80 is 128, about 0.502 of full.
  EXPECT_NEAR(f->colour.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(f->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(f->settings.size(), 1u);
  EXPECT_EQ(f->settings[0].mode, DilationMode::TIMED);
  EXPECT_FLOAT_EQ(f->settings[0].scale, 0.25f);  // left out: the record's own default
  // The scene gives this mode as the number 2, while the settings list gives its mode by name;
  // both forms are read.
  EXPECT_EQ(f->one.mode, DilationMode::OFFSET);
  EXPECT_EQ(f->target->name, "child");
  ASSERT_TRUE(f->recorder);
  // The path leads to an inactive entity with a disabled component, so resolving a reference must
  // not skip either.
  EXPECT_FALSE(f->recorder->Enabled());
  ASSERT_TRUE(f->tpl);
  EXPECT_EQ(f->tpl->name, "crate");
}

// Each case breaks one rule in an otherwise small scene. The cases share one world, so the entity
// count after each failure also shows that the next case starts empty.
TEST_F(Loader, ErrorsNameFileEntityComponentAndField) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"{\"entities\": [\n  {\"name\": \"a\",}\n]}", "s.json:2:16: not valid JSON"},
      {R"({"entities": {}})", "'entities' must be a list"},
      {R"({"entities": [], "extra": 1})", "unknown key 'extra'"},
      {R"({"entities": [{"name": "a", "colour": 1}]})", "entity 'a', unknown key 'colour'"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Nope"}]}]})",
       "entity 'a', component 'Nope', unknown component type 'Nope'"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "sped": 1}]}]})",
       "entity 'a', component 'Fields', field 'sped', 'Fields' has no field 'sped'"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "speed": "fast"}]}]})",
       "field 'speed', expected a number, got a string"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "count": 1.5}]}]})",
       "field 'count', expected a whole number"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "u": -1}]}]})", "field 'u', expected a number of 0 or more"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "mode": "MAYBE"}]}]})",
       "'MAYBE' is not a Mode (one of: OFF, ON)"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "numbers": [1, "x"]}]}]})",
       "field 'numbers[1]', expected a whole number"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "settings": [{"mode": "TIMED", "tim": 1}]}]}]})",
       "field 'settings[0].tim', TimeSettings has no field 'tim'"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "target": "ghost"}]}]})",
       "field 'target', no entity 'ghost'"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "recorder": "a"}]}]})",
       "field 'recorder', entity 'a' has no Recorder"},
      {R"({"entities": [{"name": "x"}, {"name": "x"}, {"name": "a", "components": [{"type": "Fields", "target": "x"}]}]})",
       "more than one entity is at 'x'"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "tpl": "missing"}]}]})",
       "missing.json: cannot open the file"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "colour": "#GG0000"}]}]})",
       "expected hexadecimal digits"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "speed": 1e39}]}]})",
       "field 'speed', 1e+39 is beyond the range of a float"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "v2": [0, -4e38]}]}]})",
       "field 'v2', -4e+38 is beyond the range of a float"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "lanes": 4}]}]})",
       "component 'Fields', field 'lanes', 4 is out of bounds: it must be 3, 5 or 7"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "rate": 0}]}]})",
       "field 'rate', 0 is out of bounds: it must be above 0 and at most 10"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "rate": 10.5}]}]})",
       "field 'rate', 10.5 is out of bounds"},
      {R"({"entities": [{"name": "a", "components": [{"type": "Fields", "flag": true, "count": 11}]}]})",
       "component 'Fields', field 'count', more than 10 while the flag is up"},
  };
  for (const Case& c : cases) {
    auto r = Load(c.text);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << "got: " << r.error << "\nwanted: " << c.expected;
    EXPECT_EQ(W().EntityCount(), 0u) << "a failed load leaves nothing behind: " << c.text;
  }
}

// A fault inside a template is reported against the template's own file, although the scene is
// what was being loaded.
TEST_F(Loader, BrokenTemplateFailsWhereItIsNamed) {
  Write("templates/bad.json", R"({"name": "bad", "components": [{"type": "BoxCollider", "size": 3}]})");
  auto r = Load(R"({"entities": [{"template": "bad"}]})");
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.error.find("bad.json: entity 'bad', component 'BoxCollider', field 'size'"), std::string::npos) << r.error;
  // This template contains itself, so building it would never end unless the loader notices; the
  // test needs a failed load that mentions the name.
  Write("templates/loop.json", R"({"name": "loop", "children": [{"template": "loop"}]})");
  r = Load(R"({"entities": [{"template": "loop"}]})");
  ASSERT_FALSE(r.ok);
  EXPECT_NE(r.error.find("loop"), std::string::npos) << r.error;
}

// A template instance changes its copy only: fields of the template's components, entity keys, added
// components; references inside the overrides resolve in the copy; the next instance is the template as written.
TEST_F(Loader, TemplateOverridesChangeOnlyTheirCopy) {
  // The root's target is written as "panel/a", a path from the template's own root name. Override
  // paths use the same root name even though the instances are called p and q.
  Write("templates/panel.json",
        R"({"name": "panel", "components": [{"type": "Fields", "count": 3, "text": "base", "target": "panel/a"}],
            "children": [{"name": "a", "components": [{"type": "Fields", "count": 1}]},
                         {"name": "b", "components": [{"type": "Fields", "count": 2}]}]})");
  auto r = Load(R"({"entities": [
    {"template": "panel", "name": "p", "position": [5, 0], "overrides": {
      "panel#Fields": {"text": "over", "target": "panel/b"},
      "panel/*#Fields": {"speed": 2, "enabled": false},
      "panel/a": {"position": [1, 2], "tag": "T", "components": [{"type": "Recorder", "id": "added"}]}}},
    {"template": "panel", "name": "q"}]})");
  ASSERT_TRUE(r.ok) << r.error;
  Entity* p = W().Find("p");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->transform.LocalPosition(), Vec3(5, 0, 0));  // the instance's own keys still apply
  const auto* root = p->GetComponent<Fields>();
  EXPECT_EQ(root->text, "over");
  EXPECT_EQ(root->count, 3);  // left out of the override: the template's value
  // The override said "panel/b", which must lead to the b under p, not to the b of the template or
  // of q.
  EXPECT_EQ(root->target.Get(), p->FindChild("b"));
  EXPECT_EQ(root->speed, 0);  // "*" is one step: the children, not the root
  Entity* a = p->FindChild("a");
  for (Entity* child : {a, p->FindChild("b")}) {
    EXPECT_EQ(child->GetComponent<Fields>()->speed, 2) << child->name;
    EXPECT_FALSE(child->GetComponent<Fields>()->Enabled()) << child->name;
  }
  EXPECT_EQ(a->transform.LocalPosition(), Vec3(1, 2, 0));
  EXPECT_EQ(a->tag, "T");
  // The component added by the override comes after the one the template already had.
  ASSERT_EQ(a->Components().size(), 2u);
  EXPECT_EQ(a->Components()[1]->TypeName(), "Recorder");
  // No frame has run yet, so the added component has only been created and enabled.
  EXPECT_THAT(Only("added."), ::testing::ElementsAre("added.create", "added.enable"));

  // The second instance comes from the same template after p was changed; text, target, speed and
  // the number of components must all be as the template has them.
  const Entity* q = W().Find("q");
  EXPECT_EQ(q->GetComponent<Fields>()->text, "base");
  EXPECT_EQ(q->GetComponent<Fields>()->target.Get(), q->FindChild("a"));
  EXPECT_EQ(q->FindChild("a")->GetComponent<Fields>()->speed, 0);
  EXPECT_EQ(q->FindChild("a")->Components().size(), 1u);
}

TEST_F(Loader, TemplateOverrideErrorsNameTheFileTheInstanceAndTheOverride) {
  // Two children share the name "a" on purpose: that makes "panel/a" ambiguous for one of the
  // cases below.
  Write("templates/panel.json",
        R"({"name": "panel", "components": [{"type": "Fields"}], "children": [{"name": "a"}, {"name": "a"}]})");
  // The faulty override sits in a template here, not in the scene, for the last check of this
  // test.
  Write("templates/outer.json",
        R"({"name": "outer", "children": [{"template": "panel", "overrides": {"panel#Fields": {"count": "x"}}}]})");
  struct Case {
    const char* overrides;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"panel/zz#Fields": {}})", "entity 'p', override 'panel/zz#Fields', the template 'panel' has no entity 'panel/zz'"},
      {R"({"zz/*": {}})", "the template 'panel' has no entity 'zz/*' (override paths are the template's own, from its root 'panel')"},
      {R"({"panel/a": {}})", "more than one entity of the template is at 'panel/a'"},
      {R"({"panel#Recorder": {}})", "override 'panel#Recorder', the template's entity 'panel' has no Recorder"},
      {R"({"panel#Nope": {}})", "there is no component type 'Nope'"},
      {R"({"panel#Fields": {"sped": 1}})", "entity 'p', override 'panel#Fields', field 'sped', 'Fields' has no field 'sped'"},
      {R"({"panel#Fields": {"count": "x"}})", "override 'panel#Fields', field 'count', expected a whole number"},
      {R"({"panel#Fields": {"enabled": 1}})", "field 'enabled', expected true or false"},
      {R"({"panel#Fields": {"target": "p"}})", "field 'target', no entity 'p' in template 'panel'"},
      {R"({"panel#Fields": {"type": "Fields"}})", "an override of its fields has no \"type\""},
      {R"({"panel#Fields": 3})", "an override is an object, got a whole number"},
      {R"({"panel": {"name": "x"}})", "override 'panel', unknown key 'name' (an override of an entity has:"},
      {R"({"panel": {"components": [{"type": "Nope"}]}})", "override 'panel', component 'Nope', unknown component type"},
      {R"({"panel": {"components": [{"type": "Fields", "sped": 1}]}})",
       "override 'panel', component 'Fields', field 'sped', 'Fields' has no field 'sped'"},
      {R"([])", "entity 'p', 'overrides' must be an object"},
  };
  for (const Case& c : cases) {
    // The override text is spliced in unquoted as the value of "overrides", which lets a case
    // supply something other than an object, such as the empty list.
    auto r = Load(std::string(R"({"entities": [{"template": "panel", "name": "p", "overrides": )") + c.overrides + "}]}");
    EXPECT_FALSE(r.ok) << c.overrides;
    EXPECT_NE(r.error.find("s.json: "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << "got: " << r.error << "\nwanted: " << c.expected;
    EXPECT_EQ(W().EntityCount(), 0u) << "a failed load leaves nothing behind: " << c.overrides;
  }
  // Without a template there is nothing to override; inside a template, the template's file is named.
  auto r = Load(R"({"entities": [{"name": "x", "overrides": {}}]})");
  // Even an empty overrides object is refused when the entity names no template.
  EXPECT_NE(r.error.find("entity 'x', 'overrides' change a copy of a template"), std::string::npos) << r.error;
  r = Load(R"({"entities": [{"template": "outer"}]})");
  // The scene only names "outer", so the message gives outer.json, where the override is written,
  // and the path outer/panel of the entity it belongs to.
  EXPECT_NE(r.error.find("outer.json: entity 'outer/panel', override 'panel#Fields', field 'count'"), std::string::npos)
      << r.error;
}

// The bounds hold for a template's copy too: an override is read by the same rules, and the rules over several
// fields are checked again once the override has changed one of them.
TEST_F(Loader, OverridesKeepToTheFieldBounds) {
  // Valid as it stands: flag is left out and so false, which allows a count of 11. An override
  // that only raises flag then breaks the rule over both fields.
  Write("templates/ranged.json", R"({"name": "ranged", "components": [{"type": "Fields", "lanes": 5, "count": 11}]})");
  // 7 is one of the permitted lanes; 6 below is not, although it lies between two that are.
  ASSERT_TRUE(Load(R"({"entities": [{"template": "ranged", "overrides": {"ranged#Fields": {"lanes": 7}}}]})").ok);
  auto r = Load(R"({"entities": [{"template": "ranged", "name": "p", "overrides": {"ranged#Fields": {"lanes": 6}}}]})");
  EXPECT_NE(r.error.find("s.json: entity 'p', override 'ranged#Fields', field 'lanes', 6 is out of bounds"), std::string::npos)
      << r.error;
  r = Load(R"({"entities": [{"template": "ranged", "name": "p", "overrides": {"ranged#Fields": {"flag": true}}}]})");
  // The error names count although the override set only flag, because the rule reports under that
  // field.
  EXPECT_NE(r.error.find("override 'ranged#Fields', field 'count', more than 10 while the flag is up"), std::string::npos)
      << r.error;
}

// Returns JSON for a chain of entities in which the innermost one sits at the given depth: depth -
// 1 wrappers around it. A depth of 1 or less gives just the innermost entity. Each wrapper adds
// two JSON levels, an object and its list of children.
std::string Nested(int depth, const std::string& innermost = R"({"name": "L"})") {
  std::string s;
  for (int i = 1; i < depth; ++i) s += R"({"name": "L", "children": [)";
  s += innermost;
  for (int i = 1; i < depth; ++i) s += "]}";
  return s;
}

// Nesting past the limits is an error naming the file (before, a deep enough file overflowed the stack).
TEST_F(Loader, EntitiesNestAtMostSixtyFourDeepAndJsonAtMostTwoHundredFiftySix) {
  // The depths, the messages and the column in the table below are worked out from these two
  // limits, so a changed limit should fail here first.
  ASSERT_EQ(SceneBuilder::MAX_NESTING, 64);
  ASSERT_EQ(JSON_NESTING_LIMIT, 256);
  // At 65 entities the JSON is only 131 levels deep, so the entity limit is what stops it. At 200
  // the JSON limit comes first: the scene's opening takes 14 characters and 2 levels, and 127
  // wrappers of 27 characters take 254 levels more. Level 256 thus ends in column 3443, and the
  // brace in column 3444 is one too many. The column is the same for 100000, since parsing stops
  // there.
  struct Case {
    int depth;
    const char* expected;  // empty: it loads
  } cases[] = {{64, ""},
               {65, "s.json: entity 'L/L/L"},
               {65, "entities nest more than 64 deep"},
               {200, "s.json:1:3444: nested more than 256 deep"},
               {100000, "s.json:1:3444: nested more than 256 deep"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    auto r = Load(R"({"entities": [)" + Nested(c.depth) + "]}");
    // An empty expected text means the load must succeed.
    EXPECT_EQ(r.ok, *c.expected == 0) << r.error;
    // Finding an empty string gives position 0, so this passes for the case that loads.
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
  }
  // Brackets inside strings are text.
  EXPECT_TRUE(Load(R"({"entities": [{"name": ")" + std::string(300, '[') + R"("}]})").ok);

  // A template counts where it is placed: ten deep, it fits at the top and not below 55 others.
  Write("templates/tall.json", Nested(10));
  EXPECT_TRUE(Load(R"({"entities": [{"template": "tall"}]})").ok);
  // The template stands at depth 55, so its ten entities fill depths 55 to 64 and just fit; at
  // depth 56 the last would be at 65.
  EXPECT_TRUE(Load(R"({"entities": [)" + Nested(55, R"({"template": "tall"})") + "]}").ok);
  auto r = Load(R"({"entities": [)" + Nested(56, R"({"template": "tall", "name": "T"})") + "]}");
  EXPECT_NE(r.error.find("s.json: entity 'L/"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("/T', the template 'tall' is 10 entities deep; placed at depth 56 it would nest more than 64 deep"),
            std::string::npos)
      << r.error;
}

// The position passed to Instantiate is in world space and the rotation is optional: left out, the
// template's own is kept.
TEST_F(Loader, InstantiateNamesTheCopyAndKeepsTheTemplateRotation) {
  ASSERT_TRUE(Load(R"({"entities": [{"name": "parent", "position": [10, 0]}]})").ok);
  std::string error;
  auto tpl = Assets::Load<EntityTemplate>("crate", error);
  ASSERT_TRUE(tpl) << error;
  Entity* a = W().Instantiate(*tpl, {1, 2, 0});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name, "crate(Clone)");
  EXPECT_FLOAT_EQ(a->transform.Rotation(), 30);
  // Checked before the second instance is made, because its lid would log the same two entries
  // again.
  EXPECT_THAT(Only("lid."), ::testing::ElementsAre("lid.create", "lid.enable"));
  // An explicit rotation of 0 replaces the template's 30. The parent is at x = 10, so world x = 11
  // becomes local x = 1.
  Entity* b = W().Instantiate(*tpl, {11, 0, 0}, 0.0f, W().Find("parent"));
  EXPECT_EQ(b->Parent(), W().Find("parent"));
  EXPECT_EQ(b->transform.LocalPosition(), Vec3(1, 0, 0));
  EXPECT_FLOAT_EQ(b->transform.Rotation(), 0);
  std::vector<Entity*> rocks;
  W().FindAllWithTag("Rock", rocks);
  // Both copies carry the template's tag, the one at the top level and the one under a parent.
  EXPECT_EQ(rocks.size(), 2u);
}

// A loaded template is built once and copied at every instance; the copy must be what building its file
// again would give, reference by reference, and start as fresh as that.
TEST_F(Loader, InstancesOfALoadedTemplateMatchOnesBuiltFromItsFile) {
  // The rig gathers what copying could get wrong: references into its own tree, a disabled
  // component, an inactive child, a nested template and a flag on the root.
  const std::string file = Write("templates/rig.json", R"({"name": "rig", "tag": "Rig", "rotation": 15, "scale": [2, 1],
      "position": [4, 5], "survives": true,
      "components": [{"type": "Fields", "text": "x", "numbers": [4, 5], "settings": [{"mode": "TIMED"}],
                      "one": {"mode": 2}, "target": "rig/arm/hand", "recorder": "rig/arm", "tpl": "crate"},
                     {"type": "Recorder", "id": "root"}],
      "children": [{"name": "arm", "position": [0, 1], "components": [{"type": "Recorder", "id": "arm", "enabled": false}],
                    "children": [{"name": "hand", "active": false, "tag": "Hand"}]},
                   {"template": "crate", "name": "box"}]})");
  std::string error;
  auto loaded = Assets::Load<EntityTemplate>("rig", error);
  ASSERT_TRUE(loaded) << error;
  ASSERT_TRUE(loaded->Prepared());
  // Building the template ahead of time must not run hooks, or its components would act without
  // being in the scene.
  EXPECT_TRUE(Log().empty()) << "the prepared template heard a hook";
  EntityTemplate fromFile;  // the same file with nothing prepared: built from its JSON at every instance
  fromFile.name = loaded->name;
  fromFile.file = file;
  fromFile.root = loaded->root;

  Entity* parent = W().CreateEntity("parent");
  parent->transform.SetPosition({10, 0, 0});
  // Both instances get the same position and parent, so their world transforms can be compared
  // directly.
  Entity* copied = W().Instantiate(*loaded, {1, 2, 0}, std::nullopt, parent);
  // Taken by value, because the log is cleared next and must then hold only the hooks of the
  // instance built from JSON.
  const std::vector<std::string> copiedHooks = Log();
  Log().clear();
  Entity* built = W().Instantiate(fromFile, {1, 2, 0}, std::nullopt, parent);
  ASSERT_TRUE(copied && built);
  EXPECT_EQ(copiedHooks, Log());

  // Entity by entity, in the same order: names, tags, flags, transforms and every field.
  std::function<void(Entity*, Entity*)> same = [&](Entity* a, Entity* b) {
    SCOPED_TRACE(b->name);
    EXPECT_EQ(a->name, b->name);
    EXPECT_EQ(a->tag, b->tag);
    EXPECT_EQ(a->ActiveSelf(), b->ActiveSelf());
    EXPECT_EQ(a->SurvivesSceneLoad(), b->SurvivesSceneLoad());
    EXPECT_EQ(a->transform.Position(), b->transform.Position());
    EXPECT_EQ(a->transform.LocalScale(), b->transform.LocalScale());
    EXPECT_FLOAT_EQ(a->transform.Rotation(), b->transform.Rotation());
    // A failed ASSERT returns only from this call of the lambda. It keeps the loop below from
    // indexing past the shorter list, while the comparison of other branches goes on.
    ASSERT_EQ(a->Components().size(), b->Components().size());
    for (std::size_t i = 0; i < a->Components().size(); ++i) {
      EXPECT_EQ(a->Components()[i]->TypeName(), b->Components()[i]->TypeName());
      EXPECT_EQ(a->Components()[i]->Enabled(), b->Components()[i]->Enabled());
    }
    ASSERT_EQ(a->Children().size(), b->Children().size());
    // Children are paired by index, so a copy that has the right children in another order fails
    // as well.
    for (std::size_t i = 0; i < a->Children().size(); ++i) same(a->Children()[i], b->Children()[i]);
  };
  same(copied, built);
  EXPECT_EQ(copied->name, "rig(Clone)");
  EXPECT_EQ(copied->Parent(), parent);
  EXPECT_TRUE(copied->SurvivesSceneLoad());
  const auto* a = copied->GetComponent<Fields>();
  const auto* b = built->GetComponent<Fields>();
  EXPECT_EQ(a->text, b->text);
  EXPECT_EQ(a->count, b->count);
  EXPECT_EQ(a->numbers, b->numbers);
  ASSERT_EQ(a->settings.size(), 1u);
  EXPECT_EQ(a->settings[0].mode, b->settings[0].mode);
  EXPECT_EQ(a->one.mode, b->one.mode);
  // The asset itself is shared: both instances must hold the same template pointer, unlike the
  // references to entities below.
  EXPECT_EQ(a->tpl.Get(), b->tpl.Get());
  EXPECT_EQ(a->target.Get(), copied->FindChild("arm")->FindChild("hand"));  // into the copy, not the template
  EXPECT_EQ(a->recorder.Get(), copied->FindChild("arm")->GetComponent<Recorder>());

  // Each instance starts from the template, not from the one made before it.
  copied->GetComponent<Fields>()->count = 99;
  // The template has this Recorder disabled; enabling it in the first copy must not show in the
  // next one.
  copied->FindChild("arm")->GetComponent<Recorder>()->SetEnabled(true);
  Entity* again = W().Instantiate(*loaded, {0, 0, 0});
  // The rig's file leaves count out, so a fresh instance has the 7 from the member's initialiser,
  // not the 99 just set.
  EXPECT_EQ(again->GetComponent<Fields>()->count, 7);
  EXPECT_FALSE(again->FindChild("arm")->GetComponent<Recorder>()->Enabled());
}

TEST_F(Loader, SceneHooksRunOnlyAfterTheWholeSceneIsBuilt) {
  // Every object is created and enabled before any first-frame hook, in file order.
  auto r = Load(R"({"entities": [
    {"name": "a", "components": [{"type": "Recorder", "id": "a"}]},
    {"name": "b", "active": false, "components": [{"type": "Recorder", "id": "b"}]},
    {"name": "c", "children": [{"name": "d", "components": [{"type": "Recorder", "id": "d"}]}]}]})");
  ASSERT_TRUE(r.ok) << r.error;
  // The load alone gives the create and enable entries; this frame adds the first-frame hooks and
  // then the frame hooks.
  Frames(1);
  // The inactive b leaves no entry at all.
  EXPECT_THAT(Log(), ::testing::ElementsAre("a.create", "a.enable", "d.create", "d.enable", "a.first", "d.first",
                                            "a.frame", "d.frame"));
}

TEST_F(Loader, EntitiesAsleepAtLoadAreMadeReadyFirstAndWokenAsUsual) {
  // Asleep: inactive itself or under an inactive parent; those are made ready at load, the awake one just
  // before its creation hook; none twice.
  auto r = Load(R"({"entities": [
    {"name": "a", "components": [{"type": "Sleeper", "id": "a"}]},
    {"name": "b", "active": false, "components": [{"type": "Sleeper", "id": "b"}],
     "children": [{"name": "c", "components": [{"type": "Sleeper", "id": "c"}]}]},
    {"name": "d", "children": [{"name": "e", "active": false, "components": [{"type": "Sleeper", "id": "e"}]}]}]})");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_THAT(Log(),
              ::testing::ElementsAre("b.prepare", "c.prepare", "e.prepare", "a.prepare", "a.create", "a.enable"));
  Frames(1);
  // Drops the entries from the load, so a second prepare for b or c would stand out in the list
  // below.
  Log().clear();
  W().Find("b")->SetActive(true);
  // Switching off leaves no entry, as Sleeper has no hook for it. Switching on again gives only
  // another enable: creation happens once.
  W().Find("b")->SetActive(false);
  W().Find("b")->SetActive(true);
  Frames(1);
  // Waking b wakes its child c with it. The first-frame hooks wait for the frame and run once
  // each, although both were enabled twice.
  EXPECT_THAT(Log(), ::testing::ElementsAre("b.create", "b.enable", "c.create", "c.enable", "b.enable", "c.enable",
                                            "b.first", "c.first"));
}

}  // namespace
}  // namespace borvak::testing
