/*
 * Builds entities from JSON text through the world's own loader and checks that each setting
 * reaches its component, including nested records and enum values written as names. A second test
 * runs the time manager's pause and resume through their operation names, the way data can refer
 * to them without a direct call.
 */
#include "core/core_components.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "core/destroy_at.h"
#include "core/input_manager.h"
#include "core/moving_object.h"
#include "core/time_manager.h"
#include "core_fixture.h"

namespace borvak::core_test {
namespace {

class CoreComponentsTest : public CoreTest {
 protected:
  // Returns the first root entity, or null if none was built. A load error fails the test without
  // stopping it, so the caller has to check for null before reading components.
  Entity* Build(const char* text) {
    std::vector<Entity*> roots;
    const auto result = W().BuildEntities(nlohmann::json::parse(text), "test.json", nullptr, roots, false);
    EXPECT_TRUE(result.ok) << result.error;
    return roots.empty() ? nullptr : roots.front();
  }
};

TEST_F(CoreComponentsTest, SceneFieldsReachTheComponents) {
  Entity* e = Build(R"([{ "name": "Services", "components": [
      { "type": "TimeManager", "resetTime": true, "resetTimeScale": 0.5, "resetPhysicsTime": 0.01,
        "closeCall": { "mode": "TIMED", "time": 0.5, "scale": 0.3 },
        "borvakBod": { "mode": "OFFSET", "time": 0.3, "offset": 0.1 } },
      { "type": "InputManager", "moveThreshold": 20, "endThreshold": 40, "allowPausedInput": true,
        "discardHitsOnUI": true },
      { "type": "StationaryObject", "speed": 4, "moveDown": false },
      { "type": "DestroyAt", "destroyDirection": "ABOVE", "destroyType": "SET_INACTIVE", "destroyY": 12 } ] }])");
  ASSERT_NE(e, nullptr);

  auto* tm = e->GetComponent<TimeManager>();
  ASSERT_NE(tm, nullptr);
  EXPECT_TRUE(tm->resetTime);
  EXPECT_FLOAT_EQ(tm->resetTimeScale, 0.5f);
  EXPECT_FLOAT_EQ(tm->resetPhysicsTime, 0.01f);
  EXPECT_EQ(tm->closeCall.mode, DilationMode::TIMED);
  EXPECT_FLOAT_EQ(tm->closeCall.scale, 0.3f);
  EXPECT_EQ(tm->borvakBod.mode, DilationMode::OFFSET);
  EXPECT_FLOAT_EQ(tm->borvakBod.offset, 0.1f);
  EXPECT_FLOAT_EQ(tm->borvakBod.scale, 0.25f);  // left out: the record's own value
  // The text gives no borvakHed record at all, so the whole record must keep its starting mode.
  // For borvakBod only one value was left out.
  EXPECT_EQ(tm->borvakHed.mode, DilationMode::NONE);

  auto* im = e->GetComponent<InputManager>();
  ASSERT_NE(im, nullptr);
  EXPECT_FLOAT_EQ(im->moveThreshold, 20);
  EXPECT_FLOAT_EQ(im->endThreshold, 40);
  EXPECT_TRUE(im->allowPausedInput);
  EXPECT_TRUE(im->discardHitsOnUI);

  // The component is looked up by its base type, then cast: the lookup must find a derived
  // component, and the cast gives null if the JSON type name had made some other kind of
  // MovingObject.
  auto* so = dynamic_cast<StationaryObject*>(e->GetComponent<MovingObject>());
  ASSERT_NE(so, nullptr);
  EXPECT_FLOAT_EQ(so->speed, 4);
  EXPECT_FALSE(so->moveDown);

  auto* d = e->GetComponent<DestroyAt>();
  ASSERT_NE(d, nullptr);
  // The text holds these values as names, so the checks cover the translation from string to enum
  // as well as the copying.
  EXPECT_EQ(d->destroyDirection, DestroyBorder::ABOVE);
  EXPECT_EQ(d->destroyType, DestroyType::SET_INACTIVE);
  EXPECT_FLOAT_EQ(d->destroyY, 12);
}

TEST_F(CoreComponentsTest, TimeManagerPauseIsReachableByName) {
  auto* tm = Make("TM")->AddComponent<TimeManager>();
  // The call must report that it found the operation before its effect is checked, or a mistyped
  // name could pass for a pause that did nothing.
  ASSERT_TRUE(tm->CallOperation("PauseGame"));
  EXPECT_TRUE(tm->IsGamePaused());
  ASSERT_TRUE(tm->CallOperation("ResumeGame"));
  EXPECT_FALSE(tm->IsGamePaused());
}

}  // namespace
}  // namespace borvak::core_test
