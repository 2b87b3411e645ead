#pragma once
// Small value types shared by the animation controller asset and its runtime.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace borvak {

enum class AnimParamType : std::uint8_t { FLOAT, INT, BOOL, TRIGGER };

enum class AnimConditionOp : std::uint8_t {
  GREATER,     // float, int
  LESS,        // float, int
  EQUALS,      // int
  NOT_EQUALS,  // int
  IS_TRUE,     // bool
  IS_FALSE,    // bool
  TRIGGERED,   // trigger
};

// The properties a state's curves may drive. Kept small on purpose: every one of them has to be applied
// by the animator's owner.
enum class AnimProperty : std::uint8_t {
  POSITION_X,  // local position offset
  POSITION_Y,
  SCALE_X,  // local scale
  SCALE_Y,
  COLOR_R,  // sprite colour, 0..1
  COLOR_G,
  COLOR_B,
  COLOR_A,
  CHILD_ACTIVE,  // active flag of a child entity, by child name
};
constexpr int ANIM_SCALAR_PROPERTY_COUNT = 8;  // every property before CHILD_ACTIVE

// A constant argument of an event or a behaviour. Events take none, int, float or string; behaviour
// arguments may also be bool.
using AnimValue = std::variant<std::monostate, int, float, std::string, bool>;

struct AnimChildActive {
  std::string_view child;  // points into the controller, valid while the runtime holds it
  bool active = false;
};

// What a layer (or all layers together) shows after an update. Only what the current state animates is
// set; the owner leaves everything else as it is.
struct AnimPose {
  bool hasSprite = false;
  int spriteId = -1;  // from the sprite resolver given at load time
  int frameIndex = -1;
  std::string_view spriteName;
  std::uint32_t setMask = 0;  // bit i: scalar property i is set
  std::array<float, ANIM_SCALAR_PROPERTY_COUNT> values{};
  std::vector<AnimChildActive> children;

  bool Has(AnimProperty p) const {
    return p != AnimProperty::CHILD_ACTIVE && (setMask & (1u << static_cast<unsigned>(p))) != 0;
  }
  // 0 when the property is not set.
  float Get(AnimProperty p) const { return Has(p) ? values[static_cast<std::size_t>(p)] : 0.0f; }
  void Set(AnimProperty p, float v) {
    values[static_cast<std::size_t>(p)] = v;
    setMask |= 1u << static_cast<unsigned>(p);
  }
  // Child flag by name; nullptr when this pose does not drive that child.
  const AnimChildActive* Child(std::string_view name) const {
    for (const auto& c : children)
      if (c.child == name) return &c;
    return nullptr;
  }
  void Clear() {
    hasSprite = false;
    spriteId = -1;
    frameIndex = -1;
    spriteName = {};
    setMask = 0;
    children.clear();  // keeps its capacity
  }
};

// One animation event as handed to the owner's callback.
struct AnimEventCall {
  int layer = 0;
  std::string_view state;
  std::string_view function;  // the named operation to call
  const AnimValue* arg = nullptr;  // never null while the callback runs; holds monostate for "none"
  float time = 0;  // normalised time of the event in its state
};

}  // namespace borvak
