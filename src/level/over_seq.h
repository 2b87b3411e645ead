#pragma once
// Sits where the end of the sequence's animation can call it, and hands control back to the level.
#include "platform/component.h"

namespace borvak {

class OverSeq : public Component {
 public:
  void EndOfSequence();
};

}  // namespace borvak
