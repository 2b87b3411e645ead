#pragma once
// Drops falling rocks into random lanes at random intervals and gives each the wave's falling speed.
#include "generation/lane_drop_generator.h"

namespace borvak {

class FallingGenerator : public LaneDropGenerator {
 public:
  void ConfigureFallingRock(Entity& e);

 protected:
  std::string_view SpawnKind() const override { return "falling"; }
  void ConfigureDropped(Entity& e) override { ConfigureFallingRock(e); }
};

}  // namespace borvak
