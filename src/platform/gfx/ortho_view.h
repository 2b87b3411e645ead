#pragma once
// What a camera sees: a world position at the centre of the screen and half the visible height in world units.
// World space is y up; screen space is pixels, origin at the top-left corner of the frame, y down. Pixel (i, j)
// covers [i, i+1) x [j, j+1), so its centre is (i + 0.5, j + 0.5).
#include "platform/math.h"

namespace borvak {

struct OrthoView {
  Vec2 position;               // world point at the centre of the screen
  float orthographicSize = 5;  // half the visible height, world units
  Color background = Color::Black();
  int screenWidth = 540;
  int screenHeight = 960;

  float PixelsPerUnit() const { return static_cast<float>(screenHeight) / (2 * orthographicSize); }
  float Aspect() const { return static_cast<float>(screenWidth) / static_cast<float>(screenHeight); }

  Vec2 WorldToScreen(Vec2 world) const {
    const float k = PixelsPerUnit();
    return {(world.x - position.x) * k + screenWidth * 0.5f, screenHeight * 0.5f - (world.y - position.y) * k};
  }
  Vec2 ScreenToWorld(Vec2 screen) const {
    const float k = PixelsPerUnit();
    return {(screen.x - screenWidth * 0.5f) / k + position.x, (screenHeight * 0.5f - screen.y) / k + position.y};
  }
  // A world rectangle (minimum corner bottom-left) as a screen rectangle (x, y the top-left corner).
  Rect WorldToScreen(Rect world) const {
    const Vec2 topLeft = WorldToScreen(Vec2{world.x, world.y + world.h});
    const float k = PixelsPerUnit();
    return {topLeft.x, topLeft.y, world.w * k, world.h * k};
  }
  // The visible part of the world.
  Rect VisibleWorld() const {
    const float halfW = orthographicSize * Aspect();
    return {position.x - halfW, position.y - orthographicSize, 2 * halfW, 2 * orthographicSize};
  }
};

}  // namespace borvak
