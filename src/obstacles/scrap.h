#pragma once
// A pickup that adds scrap, a workshop resource, to the saved total.
#include "obstacles/collectable.h"

namespace borvak {

class Scrap : public Collectable {
 public:
  int scrapAmount = 100;

  void Collected() override;
  std::string_view Kind() const override { return "scrap"; }
};

}  // namespace borvak
