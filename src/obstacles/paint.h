#pragma once
// A pickup that adds paint, a workshop resource, to the saved total.
#include "obstacles/collectable.h"

namespace borvak {

class Paint : public Collectable {
 public:
  int paintAmount = 4;

  void Collected() override;
  std::string_view Kind() const override { return "paint"; }
};

}  // namespace borvak
