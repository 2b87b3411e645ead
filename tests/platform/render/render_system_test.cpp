/*
 * Checks what reaches the screen when sprites are drawn through a camera, and the render texture
 * asset. The fixture writes two small sprites to a temporary directory, points Assets at it and
 * hooks RenderSystem into the world, so that running a frame also draws one. Results are compared
 * with stored golden images or read as single pixels from the renderer's frame. Asset root, screen
 * and shader registry are shared by the process, so tests put back what they change.
 */
#include "process_temp_dir.h"
#include "platform/render/render_system.h"

#include <filesystem>
#include <fstream>

#include "../gfx/golden.h"
#include "../world_fixture.h"
#include "platform/assets.h"
#include "platform/gfx/renderer.h"
#include "platform/gfx/shader_registry.h"
#include "platform/render/camera.h"
#include "platform/render/image_effect.h"
#include "platform/render/render_texture.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"

namespace borvak::testing {
namespace {

// Draws a half-opaque black overlay, the way a fade does.
class HalfFade : public Component {
 public:
  void OnOverlay() override { Screen::DrawOverlay(nullptr, Color::Black(), 0.5f); }
};

class SceneRendering : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    _dir = std::filesystem::path(::borvak_test::ProcessTempDir()) / "borvak_render";
    std::filesystem::create_directories(_dir / "sprites");
    // Four pixels at 4 pixels per unit make the block one unit wide. The flag is uneven from left
    // to right, so that mirroring it changes the picture.
    std::ofstream(_dir / "sprites" / "block.sprite") << "size 4 4\nppu 4\ncolor w #FFFFFF\nrows\nwwww\nwwww\nwwww\nwwww\n";
    std::ofstream(_dir / "sprites" / "flag.sprite")
        << "size 4 4\npivot 0 0\nppu 4\ncolor r #E03020\ncolor b #2040E0\nrows\nrr..\nrrbb\nrrbb\nrr..\n";
    Assets::SetRoot(_dir);
    Screen::SetSize(64, 64);
    Screen::SetDrawingEnabled(true);
    W().render = [] { RenderSystem::RenderFrame(); };
  }
  // Restores the process-wide settings before the world goes, so later tests find the normal
  // assets and screen size.
  void TearDown() override {
    Assets::SetRoot(BORVAK_ASSET_DIR);
    Screen::SetSize(Renderer::DEFAULT_WIDTH, Renderer::DEFAULT_HEIGHT);
    RenderSystem::ClearBuilders();
    WorldTest::TearDown();
  }
  SpriteRenderer* Put(const std::string& sprite, Vec2 at, int order, Color tint = Color::White()) {
    Entity* e = W().CreateEntity(sprite);
    e->transform.SetPosition(at);
    auto* r = e->AddComponent<SpriteRenderer>();
    std::string error;
    r->sprite = AssetRef<Sprite>(sprite, Assets::Load<Sprite>(sprite, error));
    EXPECT_TRUE(r->sprite) << error;
    r->sortingOrder = order;
    r->color = tint;
    return r;
  }
  // The size is half the visible height: 4 shows 8 units, or 8 pixels per unit on the 64 pixel
  // screen.
  Camera* MakeCamera(Vec2 at, float size) {
    Entity* e = W().CreateEntity("cam");
    e->tag = "MainCamera";
    e->transform.SetPosition(at);
    auto* c = e->AddComponent<Camera>();
    c->orthographicSize = size;
    c->backgroundColor = {0.2f, 0.3f, 0.2f, 1};
    return c;
  }
  std::filesystem::path _dir;
};

// Sorting order beats creation order; tint, mirroring through negative scale and the camera's mapping all
// show; the camera's effect runs over the world and the overlay lands on top of everything.
TEST_F(SceneRendering, SceneThroughCameraEffectAndOverlay) {
  MakeCamera({1, 0}, 4);
  Put("block", {0, 0}, 5, {1, 1, 0, 1});  // yellow, drawn over the next despite being made first
  Put("block", {0.5f, 0.5f}, 0, {0, 1, 1, 0.5f});
  SpriteRenderer* flag = Put("flag", {2, -2}, 1);
  flag->GetEntity()->transform.SetLocalScale({-1, 1, 1});
  // It is in view and has the highest sorting order, so it would show on top of the scene if
  // disabled renderers were drawn.
  SpriteRenderer* hidden = Put("block", {-2, 2}, 9);
  hidden->SetEnabled(false);
  Frames(1);
  // The plain scene is checked first, so a failure in the second image alone points to the effect
  // or the overlay.
  test::ExpectMatchesGolden(Screen::GetRenderer().Frame(), "../render/scene_plain");

  Entity* cam = W().Find("cam");
  auto* effect = cam->AddComponent<ImageEffect>();
  effect->GetMaterial().SetShader("ColourSeparation");
  effect->GetMaterial().SetFloat("_Intensity", 5);
  W().CreateEntity("fade")->AddComponent<HalfFade>();
  Frames(1);
  test::ExpectMatchesGolden(Screen::GetRenderer().Frame(), "../render/scene_effect_overlay");
}

TEST_F(SceneRendering, ReplacementShaderDrawsEverySpriteThroughIt) {
  ShaderRegistry::Register("TestBlue", [](const Image& src, Image& dst, const Material&) {
    for (int y = 0; y < src.Height(); ++y)
      for (int x = 0; x < src.Width(); ++x) {
        const Pixel p = src.At(x, y);
        // Alpha is the top byte and blue the next one, so an opaque white pixel 0xFFFFFFFF becomes
        // 0xFFFF0000.
        dst.Set(x, y, (p & 0xFF000000u) | 0x00FF0000u);  // keep alpha, make it blue
      }
  });
  Camera* cam = MakeCamera({0, 0}, 4);
  Put("block", {0, 0}, 0);
  cam->SetReplacementShader("TestBlue");
  Frames(1);
  // The block sits at the camera's centre and covers about 8 by 8 pixels there, so (32, 32) lies
  // on it.
  EXPECT_EQ(Screen::GetRenderer().Frame().At(32, 32), 0xFFFF0000u);
  cam->ResetReplacementShader();
  Frames(1);
  EXPECT_EQ(Screen::GetRenderer().Frame().At(32, 32), 0xFFFFFFFFu);
  // Removes the test shader from the shared registry, so other tests do not find it.
  ShaderRegistry::Reset();
}

TEST_F(SceneRendering, CameraConvertsScreenAndWorldBothWays) {
  Camera* cam = MakeCamera({1, 2}, 4);  // 64 pixels show 8 units: 8 pixels a unit
  // The camera's own position lands in the middle of the screen, 32 of 64 pixels each way.
  const Vec3 s = cam->WorldToScreenPoint({1, 2, 0});
  EXPECT_FLOAT_EQ(s.x, 32);
  EXPECT_FLOAT_EQ(s.y, 32);
  const Vec3 top = cam->WorldToScreenPoint({2, 6, 0});  // the top edge, one unit right
  EXPECT_FLOAT_EQ(top.x, 40);
  EXPECT_FLOAT_EQ(top.y, 64);  // screen y counts up from the bottom
  // The way back: x = 1 + (40 - 32) / 8 = 2 and y = 2 + (64 - 32) / 8 = 6.
  const Vec3 back = cam->ScreenToWorldPoint({40, 64, 0});
  EXPECT_FLOAT_EQ(back.x, 2);
  EXPECT_FLOAT_EQ(back.y, 6);
}

TEST_F(SceneRendering, VisibilityAndBoundsFollowTheSprite) {
  MakeCamera({0, 0}, 4);
  SpriteRenderer* near = Put("block", {0, 0}, 0);
  SpriteRenderer* far = Put("block", {30, 0}, 0);
  // The block's sprite file names no pivot, and its bounds come out centred on the entity, half a
  // unit to each side.
  const Bounds b = near->WorldBounds();
  EXPECT_FLOAT_EQ(b.min.x, -0.5f);
  EXPECT_FLOAT_EQ(b.max.y, 0.5f);
  EXPECT_TRUE(near->IsVisible());
  // The camera sees x from -4 to 4, so a block at 30 is out of view.
  EXPECT_FALSE(far->IsVisible());
  near->GetEntity()->SetActive(false);
  EXPECT_FALSE(near->IsVisible());
}

TEST_F(SceneRendering, NothingIsDrawnWhileDrawingIsOff) {
  MakeCamera({0, 0}, 4);
  Put("block", {0, 0}, 0);
  Screen::SetDrawingEnabled(false);
  // Fills the frame with one colour first. If the frame were still drawn, the white block in the
  // middle would differ from the background in the corner.
  Screen::GetRenderer().Clear(Color::Red());
  Frames(1);
  EXPECT_EQ(Screen::GetRenderer().Frame().At(32, 32), Screen::GetRenderer().Frame().At(0, 0));
  Screen::SetDrawingEnabled(true);
}

}  // namespace
}  // namespace borvak::testing

namespace borvak::testing {
namespace {

TEST(RenderTexture, NamedInDataSharedAndResizable) {
  // This test has no world fixture, so it does the registration itself before loading by name.
  RegisterEverything();
  std::string error;
  auto a = Assets::Load<RenderTexture>("reflection", error);
  auto b = Assets::Load<RenderTexture>("reflection", error);
  ASSERT_TRUE(a) << error;
  EXPECT_EQ(a.get(), b.get());  // one texture for every field that names it
  EXPECT_EQ(a->Height(), RenderTexture::DEFAULT_SIZE);
  // The change is made through a and read through b, pixels included, as both point to the same
  // texture.
  EXPECT_TRUE(a->SetHeight(455));
  EXPECT_EQ(b->Height(), 455);
  EXPECT_EQ(b->Pixels().Height(), 455);
  // A height of zero is refused and the earlier size stays in force.
  EXPECT_FALSE(a->SetHeight(0));
  EXPECT_EQ(a->Height(), 455);
}

}  // namespace
}  // namespace borvak::testing
