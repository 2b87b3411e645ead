#pragma once
// Drops its one template into a random lane at random intervals.
#include "generation/single_template_generator.h"

namespace borvak {

class GenericGenerator : public SingleTemplateGenerator {
 public:
  void OnFirstFrame() override;

 protected:
  std::string_view SpawnKind() const override { return "generic"; }
};

}  // namespace borvak
