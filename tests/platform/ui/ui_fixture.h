#pragma once
// A world with a screen of known size, one canvas and an event system, and helpers to place boxes by their
// screen rectangle and to push touches.
#include "../world_fixture.h"
#include "platform/input.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layer.h"
#include "platform/ui/ui_rect.h"

namespace borvak::testing {

class UiTest : public WorldTest {
 protected:
  static constexpr int SCREEN_W = 540, SCREEN_H = 960;
  void SetUp() override {
    WorldTest::SetUp();
    Screen::SetSize(SCREEN_W, SCREEN_H);
    canvasEntity = World::Get().CreateEntity("Canvas");
    canvas = canvasEntity->AddComponent<Canvas>();
    eventSystem = World::Get().CreateEntity("EventSystem")->AddComponent<EventSystem>();
  }
  void TearDown() override {
    Screen::SetSize(SCREEN_W, SCREEN_H);
    WorldTest::TearDown();
  }

  // A box at a rectangle relative to its parent's bottom-left corner, with an image unless told otherwise.
  Entity* Box(const std::string& name, Rect r, Entity* parent = nullptr, bool image = true) {
    Entity* e = World::Get().CreateEntity(name, parent ? parent : canvasEntity);
    auto* rect = e->AddComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = {r.x, r.y};
    rect->sizeDelta = {r.w, r.h};
    if (image) e->AddComponent<UiImage>();
    return e;
  }
  Button* ButtonBox(const std::string& name, Rect r, int* clicks, Entity* parent = nullptr) {
    auto* b = Box(name, r, parent)->AddComponent<Button>();
    if (clicks) b->clicked.Subscribe([clicks] { ++*clicks; });
    return b;
  }

  static Touch T(TouchPhase phase, float x, float y, int finger = 0) { return Touch{finger, phase, Vec2{x, y}}; }
  static Touch Down(float x, float y, int finger = 0) { return T(TouchPhase::BEGAN, x, y, finger); }
  static Touch Move(float x, float y, int finger = 0) { return T(TouchPhase::MOVED, x, y, finger); }
  static Touch Up(float x, float y, int finger = 0) { return T(TouchPhase::ENDED, x, y, finger); }
  static Touch Cancel(float x, float y, int finger = 0) { return T(TouchPhase::CANCELED, x, y, finger); }
  // Pushes the touches and runs one frame.
  void Frame(std::initializer_list<Touch> touches = {}) {
    for (const Touch& t : touches) Input::Push(t);
    Frames(1);
  }
  void Tap(float x, float y, int finger = 0) {
    Frame({Down(x, y, finger)});
    Frame({Up(x, y, finger)});
  }

  Entity* canvasEntity = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* eventSystem = nullptr;
};

}  // namespace borvak::testing
