/*
 * Checks the draw requests the interface layer builds, and one finished frame. Boxes come from the
 * shared fixture, which places them by a bottom-left origin, while the requests use a top-left
 * one, so expected y values are flipped against the 960-pixel screen height. The first two tests
 * only read the sorted list; the last renders through the render system and compares the pixels
 * with a stored image.
 */
#include <variant>

#include "../gfx/golden.h"
#include "platform/gfx/renderer.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace borvak::testing {
namespace {

class UiDrawTest : public UiTest {
 protected:
  // Each request's rectangle (renderer space: top-left origin) and tint, in drawing order.
  struct Seen {
    Rect rect;
    Color tint;
    bool text;
  };
  // Clears the list first, so a test can call this several times and index from 0 each time. Items
  // that are neither image nor text are left out.
  std::vector<Seen> Draws() {
    list.Clear();
    UiLayer::Build(list);
    std::vector<Seen> out;
    for (const DrawList::Item* item : list.Sorted()) {
      if (const auto* im = std::get_if<ImageDraw>(item)) out.push_back({im->rect, im->tint, false});
      if (const auto* t = std::get_if<TextDraw>(item)) out.push_back({t->box, t->style.color, true});
    }
    return out;
  }
  DrawList list;
};

TEST_F(UiDrawTest, DrawsCanvasesInOrderAndEachTreeParentsFirstInScreenSpace) {
  Entity* back = Box("Back", {0, 0, 540, 960});
  back->GetComponent<UiImage>()->color = Color::Black();
  Entity* panel = Box("Panel", {10, 20, 100, 50});
  auto* label = Box("Label", {0, 0, 100, 50}, panel, false)->AddComponent<UiText>();
  label->text = "Hi";
  label->color = Color::Red();
  Entity* hidden = Box("Hidden", {0, 0, 10, 10});
  hidden->GetComponent<UiImage>()->SetEnabled(false);
  Box("Gone", {0, 0, 10, 10})->SetActive(false);

  Entity* overlay = W().CreateEntity("Overlay");
  overlay->AddComponent<Canvas>()->sortingOrder = -5;
  Box("Under", {0, 0, 5, 5}, overlay)->GetComponent<UiImage>()->color = Color{0, 0, 1, 1};

  const auto d = Draws();
  // The disabled image and the inactive entity add nothing, which leaves Under, Back, Panel and
  // Label.
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0].tint, Color(0, 0, 1, 1));  // the lower canvas first
  // 960 - (0 + 5) = 955: the box's top edge measured down from the top of the screen.
  EXPECT_EQ(d[0].rect.y, 955.0f);
  EXPECT_EQ(d[1].tint, Color::Black());
  EXPECT_FALSE(d[2].text);
  EXPECT_EQ(d[2].rect.x, 10.0f);
  EXPECT_EQ(d[2].rect.y, 960.0f - 70.0f);  // top-left origin for the renderer
  EXPECT_TRUE(d[3].text);
  EXPECT_EQ(d[3].tint, Color::Red());
  EXPECT_EQ(d[3].rect.y, d[2].rect.y);
}

TEST_F(UiDrawTest, AButtonsImageIsShadedWhileHeldAndWhenNotInteractable) {
  Button* b = ButtonBox("Go", {0, 0, 100, 100}, nullptr);
  b->GetComponent<UiImage>()->color = Color{1, 1, 1, 1};
  EXPECT_EQ(Draws().at(0).tint, Color::White());
  Frame({Down(50, 50)});
  EXPECT_EQ(Draws().at(0).tint, b->pressedColor);
  // The touch has to end before the next check, or held and not interactable would both apply.
  Frame({Up(50, 50)});
  b->interactable = false;
  EXPECT_EQ(Draws().at(0).tint, b->disabledColor);
}

TEST_F(UiDrawTest, TheRenderSystemDrawsTheInterfaceOverTheWorld) {
  constexpr int SIZE = 64;
  // Shrinks the screen for this test alone; the fixture's TearDown puts 540 x 960 back.
  Screen::SetSize(SIZE, SIZE);
  Box("Red", {4, 4, 40, 40})->GetComponent<UiImage>()->color = Color{0.9f, 0.1f, 0.1f, 1};
  Box("Blue", {24, 24, 36, 36})->GetComponent<UiImage>()->color = Color{0.1f, 0.2f, 0.9f, 0.6f};
  auto* label = Box("Label", {0, 40, 64, 24}, nullptr, false)->AddComponent<UiText>();
  label->text = "<color=#FFFF00FF>U</color>I";
  label->fontSize = 16;
  label->alignment = TextAlign::CENTER;
  RenderSystem::RenderFrame();
  test::ExpectMatchesGolden(Screen::GetRenderer().Frame(), "../ui/canvas_overlap", 24, SIZE * SIZE / 100);
}

}  // namespace
}  // namespace borvak::testing
