#pragma once
// Drops goo splatters into random lanes at random intervals and gives each the wave's falling speed.
#include "generation/lane_drop_generator.h"

namespace borvak {

class SplatterGenerator : public LaneDropGenerator {
 public:
  void ConfigureSplatter(Entity& e);

 protected:
  std::string_view SpawnKind() const override { return "splatter"; }
  void ConfigureDropped(Entity& e) override { ConfigureSplatter(e); }
};

}  // namespace borvak
