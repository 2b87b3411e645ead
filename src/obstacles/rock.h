#pragma once
// A rock lying in a lane: it scrolls with the field and reports its dodge once per activation.
#include "core/moving_object.h"

namespace borvak {

class Rock : public StationaryObject {
 public:
  bool PassedPlayer() const { return _passedPlayer; }
  void OnEnable() override { _passedPlayer = false; }
  void OnContactEnd(Collider& other) override;

 private:
  bool _passedPlayer = false;
};

}  // namespace borvak
