// Each module's picture at a fixed point of its curve, over one fixed frame, against committed images in
// tests/data/gfx (BORVAK_UPDATE_GOLDEN=1 rewrites them). A few pixels per case follow from the rules alone,
// so a wrong golden cannot hide a wrong rule.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../platform/gfx/golden.h"
#include "effects/basic_effect.h"
#include "effects/box_resample.h"
#include "effects/chroma_aber.h"
#include "effects/colour_sep_effect.h"
#include "effects/desaturation.h"
#include "effects/dodge_zoom_effect.h"
#include "effects/glitch_noise.h"
#include "effects/greyscale.h"
#include "effects/shake_effect.h"
#include "effects/white_effect.h"
#include "effects/white_fade_effect.h"
#include "effects_fixture.h"
#include "platform/gfx/post_effect_chain.h"
#include "platform/gfx/sprite_loader.h"

namespace borvak::effects_test {
namespace {

constexpr int W = 180, H = 320;

// Sky-to-field bands, a sun, three coloured blocks and a white and a black line: edges in both directions and
// every channel, so a shifted or mixed channel shows.
Image TestFrame() {
  Image img(W, H);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const auto g = static_cast<std::uint32_t>(60 + y * 160 / H);
      Pixel p = y < H / 3 ? PackRgba(90, 140, 230, 255) : PackRgba(40, g, 50, 255);
      if ((x - 130) * (x - 130) + (y - 50) * (y - 50) < 400) p = PackRgba(250, 220, 60, 255);
      if (x >= 20 && x < 60 && y >= 150 && y < 190) p = PackRgba(220, 40, 40, 255);
      if (x >= 70 && x < 110 && y >= 200 && y < 240) p = PackRgba(40, 200, 60, 255);
      if (x >= 120 && x < 160 && y >= 250 && y < 290) p = PackRgba(50, 80, 230, 255);
      if (x == 90) p = PackRgba(255, 255, 255, 255);
      if (y == 120) p = PackRgba(0, 0, 0, 255);
      img.Set(x, y, p);
    }
  }
  return img;
}

class EffectGoldenTest : public EffectsTest {
 protected:
  // The frame drawn through the module as the renderer would draw it now.
  static Image Through(EffectModule& m) {
    Image frame = TestFrame();
    PostEffectChain chain;
    chain.Add(m.EffectMaterial());
    chain.Run(frame);
    return frame;
  }
};

TEST_F(EffectGoldenTest, EachModuleAtAFixedPointOfItsCurve) {
  const Image plain = TestFrame();
  struct Case {
    std::string golden;
    std::function<EffectModule*(EffectGoldenTest&)> make;
    std::function<void(EffectModule&)> start;
    float at;
    std::function<void(const Image&)> rules;
  };
  const auto timed = [](EffectModule& m) { m.TimedEffect(); };
  const std::vector<Case> cases = {
      {"effect_greyscale", [](EffectGoldenTest& t) { return t.Add<Greyscale>(); }, timed, 0.5f,
       [](const Image& f) {
         // Red block: luma (77 x 220 + 150 x 40 + 29 x 40 + 128) / 256 = 94, lifted by 0.025 x 255 = 6.
         EXPECT_EQ(f.At(30, 160), PackRgba(100, 100, 100, 255));
       }},
      {"effect_basic_desaturation", [](EffectGoldenTest& t) { return t.Add<BasicEffect>(nullptr, [](BasicEffect& b) { b.shader = "Desaturation"; }); },
       timed, 0.5f, [&](const Image& f) { EXPECT_EQ(f, plain); }},  // the shader unchanged: no amount, no change
      {"effect_white", [](EffectGoldenTest& t) { return t.Add<WhiteEffect>(); }, timed, 0.01f,
       [](const Image& f) { EXPECT_EQ(f.At(30, 160), PackRgba(255, 255, 255, 255)); }},
      {"effect_white_fade", [](EffectGoldenTest& t) { return t.Add<WhiteFadeEffect>(); }, timed, 0.025f,
       [](const Image& f) { EXPECT_EQ(f.At(30, 160), PackRgba(237, 147, 147, 255)); }},  // half way to white
      {"effect_colour_separation", [](EffectGoldenTest& t) { return t.Add<ColourSepEffect>(nullptr, [](ColourSepEffect& c) { c.effectMult = 5; }); },
       timed, 0.0125f,
       [&](const Image& f) {
         // 0.75 x 5 x 1% of 180 = 6.75: red from 7 pixels left, blue from 7 right.
         EXPECT_EQ(PixelR(f.At(26, 160)), PixelR(plain.At(19, 160)));
         EXPECT_EQ(PixelB(f.At(26, 160)), PixelB(plain.At(33, 160)));
         EXPECT_EQ(PixelG(f.At(26, 160)), PixelG(plain.At(26, 160)));
       }},
      {"effect_desaturation", [](EffectGoldenTest& t) { return t.Add<Desaturation>(); }, [](EffectModule& m) { m.EnableEffect(); }, 0.0625f,
       [](const Image& f) {
         // A quarter of the way to luma 94: red 220 -> 189, green and blue 40 -> 54 (53.5 rounded).
         EXPECT_EQ(f.At(30, 160), PackRgba(189, 54, 54, 255));
       }},
      {"effect_dodge_zoom_right", [](EffectGoldenTest& t) { return t.Add<DodgeZoomEffect>(); },
       [](EffectModule& m) {
         static_cast<DodgeZoomEffect&>(m).SetDirection(1);
         m.TimedEffect();
       },
       0.075f,
       [&](const Image& f) {
         // 1.25 times about x = 135, y = 160: the point itself stays, the white line at x 90 moves to 79.
         EXPECT_EQ(f.At(135, 160), plain.At(135, 160));
         EXPECT_EQ(f.At(79, 100), PackRgba(255, 255, 255, 255));
       }},
      {"effect_dodge_zoom_left", [](EffectGoldenTest& t) { return t.Add<DodgeZoomEffect>(); },
       [](EffectModule& m) {
         static_cast<DodgeZoomEffect&>(m).SetDirection(-1);
         m.TimedEffect();
       },
       0.0375f, [&](const Image& f) { EXPECT_EQ(f.At(45, 160), plain.At(45, 160)); }},
      {"effect_shake_strong", [](EffectGoldenTest& t) { return t.Add<ShakeEffect>(); },
       [](EffectModule& m) {
         static_cast<ShakeEffect&>(m).SetShakeStrength(5);
         m.TimedEffect();
       },
       0.03f,
       [&](const Image& f) {
         // (0.025 x 180 x sin(0.03 x 125), 0.025 x 320 x cos(0.03 x 125)) rounds to (-3, -7): left and down.
         EXPECT_EQ(f.At(60, 100), plain.At(63, 93));
         EXPECT_EQ(f.At(W - 1, 10), plain.At(W - 1, 3));  // the right edge repeats
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    SetUp();
    EffectModule* m = c.make(*this);
    c.start(*m);
    Advance(c.at);
    ASSERT_TRUE(m->Running());
    const Image f = Through(*m);
    c.rules(f);
    test::ExpectMatchesGolden(f, c.golden);
    TearDown();
  }
}

TEST_F(EffectGoldenTest, TheGlitchsSpriteEffects) {
  const SpriteResult ghost = SpriteLoader::LoadFile(std::string(BORVAK_ASSET_DIR) + "/sprites/borvak_run_0.sprite");
  const SpriteResult veil = SpriteLoader::LoadFile(std::string(BORVAK_ASSET_DIR) + "/sprites/glitch_tear.sprite");
  const SpriteResult stat = SpriteLoader::LoadFile(std::string(BORVAK_ASSET_DIR) + "/sprites/glitch_static.sprite");
  ASSERT_TRUE(ghost.ok && veil.ok && stat.ok) << ghost.error << veil.error << stat.error;
  auto staticTexture = std::make_shared<const Image>(stat.sprite.Pixels());
  struct Case {
    std::string golden;
    const Image* sprite;
    std::function<SpriteEffect*(EffectGoldenTest&, Entity*)> make;
    std::function<void(const Image& in, const Image& out)> rules;
  };
  const std::vector<Case> cases = {
      {"effect_box_resample", &veil.sprite.Pixels(),
       [](EffectGoldenTest& t, Entity* e) {
         return t.Add<BoxResample>(e, [](BoxResample& b) { b.resampleX = 0.25f; b.resampleY = 0.5f; });
       },
       [](const Image& in, const Image& out) { EXPECT_EQ(out.At(0, 0), in.At(12, 3)); }},  // 12 right, 3 up, wrapped
      {"effect_chroma_aber", &ghost.sprite.Pixels(),
       [](EffectGoldenTest& t, Entity* e) {
         return t.Add<ChromaAber>(e, [](ChromaAber& c) { c.shaderProperties = {0.2f, 0, 0, 0, -0.2f, 0.1f}; });
       },
       [](const Image& in, const Image& out) {
         EXPECT_EQ(PixelR(out.At(3, 5)), PixelR(in.At(5, 5)));  // red from 2 right
         EXPECT_EQ(PixelB(out.At(3, 5)), PixelB(in.At(1, 3)));  // blue from 2 left and 1.5 (so 2) rows up
         // Red would come from beyond the right edge: transparent, so green's and blue's alpha count.
         EXPECT_EQ(PixelA(out.At(9, 5)), std::max(PixelA(in.At(9, 5)), PixelA(in.At(7, 3))));
       }},
      {"effect_glitch_noise", &veil.sprite.Pixels(),
       [&](EffectGoldenTest& t, Entity* e) {
         return t.Add<GlitchNoise>(e, [&](GlitchNoise& n) {
           n.noiseTexture = AssetRef<Image>("glitch_static", staticTexture);
           n.textureScale = 2;
         });
       },
       [](const Image&, const Image& out) { EXPECT_EQ(PixelA(out.At(0, 0)), 75u); }},  // 0.294 of opaque
      {"effect_glitch_fade", &veil.sprite.Pixels(),
       [&](EffectGoldenTest& t, Entity* e) {
         ReducedMotion::SetForRun(true);
         return t.Add<GlitchNoise>(e, [&](GlitchNoise& n) { n.noiseTexture = AssetRef<Image>("glitch_static", staticTexture); });
       },
       [](const Image&, const Image& out) { EXPECT_EQ(out.At(0, 0), out.At(20, 4)); }},  // one still colour
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    SetUp();
    Entity* e = Make("Glitch");
    e->AddComponent<SpriteRenderer>();
    SpriteEffect* fx = c.make(*this, e);
    Advance(0.5f);  // the noise at half a second; the fade a third of the way in
    const Material& m = fx->GetMaterial();
    const ShaderFunction* shader = ShaderRegistry::Find(m.Shader());
    ASSERT_NE(shader, nullptr) << m.Shader();
    Image out(c.sprite->Width(), c.sprite->Height());
    (*shader)(*c.sprite, out, m);
    c.rules(*c.sprite, out);
    test::ExpectMatchesGolden(out, c.golden);
    TearDown();
  }
}

}  // namespace
}  // namespace borvak::effects_test
