#include "platform/gfx/post_effect_chain.h"

#include <gtest/gtest.h>

#include "platform/gfx/colour_separation.h"
#include "platform/gfx/shader_registry.h"

namespace borvak {
namespace {

class PostEffectChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShaderRegistry::Reset();
    // Two shaders whose order shows in the result: add 10 to red, then double red.
    ShaderRegistry::Register("AddRed", [](const Image& src, Image& dst, const Material& m) {
      for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x)
          dst.Set(x, y, src.At(x, y) + static_cast<Pixel>(m.GetFloat("_Amount", 10)));
    });
    ShaderRegistry::Register("DoubleRed", [](const Image& src, Image& dst, const Material&) {
      for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) dst.Set(x, y, src.At(x, y) + PixelR(src.At(x, y)));
    });
  }
  void TearDown() override { ShaderRegistry::Reset(); }
};

TEST(MaterialTest, NamesHashWithFnv1aAndSetByNameOrId) {
  EXPECT_EQ(Fnv1a32(""), 0x811c9dc5u);
  EXPECT_EQ(Fnv1a32("a"), 0xe40c292cu);
  EXPECT_EQ(Fnv1a32("foobar"), 0xbf9cf968u);
  static_assert(Material::PropertyToId("_Intensity") == ColourSeparation::INTENSITY);

  Material m("Shader");
  EXPECT_FALSE(m.HasFloat(Material::PropertyToId("_Intensity")));
  EXPECT_FLOAT_EQ(m.GetFloat("_Intensity", 7), 7);
  m.SetFloat("_Intensity", 0.5f);
  m.SetFloat(Material::PropertyToId("_Intensity"), 0.25f);  // the same parameter
  EXPECT_FLOAT_EQ(m.GetFloat("_Intensity"), 0.25f);
  EXPECT_EQ(m.GetTexture("_NoiseTex"), nullptr);
  auto tex = std::make_shared<const Image>(2, 2);
  m.SetTexture("_NoiseTex", tex);
  EXPECT_EQ(m.GetTexture(Material::PropertyToId("_NoiseTex")), tex.get());
}

TEST_F(PostEffectChainTest, PassesRunInOrderAndUnsupportedOnesCopy) {
  Image frame(2, 1, PackRgba(5, 0, 0, 255));
  Material add("AddRed"), dbl("DoubleRed"), unknown("NoSuchShader");
  PostEffectChain chain;
  chain.Add(&add);
  chain.Add(nullptr);
  chain.Add(&unknown);
  chain.Add(&dbl);
  chain.Run(frame);
  EXPECT_EQ(frame.At(1, 0), PackRgba(30, 0, 0, 255));  // (5 + 10) * 2: add first, then double

  EXPECT_TRUE(ShaderRegistry::IsSupported("AddRed"));
  EXPECT_FALSE(ShaderRegistry::IsSupported("NoSuchShader"));
  ShaderRegistry::SetImageEffectsSupported(false);
  EXPECT_FALSE(ShaderRegistry::IsSupported("AddRed"));
  chain.Run(frame);
  EXPECT_EQ(frame.At(1, 0), PackRgba(30, 0, 0, 255));  // unchanged
}

TEST_F(PostEffectChainTest, ColourSeparationShiftsRedAndBlueApartAndClampsAtTheEdges) {
  // One white column at x = 4 of a 10-wide black frame (offset 1 pixel = intensity 10 at this width).
  Image frame(10, 1, PackRgba(0, 0, 0, 255));
  frame.Set(4, 0, PackRgba(255, 255, 255, 255));
  Material m(ShaderRegistry::COLOUR_SEPARATION);
  m.SetFloat("_Intensity", 20);  // 2 pixels
  PostEffectChain chain;
  chain.Add(&m);
  Image shifted = frame;
  chain.Run(shifted);
  EXPECT_EQ(shifted.At(6, 0), PackRgba(255, 0, 0, 255));  // red sampled 2 to the left
  EXPECT_EQ(shifted.At(4, 0), PackRgba(0, 255, 0, 255));
  EXPECT_EQ(shifted.At(2, 0), PackRgba(0, 0, 255, 255));  // blue sampled 2 to the right

  m.SetFloat("_Intensity", -20);  // the other way round
  Image reversed = frame;
  chain.Run(reversed);
  EXPECT_EQ(reversed.At(2, 0), PackRgba(255, 0, 0, 255));
  EXPECT_EQ(reversed.At(6, 0), PackRgba(0, 0, 255, 255));

  // Edge columns repeat: a white left edge keeps its red in the first columns, none beyond the offset.
  Image edge(10, 1, PackRgba(0, 0, 0, 255));
  edge.Set(0, 0, PackRgba(255, 255, 255, 255));
  m.SetFloat("_Intensity", 20);
  chain.Run(edge);
  EXPECT_EQ(edge.At(0, 0), PackRgba(255, 255, 0, 255));
  EXPECT_EQ(edge.At(2, 0), PackRgba(255, 0, 0, 255));
  EXPECT_EQ(edge.At(3, 0), PackRgba(0, 0, 0, 255));

  m.SetFloat("_Intensity", 0);
  Image same = frame;
  chain.Run(same);
  EXPECT_EQ(same, frame);
  EXPECT_EQ(ColourSeparation::OffsetPixels(1e30f, 10), 10);  // never beyond the frame
}

}  // namespace
}  // namespace borvak
