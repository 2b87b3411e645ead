#pragma once
// Sizes an interface rectangle to the screen: to its height or its width, keeping the rectangle's shape.
#include "platform/component.h"
#include "platform/math.h"

namespace borvak {

class Resizer : public Component {
 public:
  enum class FitType { Default = 0, FitHeight = 1, FitWidth = 2 };

  FitType fitType = FitType::Default;

  // The new size for a rectangle of size nonStretchDims under a parent of world scale `scale`, in pixels.
  static Vec2 fitHeightNewDims(Vec3 scale, Vec2 nonStretchDims);
  static Vec2 fitWidthNewDims(Vec3 scale, Vec2 nonStretchDims);
  // Default fits the height when the rectangle is wider than the screen's whole-number aspect (always on
  // a portrait screen, where that aspect is 0), the width otherwise.
  static bool FitsHeight(FitType type, Vec2 nonStretchDims, int screenWidth, int screenHeight);

  void OnFirstFrame() override;
};

}  // namespace borvak
