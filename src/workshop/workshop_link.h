#pragma once
// A workshop object that opens a web page; the address is a scene setting (only http and https open).
#include <string>

#include "workshop/workshop_component.h"

namespace borvak {

class WorkshopLink : public WorkshopComponent {
 public:
  std::string url;

  void TapReceived() override;
};

}  // namespace borvak
