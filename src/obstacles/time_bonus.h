#pragma once
// A pickup that adds seconds to the level timer.
#include "obstacles/collectable.h"

namespace borvak {

class TimeBonus : public Collectable {
 public:
  int timeBonus = 5;

  void Collected() override;
  std::string_view Kind() const override { return "time_bonus"; }
};

}  // namespace borvak
