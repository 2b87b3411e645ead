#pragma once
// Lets a button work only while the record holds the costume's price in scrap and paint; the blocker covers
// it otherwise. Whether the costume is owned is not its concern (CostWriter and the purchase see to that).
#include "persistence/definitions.h"
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class CostumeData;
class Entity;

class ResourceConditional : public Component {
 public:
  Ref<CostumeData> costumeData;  // optional
  Definitions::Costume costume = Definitions::Costume::ACE;  // "Not used if Costume Data is set"
  Ref<Entity> blocker;           // optional

  void OnEnable() override;
};

}  // namespace borvak
