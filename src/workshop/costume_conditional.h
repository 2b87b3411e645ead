#pragma once
// Lets a costume's button work only once the costume is owned; the blocker covers it until then. With
// costumeData set (a button on the shop's generic page) the costume is the page's.
#include "persistence/definitions.h"
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class CostumeData;
class Entity;

class CostumeConditional : public Component {
 public:
  Definitions::Costume costume = Definitions::Costume::ACE;
  Ref<CostumeData> costumeData;  // optional
  Ref<Entity> blocker;           // optional

  void OnEnable() override;
};

}  // namespace borvak
