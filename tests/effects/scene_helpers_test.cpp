// The camera's gesture-switched effects, the replacement shader, the reflection texture's shape, the test
// tools and material assets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/input_manager.h"
#include "effects/effect_manager.h"
#include "effects/enable_material.h"
#include "effects/enable_shader.h"
#include "effects/reflection_system.h"
#include "effects/replacement_shader.h"
#include "effects/slider_testing.h"
#include "effects/test_button.h"
#include "effects/test_manager.h"
#include "effects/white_fade_effect.h"
#include "effects/dodge_zoom_effect.h"
#include "effects_fixture.h"
#include "platform/assets.h"
#include "platform/gfx/material_loader.h"
#include "platform/gfx/resample_kernels.h"
#include "platform/render/render_texture.h"
#include "platform/render/screen.h"
#include "platform/ui/slider.h"

namespace borvak::effects_test {
namespace {

class SceneHelpersTest : public EffectsTest {
 protected:
  // The screen size is static and outlives a test, so it goes back to the default here; otherwise
  // the size set by the reflection test would reach whatever test runs next.
  void TearDown() override {
    Screen::SetSize(540, 960);
    EffectsTest::TearDown();
  }
};

TEST_F(SceneHelpersTest, AGestureSwitchesAToggledEffectAndOnlyItsOwnGesture) {
  struct Case {
    EnableType input;
    bool initial;
    std::string shader;
  };
  // The last row names a shader that cannot be found and starts switched on, which separates being
  // enabled from having a material.
  for (const Case& c : {Case{EnableType::TAP, false, "Greyscale"}, Case{EnableType::LEFT, true, "Greyscale"},
                       Case{EnableType::RIGHT, false, "Greyscale"}, Case{EnableType::TAP, true, "NoSuchShader"}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.input) << " " << c.initial << " " << c.shader);
    // Every row gets a fresh scene by calling the fixture's own steps. GoogleTest calls them
    // around the body as well, so the fixture has to bear two set-ups in a row and two tear-downs
    // in a row.
    SetUp();
    auto* input = CameraEntity()->AddComponent<InputManager>();
    auto* fx = Add<EnableShader>(nullptr, [&](EnableShader& e) {
      e.m_shader = c.shader;
      e.m_initial = c.initial;
      e.m_input = c.input;
    });
    const bool supported = c.shader != "NoSuchShader";
    EXPECT_EQ(fx->Enabled(), c.initial);
    EXPECT_EQ(fx->Supported(), supported);
    EXPECT_EQ(fx->EffectMaterial() != nullptr, c.initial && supported);
    // Indexed by the numeric value of EnableType, so the order tap, left, right has to match the
    // enum. Reordering either one would raise the wrong gesture.
    Event<>* events[] = {&input->tapEvent, &input->leftEvent, &input->rightEvent};
    // The two foreign gestures come first, while the effect is still in its initial state, so a
    // reaction to either would show as a change in Running().
    for (int i = 0; i < 3; ++i)
      if (i != static_cast<int>(c.input)) events[i]->Raise();
    EXPECT_EQ(fx->Running(), c.initial);
    events[static_cast<int>(c.input)]->Raise();
    // The switch flips even when the shader is unsupported; only the material depends on support.
    // In the last row the tap turns the effect from on to off, and the material is null both
    // before and after.
    EXPECT_EQ(fx->Running(), !c.initial);
    EXPECT_EQ(fx->Enabled(), !c.initial);
    EXPECT_EQ(fx->EffectMaterial() != nullptr, !c.initial && supported);
    TearDown();
  }
}

TEST_F(SceneHelpersTest, AMaterialEffectUsesTheReadyMaterial) {
  auto material = std::make_shared<Material>("Desaturation");
  material->SetFloat("_Desaturation", 0.5f);
  auto* fx = Add<EnableMaterial>(nullptr, [&](EnableMaterial& e) {
    e.m_material = AssetRef<Material>("grey", material);
    e.m_initial = true;
  });
  ASSERT_NE(fx->EffectMaterial(), nullptr);
  EXPECT_FLOAT_EQ(fx->EffectMaterial()->GetFloat("_Desaturation"), 0.5f);
  // Switched on but given no material, so the null result below comes from the missing support and
  // not from the effect being off.
  auto* none = Add<EnableMaterial>(nullptr, [](EnableMaterial& e) { e.m_initial = true; });
  EXPECT_FALSE(none->Supported());
  EXPECT_EQ(none->EffectMaterial(), nullptr);
}

TEST_F(SceneHelpersTest, TheReplacementShaderReachesTheMainCameraOnTheFirstFrame) {
  Add<ReplacementShader>(Make("Replace"), [](ReplacementShader& r) { r.m_shader = "Greyscale"; });
  Camera* cam = CameraEntity()->GetComponent<Camera>();
  EXPECT_EQ(cam->ReplacementMaterial(), nullptr);
  Frames();
  ASSERT_NE(cam->ReplacementMaterial(), nullptr);
  EXPECT_EQ(cam->ReplacementMaterial()->Shader(), "Greyscale");
  // Clears what the first component set, so that the null check at the end speaks for the
  // component with no shader name. The first component is not removed here, so it must not apply
  // its shader again on a later frame.
  cam->ResetReplacementShader();
  Add<ReplacementShader>(Make("Empty"));
  Frames();
  EXPECT_EQ(cam->ReplacementMaterial(), nullptr);
}

TEST_F(SceneHelpersTest, TheReflectionTextureTakesTheScreensShapeAtItsWidth) {
  struct Case {
    int w, h, renderWidth, height;
  };
  // The height is renderWidth * h / w with the fraction dropped: 256 * 960 / 540 = 455.1 gives
  // 455, and 256 * 2400 / 1080 = 568.9 gives 568. A square screen gives the width back.
  for (const Case c : {Case{540, 960, 256, 455}, Case{1080, 2400, 256, 568}, Case{800, 800, 100, 100}}) {
    SetUp();
    Screen::SetSize(c.w, c.h);
    auto texture = std::make_shared<RenderTexture>("reflection");
    Add<ReflectionSystem>(Make("Reflection"), [&](ReflectionSystem& r) {
      r.renderTexture = AssetRef<RenderTexture>("reflection", texture);
      r.renderWidth = c.renderWidth;
    });
    EXPECT_EQ(texture->Height(), c.height) << c.w << "x" << c.h;
    // renderWidth only serves to work out the height; the texture's own width stays at the
    // default.
    EXPECT_EQ(texture->Width(), RenderTexture::DEFAULT_SIZE);
    TearDown();
  }
}

TEST_F(SceneHelpersTest, TheTestManagerTurnsGesturesIntoHitsAndDodges) {
  auto* hit = Add<WhiteFadeEffect>();
  auto* zoom = Add<DodgeZoomEffect>();
  Add<EffectManager>(Make("EffectManager"), [&](EffectManager& fx) {
    fx.hitEffect = hit;
    fx.dodgeZoom = zoom;
  });
  Entity* tester = Make("Tester");
  auto* input = tester->AddComponent<InputManager>();
  Add<TestManager>(tester);
  input->tapEvent.Raise();  // before its first frame it does not listen yet
  EXPECT_FALSE(hit->Running());
  // The manager starts listening in this frame, so the same tap that did nothing above now has to
  // start the hit effect.
  Frames();
  input->tapEvent.Raise();
  EXPECT_TRUE(hit->Running());
  input->leftEvent.Raise();
  EXPECT_FLOAT_EQ(zoom->CurrentMaterial()->GetFloat(ResampleKernels::X_DIR_ID), -1);
  // No frame runs between the two gestures, so the second has to overwrite the direction left by
  // the first: -1 for left, 1 for right.
  input->rightEvent.Raise();
  EXPECT_FLOAT_EQ(zoom->CurrentMaterial()->GetFloat(ResampleKernels::X_DIR_ID), 1);
  EXPECT_TRUE(zoom->Running());
}

TEST_F(SceneHelpersTest, TheTestButtonLeavesOnItsFirstFrame) {
  Entity* e = Make("TestButton");
  auto* b = Add<TestButton>(e);
  // These calls come before the frame because the entity is gone after it and b must not be used
  // any more. Nothing checks their outcome; they only have to return.
  b->AddScrap(100);
  b->AddPaint(3);
  b->SetHighProgression();
  Frames();
  EXPECT_EQ(Entity::Find("TestButton"), nullptr);
}

TEST_F(SceneHelpersTest, TheSliderToolRunsFromTheStartAndFollowsItsSlider) {
  Entity* s = Make("Slider");
  auto* slider = s->AddComponent<Slider>();
  // Neither an initial state nor a gesture is set, yet the effect is expected to be on at once.
  auto* fx = Add<SliderTesting>(nullptr, [&](SliderTesting& t) {
    t.shader = "ColourSeparation";
    t.slider = slider;
  });
  EXPECT_TRUE(fx->Enabled());
  EXPECT_TRUE(fx->Running());
  // The new value has to arrive in the material's "_Intensity" without a frame being run in
  // between.
  slider->SetValue(0.6f);
  ASSERT_NE(fx->EffectMaterial(), nullptr);
  EXPECT_FLOAT_EQ(fx->EffectMaterial()->GetFloat("_Intensity"), 0.6f);
}

TEST(MaterialLoader, ReadsShaderFloatsAndTexturesAndNamesWhatIsWrong) {
  auto tex = std::make_shared<const Image>(2, 2);
  // Knows a single texture, "noise". For other names it returns null and puts the reason in why,
  // which the last bad case expects to find at the end of the loader's own message.
  const MaterialLoader::TextureLookup lookup = [&](std::string_view name, std::string& why) -> std::shared_ptr<const Image> {
    if (name == "noise") return tex;
    why = "no texture '" + std::string(name) + "'";
    return nullptr;
  };
  const auto good = MaterialLoader::Parse(
      nlohmann::json::parse(R"({"shader": "GlitchNoise", "floats": {"_Opacity": 0.5}, "textures": {"_NoiseTex": "noise"}})"),
      "glitch.json", lookup);
  ASSERT_TRUE(good.ok) << good.error;
  EXPECT_EQ(good.material.Shader(), "GlitchNoise");
  EXPECT_FLOAT_EQ(good.material.GetFloat("_Opacity"), 0.5f);
  // Compares addresses: the material has to hold the very image the lookup returned, not a copy.
  EXPECT_EQ(good.material.GetTexture("_NoiseTex"), tex.get());

  struct Bad {
    const char* json;
    const char* error;
  };
  for (const Bad b : {Bad{R"([])", "glitch.json: expected an object"}, Bad{R"({"floats": {}})", "glitch.json: \"shader\" must name"},
                      Bad{R"({"shader": "S", "colour": 1})", "glitch.json: unknown key \"colour\""},
                      Bad{R"({"shader": "S", "floats": {"_A": "x"}})", "glitch.json: float \"_A\" must be a number"},
                      Bad{R"({"shader": "S", "textures": {"_T": "grain"}})", "glitch.json: texture \"_T\": no texture 'grain'"}}) {
    const auto r = MaterialLoader::Parse(nlohmann::json::parse(b.json), "glitch.json", lookup);
    EXPECT_FALSE(r.ok) << b.json;
    // rfind with position 0 can only match at the start, so this is a prefix test. The message may
    // go on after the expected part, as it may after "must name".
    EXPECT_EQ(r.error.rfind(b.error, 0), 0u) << r.error;
  }
}

}  // namespace
}  // namespace borvak::effects_test
